#include "document/question_item.h"

#include <cstdint>
#include <cstring>

namespace vexlorm {

ItemFields SplitItem(std::string_view item) {
  ItemFields fields;
  const char* text = item.data();
  const char* const end = text + item.size();
  while (true) {
    if (fields.count == kFieldCount - 1)
      fields.from_sixth = std::string_view(text, end - text);
    const char* const lf = text == end
                               ? nullptr
                               : static_cast<const char*>(std::memchr(
                                     text, kFieldSeparator, end - text));
    const char* const stop = lf ? lf : end;
    if (fields.count < kFieldCount)
      fields.texts[fields.count] = std::string_view(text, stop - text);
    ++fields.count;
    if (!lf) return fields;
    text = lf + 1;
  }
}

std::string JoinItem(std::span<const std::string> texts) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += kFieldSeparator;
    out += texts[i];
  }
  return out;
}

namespace {

bool IsLineBreakingByte(char c) { return c == '\n' || c == '\r' || c == '\0'; }

// Whether one of the eight bytes of `w` is below 14 (LF, CR and NUL are).
bool HasByteBelow14(std::uint64_t w) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  return ((w - kOnes * 14) & ~w & (kOnes * 0x80)) != 0;
}

}  // namespace

bool HasLineBreakingByte(std::string_view text) {
  const char* const bytes = text.data();
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes + i, sizeof w);
    if (!HasByteBelow14(w)) continue;
    for (std::size_t j = i; j < i + 8; ++j) {
      if (IsLineBreakingByte(bytes[j])) return true;
    }
  }
  for (; i < text.size(); ++i) {
    if (IsLineBreakingByte(bytes[i])) return true;
  }
  return false;
}

void AppendItemText(std::string& item, std::string_view text) {
  item += kFieldSeparator;
  item += text;
}

}  // namespace vexlorm
