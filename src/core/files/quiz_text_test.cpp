#include "files/quiz_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/cp932.h"

namespace vexlorm {
namespace {

struct WidthCase {
  const char* text;
  WidthClass expected;
};

TEST(ClassifyWidthTest, ClassifiesByFirstBytes) {
  // The literal before the digit 1 is split because a hex escape would otherwise absorb the digit.
  const WidthCase cases[] = {
      {"\x82\xA0\x82\xA2", WidthClass::kDoubleByteOnly},  // あい
      {"\x82\xA0"
       "1",
       WidthClass::kMixed},                       // あ + ASCII digit
      {"\x82\xA0 \x82\xA2", WidthClass::kMixed},  // a space between
      {"\xB1\x82\xA0", WidthClass::kMixed},       // half-width katakana first
      {"\x82\x5C",
       WidthClass::kDoubleByteOnly},  // a second byte that looks like '\'
      {"abc", WidthClass::kNoDoubleByte},
      {"\xB1\xB2", WidthClass::kNoDoubleByte},  // half-width katakana only
      {"", WidthClass::kNoDoubleByte},
  };
  for (const WidthCase& c : cases)
    EXPECT_EQ(ClassifyWidth(c.text), c.expected) << c.text;
}

TEST(PadWithSpacesTest, PadsToWidthAndRefusesLonger) {
  std::string text = "ab";
  EXPECT_TRUE(PadWithSpaces(text, 5));
  EXPECT_EQ(text, "ab   ");
  EXPECT_TRUE(PadWithSpaces(text, 5));
  EXPECT_EQ(text, "ab   ");
  // One byte too long for the width: the call refuses and must leave the text as it was, not cut
  // it.
  EXPECT_FALSE(PadWithSpaces(text, 4));
  EXPECT_EQ(text, "ab   ");
}

struct UnscrambleCase {
  const char* name;
  std::string field;  // scrambled with 0xDF, written out by hand
  std::optional<std::string> expected;
};

TEST(UnscrambleTextTest, StopsAtFirstPadSpaceAtACharacterStart) {
  const UnscrambleCase cases[] = {
      {"pad after text", std::string("\x9E\x9D") + "    ", std::string("AB")},
      {"scrambled space is text", std::string("\x9E\xFF\x9D") + "  ",
       std::string("A B")},
      {"empty", "      ", std::string("")},
      {"fills field", "\x5D\x7F\x5D\x7D", std::string("\x82\xA0\x82\xA2")},
      {"second byte 0x20 taken whole", std::string("\x5D\x20") + "  ",
       std::string("\x82\xFF")},
      {"bytes after the stop ignored", std::string("\x9E \x9D\x9D"),
       std::string("A")},
      {"half character at the end", "\x9E\x5D", std::nullopt},
      {"run of lead bytes, even", std::string("\x5E\x5E\x5E\x5E") + "  ",
       std::string("\x81\x81\x81\x81")},
      {"space as second byte after a run", std::string("\x5E\x5E\x5E") + "  ",
       std::string("\x81\x81\x81\xFF")},
      {"half character after a run", "\x9E\x5E\x5E\x5E", std::nullopt},
  };
  for (const UnscrambleCase& c : cases)
    EXPECT_EQ(UnscrambleText(c.field), c.expected) << c.name;
}

// The text's end found by character steps from the field's start, the plain
// way: the fast search must agree with it on every field.
std::optional<std::string> UnscrambleByStepping(std::string_view field) {
  std::string text;
  std::size_t i = 0;
  while (i < field.size() && field[i] != ' ') {
    const char plain = static_cast<char>(field[i] ^ 0xDF);
    if (IsLeadByte(plain)) {
      if (i + 1 == field.size()) return std::nullopt;
      text += plain;
      text += static_cast<char>(field[i + 1] ^ 0xDF);
      i += 2;
    } else {
      text += plain;
      i += 1;
    }
  }
  return text;
}

TEST(UnscrambleTextTest, AgreesWithSteppingOnMixedFields) {
  // Scrambled lead bytes of both ranges, a scrambled "A" and spaces, so that
  // spaces fall on first and second bytes alike, after runs of lead bytes
  // long and short.
  const char alphabet[] = {'\x5E', '\x40', '\x23', '\x5E', '\x40', '\x9E', ' '};
  std::mt19937 random(7);
  for (int n = 0; n < 20000; ++n) {
    std::string field(1 + random() % 116, ' ');
    for (char& c : field) c = alphabet[random() % std::size(alphabet)];
    ASSERT_EQ(UnscrambleText(field), UnscrambleByStepping(field)) << n;
  }
}

TEST(ScrambleTextTest, ScramblesOnlyTheCountAndUndoesItself) {
  char buffer[] = "A B  ";
  // The bytes 41 20 42 become 9E FF 9D, each XORed with DF; the two spaces after them lie beyond
  // the count and stay.
  CopyScrambled(buffer, 3, buffer);
  EXPECT_EQ(std::string(buffer, 5), "\x9E\xFF\x9D  ");
  CopyScrambled(buffer, 3, buffer);
  EXPECT_EQ(std::string(buffer, 5), "A B  ");
}

}  // namespace
}  // namespace vexlorm
