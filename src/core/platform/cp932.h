// Code page 932 (Shift-JIS) character classes and byte-string helpers.
//
// Every text of the program is a std::string of code page 932 bytes. A byte
// 0x81-0x9F or 0xE0-0xFC is a lead byte and begins a double-byte character
// together with the byte after it; every other byte is a single-byte
// character (ASCII and the half-width katakana 0xA1-0xDF included).
#ifndef VEXLORM_PLATFORM_CP932_H_
#define VEXLORM_PLATFORM_CP932_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vexlorm {

constexpr bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsLeadByte(char b) {
  return IsLeadByte(static_cast<unsigned char>(b));
}

// Whether the eight bytes at `bytes` are all ASCII (below 0x80): the scans
// over whole files step across runs of ASCII eight bytes at a time.
inline bool IsAsciiWord(const char* bytes) {
  std::uint64_t w;
  std::memcpy(&w, bytes, sizeof w);
  return (w & 0x8080808080808080ULL) == 0;
}

// Index of the character after the one starting at `pos` (AnsiNext): two
// bytes on from a lead byte, one otherwise, never past the end of `text`.
// At the end of the text it returns text.size().
std::size_t AnsiNext(std::string_view text, std::size_t pos);

// Index of the character before `pos` (AnsiPrev), scanning from the start of
// the text so that trail bytes are never taken for lead bytes. Returns 0 at
// the start.
std::size_t AnsiPrev(std::string_view text, std::size_t pos);

// Byte-wise ASCII upper-casing: every byte 0x61-0x7A becomes that byte minus
// 0x20, second bytes of double-byte characters included (the find rule).
std::string UpperAsciiBytes(std::string_view text);

// lstrcmp-style equality: byte for byte.
bool EqualExact(std::string_view a, std::string_view b);
// lstrcmpi-style equality: ASCII letters compared without case when they are
// single-byte characters; double-byte characters compared as they stand.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// The longest prefix of `text` of at most `max_bytes` bytes that does not end
// inside a double-byte character.
std::string_view CutAtCharBoundary(std::string_view text,
                                   std::size_t max_bytes);

// True when `text` is a whole number of characters: no lead byte at its end
// without its second byte.
bool EndsOnCharBoundary(std::string_view text);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_CP932_H_
