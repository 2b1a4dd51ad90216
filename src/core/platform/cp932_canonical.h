// Characters that code page 932 holds under two codes, and text compared
// as characters rather than as codes.
//
// Some characters have two codes: 0x8790 and 0x81E0 both stand for "≒",
// 0xED40 and 0xFA5C both for "纊" (NEC's row 13 against JIS row 2, NEC's
// selection of the IBM extensions against IBM's own rows, ...). Text typed
// into the program is converted from Unicode and so always carries the code
// the converter prefers; files from older systems may carry either. The
// canonical code of a character is the code ICU's "windows-31j" converter
// gives back after a round trip through Unicode; the other code is a
// duplicate.
//
// Every duplicate and its canonical code are double-byte codes, a lead byte
// and a second byte. Mapping a text to canonical codes therefore keeps its
// length, its character boundaries and every single-byte character, so an
// offset into the mapped text is the same offset into the text.
#ifndef VEXLORM_PLATFORM_CP932_CANONICAL_H_
#define VEXLORM_PLATFORM_CP932_CANONICAL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexlorm {

// The canonical code of the double-byte character `lead` `trail`, as
// lead << 8 | trail. A code that is no duplicate, or that has no mapping at
// all, is its own canonical code.
std::uint16_t CanonicalCode(unsigned char lead, unsigned char trail);

// True when another code stands for the same character: the code is a
// duplicate or the canonical code of one.
bool HasTwinCode(unsigned char lead, unsigned char trail);

// The other codes that stand for the same character as the double-byte
// code `lead` `trail` (as lead << 8 | trail): none for most codes, at most
// two.
std::vector<std::uint16_t> TwinCodes(unsigned char lead, unsigned char trail);

// Replaces, in place, every double-byte character of `text` (stepping from
// its start as AnsiNext does) by its canonical code. A lead byte at the very
// end, without its second byte, stays as it is.
void CanonicalizeCodes(std::string& text);

// Equality of two texts of the same length as characters: each pair of
// characters, stepped from the start, is equal when their canonical codes
// are. With `ignore_ascii_case`, single-byte ASCII letters also compare
// without case (the lstrcmpi rule; double-byte characters never fold). A
// lead byte at the end without its second byte compares as a byte.
bool EqualAsCharacters(std::string_view a, std::string_view b,
                       bool ignore_ascii_case);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_CP932_CANONICAL_H_
