// A question's six texts in UTF-8 as the export writers get them, each with
// the set of ASCII characters it holds: every character a format escapes,
// quotes or refuses is ASCII, so a writer tells from the set alone whether
// a text can go out as it is.
#ifndef VEXLORM_EXCHANGE_UTF8_TEXTS_H_
#define VEXLORM_EXCHANGE_UTF8_TEXTS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document/question_item.h"

namespace vexlorm {

// A set of ASCII characters (0x00-0x7F).
class AsciiSet {
 public:
  constexpr AsciiSet() = default;
  constexpr explicit AsciiSet(std::string_view characters) {
    for (char c : characters) Add(c);
  }
  // A byte above ASCII is no character of the set: Add leaves it out and
  // Has says it is not in.
  constexpr void Add(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) bits_[b >> 6] |= std::uint64_t{1} << (b & 63);
  }
  constexpr bool Has(char c) const {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x80 && (bits_[b >> 6] >> (b & 63) & 1) != 0;
  }
  constexpr bool HasAnyOf(const AsciiSet& other) const {
    return ((bits_[0] & other.bits_[0]) | (bits_[1] & other.bits_[1])) != 0;
  }

 private:
  std::uint64_t bits_[2] = {};
};

// The ASCII characters of any text.
inline AsciiSet AsciiIn(std::string_view text) {
  AsciiSet ascii;
  for (char c : text) ascii.Add(c);
  return ascii;
}

// Valid for the call they are given to.
struct Utf8Texts {
  std::array<std::string_view, kFieldCount> texts;
  std::array<AsciiSet, kFieldCount> ascii;  // the ASCII each text holds

  std::string_view operator[](std::size_t field) const { return texts[field]; }
  auto begin() const { return texts.begin(); }
  auto end() const { return texts.end(); }
};

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_UTF8_TEXTS_H_
