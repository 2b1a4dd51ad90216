#include "platform/cp932_decode_table.h"

#include <cstring>
#include <optional>

#include "platform/cp932_convert.h"

namespace vexlorm {

Cp932DecodeTable BuildCp932DecodeTable() {
  Cp932DecodeTable table;
  auto add = [&](std::uint16_t index, std::string_view code) {
    const std::optional<std::string> utf8 = Cp932ToUtf8ThroughIcu(code);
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
    if (table.entries[lead].length != 0) continue;  // a one-byte character
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      add(static_cast<std::uint16_t>(lead << 8 | trail),
          std::string_view(code, 2));
    }
  }
  return table;
}

namespace {

const Cp932DecodeTable& TheTable() {
  static const Cp932DecodeTable table = BuildCp932DecodeTable();
  return table;
}

}  // namespace

bool DecodeCp932ByTable(std::string_view cp932, std::string* out) {
  const Cp932DecodeTable::Entry* const entries = TheTable().entries.data();
  // A code takes at most two UTF-8 bytes per byte and two more (the table
  // keeps no longer one), so four per byte is room; each entry is copied
  // whole, so room for one more is kept at the end.
  out->resize(cp932.size() * 4 + sizeof(Cp932DecodeTable::Entry::utf8));
  char* to = out->data();
  const auto* bytes = reinterpret_cast<const unsigned char*>(cp932.data());
  const std::size_t size = cp932.size();
  std::size_t i = 0;
  while (i < size) {
    const unsigned char b = bytes[i];
    const Cp932DecodeTable::Entry* entry = &entries[b];
    std::size_t used = 1;
    if (entry->length == 0) {
      if (i + 1 >= size) return false;
      entry = &entries[static_cast<std::size_t>(b) << 8 | bytes[i + 1]];
      if (entry->length == 0) return false;
      used = 2;
    }
    std::memcpy(to, entry->utf8, sizeof entry->utf8);
    to += entry->length;
    i += used;
  }
  out->resize(static_cast<std::size_t>(to - out->data()));
  return true;
}

}  // namespace vexlorm
