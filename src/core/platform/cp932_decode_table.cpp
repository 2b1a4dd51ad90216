/*
 * Asks ICU once for the UTF-8 of each code, then decodes texts by table lookup alone. Both
 * decoders share DecodeCodes, so the first decode pays for the build. One writes straight to the
 * caller's memory, the other appends to a string in stretches.
 */
#include "platform/cp932_decode_table.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/cp932_convert.h"

namespace vexlorm {

Cp932DecodeTable BuildCp932DecodeTable() {
  Cp932DecodeTable table;
  auto add = [&](std::uint16_t index, std::string_view code) {
    const std::optional<std::string> utf8 = Cp932ToUtf8ThroughIcu(code);
    // At most 4 bytes for a one-byte code and 6 for a pair, which fits `utf8[7]`; a skipped code
    // keeps length 0.
    if (!utf8 || utf8->empty() || utf8->size() > 2 * code.size() + 2) return;
    Cp932DecodeTable::Entry& entry = table.entries[index];
    entry.length = static_cast<std::uint8_t>(utf8->size());
    std::memcpy(entry.utf8, utf8->data(), utf8->size());
  };
  for (int b = 0; b < 0x100; ++b) {
    const char code = static_cast<char>(b);
    add(static_cast<std::uint16_t>(b), std::string_view(&code, 1));
  }
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    // Needs the one-byte pass done first; the decoder also tries the single byte before the pair.
    if (table.entries[lead].length != 0) continue;  // a one-byte character
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      // 0x95 0x5C goes to 0x5C95.
      add(static_cast<std::uint16_t>(trail << 8 | lead),
          std::string_view(code, 2));
    }
  }
  return table;
}

const Cp932DecodeTable& TheCp932DecodeTable() {
  static const Cp932DecodeTable table = BuildCp932DecodeTable();
  return table;
}

char* DecodeCp932ByTable(std::string_view cp932, char* to) {
  return DecodeCp932ByTable(cp932, to, cp932_decode_internal::NoAscii);
}

bool DecodeCp932ByTable(std::string_view cp932, std::string* out) {
  const auto* const bytes =
      reinterpret_cast<const unsigned char*>(cp932.data());
  const std::size_t size = cp932.size();
  out->clear();
  out->reserve(size + size / 2);  // the UTF-8 of Japanese text, usually
  // A stretch at a time through a buffer, so that `out` is never filled
  // ahead of the bytes decoded.
  constexpr std::size_t kStretch = 1024;
  // A code starting at a stretch's last byte may end one past it, hence the extra byte: 4 * 1025 +
  // 8 = 4108.
  char buffer[Cp932DecodeRoom(kStretch + 1)];
  std::size_t at = 0;
  while (at < size) {
    // `at` stops after a whole code, so the next stretch starts on a character.
    char* const end = cp932_decode_internal::DecodeCodes(
        bytes, size, &at, std::min(size, at + kStretch), buffer,
        cp932_decode_internal::NoAscii);
    if (end == nullptr) return false;
    out->append(buffer, static_cast<std::size_t>(end - buffer));
  }
  return true;
}

}  // namespace vexlorm
