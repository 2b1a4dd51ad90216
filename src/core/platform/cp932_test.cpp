#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexlorm {
namespace {

// Code page 932 bytes of a few characters whose bytes are traps.
const std::string kHyou = "\x95\x5C";   // 表: second byte is '\'
const std::string kA = "\x88\x9F";      // 亜: second byte is in the lead range
const std::string kLa = "\x82\x9F";     // ぁ: likewise
const std::string kDi = "\x83\x61";     // ヂ: second byte is 'a'
const std::string kKataA = "\x83\x41";  // ア: second byte is 'A'
const std::string kHalfA = "\xB1";      // ｱ: half-width, one byte

TEST(Cp932Test, AnsiNextAndPrevStepOverWholeCharacters) {
  // Character starts:   0    1      3     4    6       7     9
  const std::string text = "A" + kHyou + "\\" + kA + kHalfA + kLa + "z";
  const std::vector<std::size_t> starts = {0, 1, 3, 4, 6, 7, 9, 10};
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
    EXPECT_EQ(AnsiNext(text, starts[i]), starts[i + 1]) << starts[i];
    EXPECT_EQ(AnsiPrev(text, starts[i + 1]), starts[i]) << starts[i + 1];
  }
  EXPECT_EQ(AnsiPrev(text, 0), 0u);
  EXPECT_EQ(AnsiNext(text, text.size()), text.size());
  EXPECT_EQ(AnsiNext(text, text.size() + 5), text.size());
  EXPECT_EQ(AnsiPrev(text, text.size() + 5), 9u);
  // From a second byte, back goes to the start of its own character.
  EXPECT_EQ(AnsiPrev(text, 2), 1u);
  EXPECT_EQ(AnsiPrev(text, 5), 4u);
}

TEST(Cp932Test, AnsiNextNeverPassesTheEndAfterALoneLeadByte) {
  const std::string text = "a\x82";
  EXPECT_EQ(AnsiNext(text, 1), 2u);
  EXPECT_EQ(AnsiPrev(text, 2), 1u);
}

TEST(Cp932Test, UpperAsciiBytesFoldsEveryLowerCaseByte) {
  // The find rule: second bytes fold too, so ヂ becomes ア.
  EXPECT_EQ(UpperAsciiBytes("az{`@" + kDi + kHyou + kHalfA + "\xE0\x61"),
            "AZ{`@" + kKataA + kHyou + kHalfA + "\xE0\x41");
  EXPECT_EQ(UpperAsciiBytes(""), "");
}

struct EqualCase {
  std::string a;
  std::string b;
  bool exact;
  bool ignoring_case;
};

TEST(Cp932Test, EqualityWithAndWithoutCase) {
  const EqualCase cases[] = {
      {"abc", "abc", true, true},
      {"abc", "ABC", false, true},
      {"abc", "abcd", false, false},
      {"", "", true, true},
      // Only single-byte letters fold: ヂ and ア stay different.
      {kDi, kKataA, false, false},
      {"x" + kDi + "y", "X" + kDi + "Y", false, true},
      // A letter after a double-byte character is single-byte again.
      {kHyou + "a", kHyou + "A", false, true},
      {kA + "q", kA + "Q", false, true},
      {"\\", "|", false, false},
      {"[", "{", false, false},
      {kHalfA, "\xD1", false, false},
      {"a\x82", "A\x82", false, true},
  };
  for (const EqualCase& c : cases) {
    EXPECT_EQ(EqualExact(c.a, c.b), c.exact)
        << testing::PrintToString(c.a) << " " << testing::PrintToString(c.b);
    EXPECT_EQ(EqualIgnoringAsciiCase(c.a, c.b), c.ignoring_case)
        << testing::PrintToString(c.a) << " " << testing::PrintToString(c.b);
    EXPECT_EQ(EqualIgnoringAsciiCase(c.b, c.a), c.ignoring_case);
  }
}

struct CutCase {
  std::string text;
  std::size_t max_bytes;
  std::size_t kept;
};

TEST(Cp932Test, CutAtCharBoundaryNeverSplitsACharacter) {
  const std::string ascii15(15, 'x');
  const std::string ascii16(16, 'x');
  const CutCase cases[] = {
      // 17 bytes ending on a second byte: all kept.
      {ascii15 + kHyou + "tail", 17, 17},
      // The 17th byte is a lead byte: the cut keeps 16.
      {ascii16 + kHyou + "tail", 17, 16},
      // Double-byte only, second bytes in the lead range: 16 kept of 17.
      {kA + kA + kA + kA + kA + kA + kA + kA + kA, 17, 16},
      {"x" + kA + kA + kA + kA + kA + kA + kA + kA, 17, 17},
      // Cut at 16 with a character on bytes 15-16: 15 kept.
      {ascii15 + kLa, 16, 15},
      // A half-width katakana is one byte and may end a cut.
      {ascii15 + kHalfA + kHyou, 16, 16},
      {"abc", 10, 3},
      {"ab\x82", 10, 2},  // a lone lead byte at the end never counts
      {kHyou, 1, 0},
      {"abc", 0, 0},
  };
  for (const CutCase& c : cases) {
    std::string_view cut = CutAtCharBoundary(c.text, c.max_bytes);
    EXPECT_EQ(cut.size(), c.kept)
        << testing::PrintToString(c.text) << " " << c.max_bytes;
    EXPECT_EQ(cut, std::string_view(c.text).substr(0, c.kept));
    EXPECT_TRUE(EndsOnCharBoundary(cut));
  }
}

TEST(Cp932Test, EndsOnCharBoundary) {
  EXPECT_TRUE(EndsOnCharBoundary(""));
  EXPECT_TRUE(EndsOnCharBoundary("a" + kHyou));
  EXPECT_TRUE(EndsOnCharBoundary(kA + kLa));
  EXPECT_TRUE(EndsOnCharBoundary(kHalfA));
  EXPECT_FALSE(EndsOnCharBoundary("a\x82"));
  EXPECT_FALSE(EndsOnCharBoundary(kA + "\x88"));
  EXPECT_FALSE(EndsOnCharBoundary("\xFC"));
}

}  // namespace
}  // namespace vexlorm
