// Code page 932 -> UTF-8 through a table of every code ICU decodes, built
// from ICU itself at first use. Cp932ToUtf8 goes through it and leaves any
// text it cannot take whole to ICU, which also reports where a text is bad.
#ifndef VEXLORM_PLATFORM_CP932_DECODE_TABLE_H_
#define VEXLORM_PLATFORM_CP932_DECODE_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The same, calling `ascii(c, where)` for each character that decodes to
// ASCII: `c` is that character, `where` the byte of the output it went to.
// Only one-byte codes decode to ASCII.
template <typename OnAscii>
char* DecodeCp932ByTable(std::string_view cp932, char* to, OnAscii&& ascii);

// The table the decoding goes through, built at its first use.
const Cp932DecodeTable& TheCp932DecodeTable();

namespace cp932_decode_internal {

// Decodes the codes of `bytes` (of `size`) from `*at` that begin before
// `stop`, the last of which may end one byte after it; `*at` moves past
// them. The end of the UTF-8 written, or null at a code not in the table.
template <typename OnAscii>
char* DecodeCodes(const unsigned char* bytes, std::size_t size, std::size_t* at,
                  std::size_t stop, char* to, OnAscii&& ascii) {
  static_assert(sizeof(Cp932DecodeTable::Entry) == 8);
  const Cp932DecodeTable::Entry* const entries =
      TheCp932DecodeTable().entries.data();
  std::size_t i = *at;
  if (i >= stop) return to;
  // While a byte follows, a code of either length is found from the two.
  const std::size_t paired_stop = stop < size ? stop : size - 1;
  for (; i < paired_stop; ++i) {
    const unsigned two = bytes[i] | static_cast<unsigned>(bytes[i + 1]) << 8;
    const Cp932DecodeTable::Entry* entry = &entries[two & 0xFF];
    if (entry->length == 0) {  // a lead byte, or no code at all
      entry = &entries[two];
      if (entry->length == 0) return nullptr;
      ++i;
    } else if (entry->length == 1) {
      ascii(entry->utf8[0], to);
    }
    std::memcpy(to, entry, sizeof *entry);
    to += entry->length;
  }
  if (i < stop) {  // the text's last byte, alone
    const Cp932DecodeTable::Entry* entry = &entries[bytes[i]];
    if (entry->length == 0) return nullptr;
    if (entry->length == 1) ascii(entry->utf8[0], to);
    std::memcpy(to, entry, sizeof *entry);
    to += entry->length;
    ++i;
  }
  *at = i;
  return to;
}

// For the decoding that is told of no character.
inline void NoAscii(char, const char*) {}

}  // namespace cp932_decode_internal

template <typename OnAscii>
char* DecodeCp932ByTable(std::string_view cp932, char* to, OnAscii&& ascii) {
  std::size_t at = 0;
  return cp932_decode_internal::DecodeCodes(
      reinterpret_cast<const unsigned char*>(cp932.data()), cp932.size(), &at,
      cp932.size(), to, ascii);
}

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_CP932_DECODE_TABLE_H_
