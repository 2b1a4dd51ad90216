/*
 * Steps through code page 932 text from its start, since a byte alone does not tell whether it is
 * a lead or a trail byte. Stepping back, comparing without case and cutting all rest on that
 * forward walk, while upper-casing and exact equality ignore character boundaries.
 */
#include "platform/cp932.h"

namespace vexlorm {

std::size_t AnsiNext(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return text.size();
  std::size_t next = pos + (IsLeadByte(text[pos]) ? 2 : 1);
  // A lone lead byte at the end would step to size + 1.
  return next > text.size() ? text.size() : next;
}

std::size_t AnsiPrev(std::string_view text, std::size_t pos) {
  if (pos > text.size()) pos = text.size();
  std::size_t prev = 0;
  // For 82 87 90 6F, pos 4 and pos 3 both give 2. Each call costs a scan up to `pos`.
  for (std::size_t i = 0; i < pos; i = AnsiNext(text, i)) prev = i;
  return prev;
}

std::string UpperAsciiBytes(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    unsigned char b = static_cast<unsigned char>(c);
    // Trail bytes change too: 83 61 becomes 83 41.
    if (b >= 0x61 && b <= 0x7A) c = static_cast<char>(b - 0x20);
  }
  return out;
}

bool EqualExact(std::string_view a, std::string_view b) { return a == b; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  while (i < a.size()) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (IsLeadByte(x) || IsLeadByte(y)) {
      // A double-byte character compares as it stands, both bytes.
      if (x != y) return false;
      if (i + 1 < a.size() && a[i + 1] != b[i + 1]) return false;
      i += 2;
      continue;
    }
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 0x20);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 0x20);
    if (x != y) return false;
    ++i;
  }
  return true;
}

std::string_view CutAtCharBoundary(std::string_view text,
                                   std::size_t max_bytes) {
  if (text.size() <= max_bytes && EndsOnCharBoundary(text)) return text;
  std::size_t end = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t next = i + (IsLeadByte(text[i]) ? 2 : 1);
    // With 82 87 90 6F and a limit of 3, the second character would end at 4, so two bytes remain.
    if (next > max_bytes || next > text.size()) break;
    end = i = next;
  }
  return text.substr(0, end);
}

bool EndsOnCharBoundary(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) i += IsLeadByte(text[i]) ? 2 : 1;
  // A lone final lead byte carries `i` to size + 1.
  return i == text.size();
}

}  // namespace vexlorm
