#include "exchange/utf8_texts.h"

#include <bit>
#include <cstring>

namespace vexlorm {

AsciiSet AsciiIn(std::string_view text) {
  AsciiSet ascii;
  for (char c : text) ascii.Add(c);
  return ascii;
}

bool SplitUtf8Item(std::string_view item, Utf8Texts* texts) {
  const char* p = item.data();
  const char* const end = p + item.size();
  const char* start = p;  // of the text being split off
  std::size_t field = 0;
  AsciiSet ascii;
  // Only ASCII bytes are looked at one by one: Japanese text is mostly
  // eight bytes at a time of characters of three.
  const auto take = [&](char c, const char* at) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
    if (c != kFieldSeparator) {
      ascii.Add(c);
      return true;
    }
    if (field == kFieldCount - 1) return false;  // a seventh text
    texts->texts[field] = std::string_view(start, at);
    texts->ascii[field] = ascii;
    ++field;
    start = at + 1;
    ascii = AsciiSet();
    return true;
  };
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    // The high bit of each ASCII byte's place; in memory order when the
    // word was read little-endian.
    std::uint64_t ascii_bytes = ~word & kHighBits;
    if constexpr (std::endian::native == std::endian::little) {
      for (; ascii_bytes != 0; ascii_bytes &= ascii_bytes - 1) {
        const int i = std::countr_zero(ascii_bytes) / 8;
        if (!take(p[i], p + i)) return false;
      }
    } else if (ascii_bytes != 0) {
      for (int i = 0; i < 8; ++i) {
        if (!take(p[i], p + i)) return false;
      }
    }
  }
  for (; p < end; ++p) {
    if (!take(*p, p)) return false;
  }
  if (field != kFieldCount - 1) return false;
  texts->texts[field] = std::string_view(start, end);
  texts->ascii[field] = ascii;
  return true;
}

}  // namespace vexlorm
