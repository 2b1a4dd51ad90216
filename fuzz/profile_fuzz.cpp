// Reads and writes of an INI file whose content is arbitrary.
//
// Reading never fails on any content. A write of an acceptable section, key
// and value is read back as that value, and the file keeps every other line
// as it was: at most one old line is replaced, and the new lines (the key,
// a section header, a blank line before it) all stand in one place.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/cp932.h"
#include "platform/profile.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(std::string s) {
  while (!s.empty() && IsBlank(s.front())) s.erase(0, 1);
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  return s;
}

std::string Without(std::string s, std::string_view bad) {
  std::string out;
  for (char c : s)
    if (bad.find(c) == std::string_view::npos) out += c;
  return out;
}

// The file's lines without their endings (LF, CR LF, or a CR that ends the
// file).
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t lf = text.find('\n', pos);
    if (lf == std::string::npos) {
      std::size_t end = text.size();
      if (end > pos && text[end - 1] == '\r') --end;
      lines.push_back(text.substr(pos, end - pos));
      break;
    }
    std::size_t end = lf;
    if (end > pos && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(pos, end - pos));
    pos = lf + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider input(data, size);
  // Names and a value the program could write: no line break, a section
  // name without ']', a key without '=' that does not start like a section
  // or a comment; blanks around them mean nothing to the format.
  std::string section =
      Trimmed(Without(input.ConsumeRandomLengthString(24), "\r\n]"));
  std::string key =
      Trimmed(Without(input.ConsumeRandomLengthString(24), "\r\n="));
  // The value in the form a read gives back: no blanks around it, not
  // wrapped in a pair of quotes, and whole characters.
  std::string value = Without(input.ConsumeRandomLengthString(64), "\r\n");
  for (std::string before; value != before;) {
    before = value;
    value = Trimmed(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value.pop_back();
    if (!vexlorm::EndsOnCharBoundary(value)) value.pop_back();
  }
  const std::string old_text = input.ConsumeRemainingBytesAsString();

  const std::string path = vexlorm::fuzz::ScratchDir::File("fuzz.INI");
  vexlorm::fuzz::WriteFile(path, old_text);
  vexlorm::GetPrivateProfileInt(section, key, 7, path);
  vexlorm::GetPrivateProfileString(section, key, "", 256, path);
  if (section.empty() || key.empty() || key.front() == '[' ||
      key.front() == ';')
    return 0;

  FUZZ_CHECK(vexlorm::WritePrivateProfileString(section, key, value, path));
  FUZZ_CHECK(vexlorm::GetPrivateProfileString(section, key, "<none>",
                                              value.size() + 1, path) == value);

  const std::vector<std::string> old_lines = Lines(old_text);
  const std::vector<std::string> new_lines =
      Lines(vexlorm::fuzz::ReadFile(path));
  std::size_t prefix = 0;
  while (prefix < old_lines.size() && prefix < new_lines.size() &&
         old_lines[prefix] == new_lines[prefix])
    ++prefix;
  std::size_t suffix = 0;
  while (suffix < old_lines.size() - prefix &&
         suffix < new_lines.size() - prefix &&
         old_lines[old_lines.size() - 1 - suffix] ==
             new_lines[new_lines.size() - 1 - suffix])
    ++suffix;
  const std::size_t removed = old_lines.size() - prefix - suffix;
  const std::size_t added = new_lines.size() - prefix - suffix;
  FUZZ_CHECK(removed <= 1);
  FUZZ_CHECK(added <= 3);
  return 0;
}
