// Code page 932 -> UTF-8 through a table of every code ICU decodes, built
// from ICU itself at first use. Cp932ToUtf8 goes through it and leaves any
// text it cannot take whole to ICU, which also reports where a text is bad.
#ifndef VEXLORM_PLATFORM_CP932_DECODE_TABLE_H_
#define VEXLORM_PLATFORM_CP932_DECODE_TABLE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexlorm {

// Every one- and two-byte code ICU decodes on its own, with its UTF-8,
// looked up by the code: one-byte codes at 0..0xFF, two-byte codes at
// trail << 8 | lead (no second byte is below 0x40), so that the two bytes
// of a text read as one little-endian number find either.
struct Cp932DecodeTable {
  // Eight bytes, copied whole by the decoder: the UTF-8 first, so that
  // the copy puts it in place.
  struct Entry {
    char utf8[7] = {};
    std::uint8_t length = 0;  // 0: not in the table
  };
  std::vector<Entry> entries = std::vector<Entry>(0x10000);
};

// Builds the table by asking ICU for every code. Cp932ToUtf8 builds it
// once per process; exposed so that the cost of that can be measured.
Cp932DecodeTable BuildCp932DecodeTable();

// Decodes `cp932` through the table into `out`, whose storage is reused.
// False, with `out` in no useful state, when a code is not in the table.
bool DecodeCp932ByTable(std::string_view cp932, std::string* out);

// Room enough after `to` for DecodeCp932ByTable of `bytes` bytes: a code
// takes at most four UTF-8 bytes per byte (the table keeps no longer one),
// and the last is copied as a whole entry.
constexpr std::size_t Cp932DecodeRoom(std::size_t bytes) {
  return 4 * bytes + sizeof(Cp932DecodeTable::Entry);
}

// The same to `to`, which has Cp932DecodeRoom(cp932.size()) bytes of room:
// the end of the UTF-8 written, or null when a code is not in the table.
char* DecodeCp932ByTable(std::string_view cp932, char* to);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_CP932_DECODE_TABLE_H_
