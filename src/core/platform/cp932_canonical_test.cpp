#include "platform/cp932_canonical.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/cp932_convert.h"

namespace vexlorm {
namespace {

std::string Bytes(int lead, int trail) {
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

std::string AsBytes(std::uint16_t code) {
  return Bytes(code >> 8, code & 0xFF);
}

// The whole table against the round trip through the program's own
// conversions: every code maps to what its character encodes back to, that
// code is always two bytes with a lead byte (so canonicalising never changes
// a length or a character boundary), and it is its own canonical code. The
// twins of a code are exactly the other codes with its canonical code.
TEST(Cp932CanonicalTest, EveryCodeMapsToItsRoundTripOfTheSameLength) {
  int duplicates = 0;
  std::map<std::uint16_t, std::vector<std::uint16_t>> codes_of;
  for (int lead = 0; lead < 256; ++lead) {
    if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0; trail < 256; ++trail) {
      const std::string code = Bytes(lead, trail);
      std::string expected = code;
      std::optional<std::string> utf8 = Cp932ToUtf8(code);
      if (utf8) {
        std::optional<std::string> back = Utf8ToCp932(*utf8);
        ASSERT_TRUE(back) << testing::PrintToString(code);
        expected = *back;
      }
      const std::uint16_t canonical = CanonicalCode(lead, trail);
      ASSERT_EQ(expected.size(), 2u) << testing::PrintToString(code);
      ASSERT_TRUE(IsLeadByte(expected[0])) << testing::PrintToString(code);
      ASSERT_EQ(AsBytes(canonical), expected) << testing::PrintToString(code);
      EXPECT_EQ(CanonicalCode(canonical >> 8, canonical & 0xFF), canonical);
      if (expected != code) ++duplicates;
      if (utf8) codes_of[canonical].push_back(lead << 8 | trail);
    }
  }
  EXPECT_EQ(duplicates, 398);
  for (int code = 0; code < 0x10000; ++code) {
    const unsigned char lead = code >> 8, trail = code & 0xFF;
    std::vector<std::uint16_t> expected;
    if (IsLeadByte(lead)) {
      auto same = codes_of.find(CanonicalCode(lead, trail));
      if (same != codes_of.end() &&
          std::count(same->second.begin(), same->second.end(), code) > 0) {
        for (std::uint16_t other : same->second)
          if (other != code) expected.push_back(other);
      }
    }
    std::vector<std::uint16_t> twins = TwinCodes(lead, trail);
    std::sort(twins.begin(), twins.end());
    ASSERT_EQ(twins, expected) << code;
    ASSERT_LE(twins.size(), 2u) << code;
    ASSERT_EQ(HasTwinCode(lead, trail), !expected.empty()) << code;
  }
  // Single-byte characters have no duplicates: each decodes back to itself.
  for (int b = 0; b < 256; ++b) {
    if (IsLeadByte(static_cast<unsigned char>(b))) continue;
    const std::string single(1, static_cast<char>(b));
    if (std::optional<std::string> utf8 = Cp932ToUtf8(single))
      EXPECT_EQ(Utf8ToCp932(*utf8), single) << b;
  }
}

struct CanonicalizeCase {
  const char* name;
  std::string text;
  std::string canonical;
};

TEST(Cp932CanonicalTest, CanonicalizesWholeCharactersFromTheStart) {
  const CanonicalizeCase cases[] = {
      {"NearlyEqual", "\x87\x90", "\x81\xE0"},
      {"IbmKanji", "\xED\x40", "\xFA\x5C"},
      {"CanonicalStays", "\x81\xE0\xFA\x5C", "\x81\xE0\xFA\x5C"},
      {"AmongOtherCharacters", "a\x87\x90\x83\x41\xB1\xED\x40z",
       "a\x81\xE0\x83\x41\xB1\xFA\x5Cz"},
      // "ｇ" (0x82 0x87) then "塵" (0x90 0x6F): the bytes 0x87 0x90 in
      // between are no character.
      {"BytesAcrossABoundary", "\x82\x87\x90\x6F", "\x82\x87\x90\x6F"},
      {"LoneLeadAtTheEnd", "x\xED", "x\xED"},
      {"Empty", "", ""},
  };
  for (const CanonicalizeCase& c : cases) {
    std::string text = c.text;
    CanonicalizeCodes(text);
    EXPECT_EQ(text, c.canonical) << c.name;
  }
}

struct EqualCase {
  std::string a, b;
  bool exact, ignoring_case;
};

TEST(Cp932CanonicalTest, EqualAsCharactersTakesTwinsForEqual) {
  const EqualCase cases[] = {
      {"x\x87\x90", "x\x81\xE0", true, true},
      {"\xED\x40", "\xFA\x5C", true, true},
      {"\xED\x40", "\xFA\x5D", false, false},
      {"a\xED\x40", "A\xFA\x5C", false, true},
      // Double-byte characters never fold, twins or not: 0xED45 is the
      // twin of 0xFA61, not of 0xFA41.
      {"\xED\x45", "\xFA\x61", true, true},
      {"\xED\x45", "\xFA\x41", false, false},
      // Boundaries come from the start: 0x87 0x90 here is no character.
      {"\x82\x87\x90\x6F", "\x82\x87\x90\x6F", true, true},
      {"a\x87\x90", "\x81\x81\xE0", false, false},
      {"\x87", "\x81", false, false},
      {"\xED", "\xED", true, true},
      {"ab", "abc", false, false},
      {"", "", true, true},
  };
  for (const EqualCase& c : cases) {
    const std::string shown =
        testing::PrintToString(c.a) + " " + testing::PrintToString(c.b);
    EXPECT_EQ(EqualAsCharacters(c.a, c.b, false), c.exact) << shown;
    EXPECT_EQ(EqualAsCharacters(c.b, c.a, false), c.exact) << shown;
    EXPECT_EQ(EqualAsCharacters(c.a, c.b, true), c.ignoring_case) << shown;
  }
}

}  // namespace
}  // namespace vexlorm
