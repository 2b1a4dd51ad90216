/*
 * Pins down the width classes, the space pad and the scrambling with small literal byte strings.
 */
#include "quiz_data/quiz_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vexlorm {
namespace {

struct WidthCase {
  const char* text;
  WidthClass expected;
};

// Second bytes must be skipped, not classified: 0x5C after 0x82 would otherwise count as a
// single-byte character and make the text kMixed.
TEST(ClassifyWidthTest, ClassifiesByFirstBytes) {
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
  // Already exactly 5 bytes long: success with nothing added.
  EXPECT_TRUE(PadWithSpaces(text, 5));
  EXPECT_EQ(text, "ab   ");
  EXPECT_FALSE(PadWithSpaces(text, 4));
  EXPECT_EQ(text, "ab   ");
}

TEST(ScrambleTextTest, ScramblesOnlyTheCountAndUndoesItself) {
  char buffer[] = "A B  ";
  CopyScrambled(buffer, 3, buffer);
  // 'A' 0x41 becomes 0x9E and the space 0x20 becomes 0xFF; the two spaces after the count of 3
  // stay as they were.
  EXPECT_EQ(std::string(buffer, 5), "\x9E\xFF\x9D  ");
  CopyScrambled(buffer, 3, buffer);
  EXPECT_EQ(std::string(buffer, 5), "A B  ");
}

}  // namespace
}  // namespace vexlorm
