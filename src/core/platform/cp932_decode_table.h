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
// lead << 8 | trail.
struct Cp932DecodeTable {
  struct Entry {
    std::uint8_t length = 0;  // 0: not in the table
    char utf8[7] = {};
  };
  std::vector<Entry> entries = std::vector<Entry>(0x10000);
};

// Builds the table by asking ICU for every code. Cp932ToUtf8 builds it
// once per process; exposed so that the cost of that can be measured.
Cp932DecodeTable BuildCp932DecodeTable();

// Decodes `cp932` through the table into `out`. False, with `out` in no
// useful state, when a code is not in the table.
bool DecodeCp932ByTable(std::string_view cp932, std::string* out);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_CP932_DECODE_TABLE_H_
