#include "platform/profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/byte_file.h"
#include "platform/cp932.h"

namespace vexlorm {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// One line of the file: [begin, content_end) is its text without the line
// ending, [content_end, end) the ending itself ("\n", "\r\n" or nothing on
// the last line).
struct Line {
  std::size_t begin;
  std::size_t content_end;
  std::size_t end;
};

// Where a key stands in the file, as far as a read or a write needs to know.
struct Lookup {
  bool section_found = false;
  // The end of the last non-blank line of the section (its header when it
  // has nothing else): where a new key goes.
  std::size_t section_insert_at = 0;
  std::optional<Line> key_line;
  std::size_t value_begin = 0;  // offset just after the key line's '='
};

class ProfileText {
 public:
  explicit ProfileText(std::string_view text) : text_(text) {}

  // The section name of a header line "[name]" (blanks around the name
  // dropped), or nullopt when the line is not a header.
  static std::optional<std::string_view> SectionName(std::string_view content) {
    std::string_view s = TrimBlanks(content);
    if (s.empty() || s.front() != '[') return std::nullopt;
    std::size_t close = s.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimBlanks(s.substr(1, close - 1));
  }

  // The first matching section and, inside it, the first matching key.
  Lookup Find(std::string_view section, std::string_view key) const {
    Lookup found;
    bool in_section = false;
    for (std::size_t pos = 0; pos < text_.size();) {
      Line line = NextLine(pos);
      pos = line.end;
      std::string_view content =
          text_.substr(line.begin, line.content_end - line.begin);
      if (std::optional<std::string_view> name = SectionName(content)) {
        if (in_section) break;  // the section ended
        if (EqualIgnoringAsciiCase(*name, section)) {
          in_section = found.section_found = true;
          found.section_insert_at = line.end;
        }
        continue;
      }
      if (!in_section) continue;
      if (!TrimBlanks(content).empty()) found.section_insert_at = line.end;
      if (found.key_line) continue;
      std::size_t equals = content.find('=');
      if (equals == std::string_view::npos) continue;
      std::string_view name = TrimBlanks(content.substr(0, equals));
      if (!name.empty() && name.front() == ';') continue;  // a comment
      if (EqualIgnoringAsciiCase(name, key)) {
        found.key_line = line;
        found.value_begin = line.begin + equals + 1;
      }
    }
    return found;
  }

  // The line ending the file already uses: that of its first line, LF when
  // it has none.
  std::string_view LineEnding() const {
    std::size_t lf = text_.find('\n');
    if (lf != std::string_view::npos && lf > 0 && text_[lf - 1] == '\r')
      return "\r\n";
    return "\n";
  }

 private:
  Line NextLine(std::size_t pos) const {
    std::size_t lf = text_.find('\n', pos);
    if (lf == std::string_view::npos) {
      // A CR that ends the file ends its last line too, as it will once a
      // write completes it with its LF.
      std::size_t content_end = text_.size();
      if (content_end > pos && text_[content_end - 1] == '\r') --content_end;
      return {pos, content_end, text_.size()};
    }
    std::size_t content_end = lf;
    if (content_end > pos && text_[content_end - 1] == '\r') --content_end;
    return {pos, content_end, lf + 1};
  }

  std::string_view text_;
};

// The value as the string read gives it: blanks around it dropped, and a
// pair of matching quotes around the whole value removed.
std::string_view CleanValue(std::string_view raw) {
  std::string_view v = TrimBlanks(raw);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') &&
      v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return v;
}

// The value of section/key, or nullopt when the file, the section or the
// key is missing.
std::optional<std::string> ReadValue(const std::string& section,
                                     const std::string& key,
                                     const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::string text;
  if (ReadWholeFile(path, &text) != FileStatus::kOk) return std::nullopt;
  ProfileText profile(text);
  Lookup found = profile.Find(section, key);
  if (!found.key_line) return std::nullopt;
  std::string_view raw(text.data() + found.value_begin,
                       found.key_line->content_end - found.value_begin);
  return std::string(CleanValue(raw));
}

// Leading blanks, an optional sign, then the digits up to the first
// non-digit; no digit gives 0. Values past the range of int stop at its
// limits.
int ParseProfileInt(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::int64_t value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    value = value * 10 + (s[i] - '0');
    if (value > static_cast<std::int64_t>(INT_MAX) + 1) {
      value = static_cast<std::int64_t>(INT_MAX) + 1;
    }
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

bool HasLineBreak(std::string_view s) {
  return s.find('\n') != std::string_view::npos ||
         s.find('\r') != std::string_view::npos;
}

}  // namespace

int GetPrivateProfileInt(const std::string& section, const std::string& key,
                         int default_value, const std::string& path) {
  std::optional<std::string> value = ReadValue(section, key, path);
  // A key with nothing after its '=' reads as missing.
  if (!value || value->empty()) return default_value;
  return ParseProfileInt(*value);
}

std::string GetPrivateProfileString(const std::string& section,
                                    const std::string& key,
                                    const std::string& default_value,
                                    std::size_t size, const std::string& path) {
  if (size == 0) return std::string();
  std::optional<std::string> value = ReadValue(section, key, path);
  const std::string& text = value ? *value : default_value;
  return std::string(CutAtCharBoundary(text, size - 1));
}

bool SetProfileString(std::string& text, const std::string& section,
                      const std::string& key, const std::string& value) {
  // A name or value that would break the line structure of the file is
  // refused rather than written as two lines.
  if (key.empty() || section.empty()) return false;
  if (HasLineBreak(section) || section.find(']') != std::string::npos)
    return false;
  if (HasLineBreak(key) || key.find('=') != std::string::npos ||
      TrimBlanks(key) != key || key.front() == '[' || key.front() == ';')
    return false;
  if (HasLineBreak(value)) return false;

  ProfileText profile(text);
  std::string_view eol = profile.LineEnding();
  Lookup found = profile.Find(section, key);
  std::string updated;
  updated.reserve(text.size() + section.size() + key.size() + value.size() + 8);
  if (found.key_line) {
    // Keep the line up to its '=' (the key as the file spells it) and its
    // line ending; only the value changes.
    updated.append(text, 0, found.value_begin);
    updated.append(value);
    updated.append(text, found.key_line->content_end, std::string::npos);
  } else if (found.section_found) {
    std::size_t at = found.section_insert_at;
    updated.append(text, 0, at);
    // The section may end the file without a line ending, or with half of
    // one.
    if (at > 0 && text[at - 1] == '\r')
      updated.append("\n");
    else if (at > 0 && text[at - 1] != '\n')
      updated.append(eol);
    updated.append(key).append("=").append(value).append(eol);
    updated.append(text, at, std::string::npos);
  } else {
    updated = text;
    if (!updated.empty()) {
      if (updated.back() == '\r')
        updated.append("\n");
      else if (updated.back() != '\n')
        updated.append(eol);
      // A blank line between sections, as a person would lay it out.
      std::string_view last(updated);
      last.remove_suffix(1);
      if (!last.empty() && last.back() == '\r') last.remove_suffix(1);
      if (!last.empty() && last.back() != '\n') updated.append(eol);
    }
    updated.append("[").append(section).append("]").append(eol);
    updated.append(key).append("=").append(value).append(eol);
  }
  text = std::move(updated);
  return true;
}

bool ReadProfileText(const std::string& path, std::string* text) {
  text->clear();
  if (path.empty()) return false;
  if (ReadWholeFile(path, text) == FileStatus::kOk) return true;
  // Only a file that is not there starts empty; one that is there but
  // cannot be read must not be replaced by a file holding a few keys.
  struct stat st;
  text->clear();
  return ::stat(path.c_str(), &st) != 0;
}

bool WriteProfileText(const std::string& path, const std::string& text) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    if (error) return false;
  }
  return SafeWriteFile(path, text) == FileStatus::kOk;
}

bool WritePrivateProfileString(const std::string& section,
                               const std::string& key, const std::string& value,
                               const std::string& path) {
  std::string text;
  if (!ReadProfileText(path, &text)) return false;
  const bool existed = ::access(path.c_str(), F_OK) == 0;
  std::string updated = text;
  if (!SetProfileString(updated, section, key, value)) return false;
  // Nothing to do when the file already says so; an unchanged file is not
  // touched.
  if (existed && updated == text) return true;
  return WriteProfileText(path, updated);
}

}  // namespace vexlorm
