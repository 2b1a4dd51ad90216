#include "platform/cp932_convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vexlorm {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// Every double-byte code of the table: what decodes must encode again, to
// the same two bytes or, for a code that has a twin, to the twin the
// encoder prefers, which itself round-trips.
TEST(Cp932ConvertTest, WholeDoubleByteTableRoundTrips) {
  int mapped = 0, identical = 0, canonical = 0;
  std::vector<std::string> wrong;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      std::string code = Bytes({lead, trail});
      std::optional<std::string> utf8 = Cp932ToUtf8(code);
      if (!utf8) continue;
      ++mapped;
      std::optional<std::string> back = Utf8ToCp932(*utf8);
      if (!back || back->size() != 2) {
        wrong.push_back(code);
        continue;
      }
      if (*back == code) {
        ++identical;
        continue;
      }
      // The twin must stand for the same character and be its own round
      // trip.
      std::optional<std::string> twin_utf8 = Cp932ToUtf8(*back);
      std::optional<std::string> twin_back =
          twin_utf8 ? Utf8ToCp932(*twin_utf8) : std::nullopt;
      if (twin_utf8 != utf8 || twin_back != back) {
        wrong.push_back(code);
        continue;
      }
      ++canonical;
    }
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " codes do not round-trip";
  EXPECT_EQ(mapped, 9604);
  EXPECT_EQ(identical, 9206);
  EXPECT_EQ(canonical, 398);
}

struct KnownCode {
  std::string cp932;
  std::string utf8;
  std::string encoded;  // what the UTF-8 encodes to (the canonical twin)
};

class KnownCodeTest : public ::testing::TestWithParam<KnownCode> {};

TEST_P(KnownCodeTest, DecodesAndEncodes) {
  const KnownCode& c = GetParam();
  EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8);
  EXPECT_EQ(Utf8ToCp932(c.utf8), c.encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Cp932ConvertTest, KnownCodeTest,
    ::testing::Values(
        // 0x5C as a second byte is part of the character, not a backslash.
        KnownCode{Bytes({0x95, 0x5C}), "表", Bytes({0x95, 0x5C})},
        KnownCode{Bytes({0x83, 0x5C}), "ソ", Bytes({0x83, 0x5C})},
        KnownCode{Bytes({0x95, 0x5C, 0x5C, 0x83, 0x5C}), "表\\ソ",
                  Bytes({0x95, 0x5C, 0x5C, 0x83, 0x5C})},
        // The ASCII half stays ASCII: 0x5C and 0x7E are not yen and overline.
        KnownCode{"\\~", "\\~", "\\~"},
        KnownCode{std::string("a\0b", 3), std::string("a\0b", 3),
                  std::string("a\0b", 3)},
        // Half-width katakana are single bytes.
        KnownCode{Bytes({0xA1, 0xB1, 0xDF}), "｡ｱﾟ", Bytes({0xA1, 0xB1, 0xDF})},
        // NEC row 13.
        KnownCode{Bytes({0x87, 0x40}), "①", Bytes({0x87, 0x40})},
        KnownCode{Bytes({0x87, 0x82}), "№", Bytes({0x87, 0x82})},
        KnownCode{Bytes({0x87, 0x90}), "≒", Bytes({0x81, 0xE0})},
        // IBM extensions and their NEC-selected twins in rows 0xED/0xEE.
        KnownCode{Bytes({0xFA, 0x40}), "ⅰ", Bytes({0xFA, 0x40})},
        KnownCode{Bytes({0xEE, 0xEF}), "ⅰ", Bytes({0xFA, 0x40})},
        KnownCode{Bytes({0xED, 0x40}), "纊", Bytes({0xFA, 0x5C})},
        KnownCode{Bytes({0xFC, 0x4B}), "黑", Bytes({0xFC, 0x4B})},
        KnownCode{Bytes({0xFA, 0x4A}), "Ⅰ", Bytes({0x87, 0x54})},
        KnownCode{Bytes({0xFA, 0x54}), "￢", Bytes({0x81, 0xCA})}));

struct Refused {
  const char* name;
  std::string input;
  std::size_t offset;
};

class RefusedCp932Test : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedCp932Test, FailsAtTheBadByte) {
  const Refused& c = GetParam();
  ConversionError error;
  error.offset = 12345;
  EXPECT_EQ(Cp932ToUtf8(c.input, &error), std::nullopt);
  EXPECT_EQ(error.offset, c.offset);
}

INSTANTIATE_TEST_SUITE_P(
    Cp932ConvertTest, RefusedCp932Test,
    ::testing::Values(
        Refused{"Byte80", "ab" + Bytes({0x80}) + "c", 2},
        Refused{"ByteA0", "ab" + Bytes({0xA0}), 2},
        Refused{"ByteFD", Bytes({0xFD}), 0},
        Refused{"ByteFE", "x" + Bytes({0xFE}), 1},
        Refused{"ByteFF", "xy" + Bytes({0xFF}) + "z", 2},
        Refused{"LoneLeadAtEnd", "ab" + Bytes({0x82}), 2},
        Refused{"LeadBeforeControl", "a" + Bytes({0x81, 0x20}), 1},
        Refused{"UnmappedPair", Bytes({0x95, 0x5C, 0x85, 0x40}), 2}),
    [](const auto& info) { return std::string(info.param.name); });

class RefusedUtf8Test : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedUtf8Test, FailsAtTheBadCharacter) {
  const Refused& c = GetParam();
  ConversionError error;
  error.offset = 12345;
  EXPECT_EQ(Utf8ToCp932(c.input, &error), std::nullopt);
  EXPECT_EQ(error.offset, c.offset);
}

INSTANTIATE_TEST_SUITE_P(
    Cp932ConvertTest, RefusedUtf8Test,
    ::testing::Values(Refused{"Emoji", "問題😀", 6}, Refused{"Hangul", "a한", 1},
                      Refused{"YenSign", "¥100", 0},
                      Refused{"InvisibleJoiner", "ab\u200B", 2},
                      Refused{"TruncatedSequence", "あ\xE3\x81", 3},
                      Refused{"Overlong", "\xC0\xAF", 0},
                      Refused{"Surrogate", "x\xED\xA0\x80", 1},
                      Refused{"StrayContinuation", "ab\x80", 2},
                      // Among other three-byte characters, with eight bytes
                      // or more behind.
                      Refused{"OverlongOfThree", "あ\xE0\x81\xBFいうえ", 3},
                      Refused{"SurrogateAmongKana", "あ\xED\xA0\x80いうえ", 3},
                      Refused{"HangulAmongKana", "あい한うえお", 6},
                      // And as the text's last character.
                      Refused{"OverlongOfThreeAtTheEnd", "あい\xE0\x81\xBF", 6},
                      Refused{"SurrogateAtTheEnd", "あい\xED\xA0\x80", 6},
                      Refused{"CutBeforeKana", "あ\xE3\x81いうえお", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Every overlong form and every surrogate of three bytes, among other
// three-byte characters and as the last character.
TEST(Cp932ConvertTest, RefusesEveryThreeByteFormThatIsNotUtf8) {
  struct NotUtf8 {
    unsigned char lead, second_low, second_high;
  };
  for (const NotUtf8& kind : {NotUtf8{0xE0, 0x80, 0x9F},     // overlong
                              NotUtf8{0xED, 0xA0, 0xBF}}) {  // surrogate
    for (int second = kind.second_low; second <= kind.second_high; ++second) {
      for (int third = 0x80; third <= 0xBF; ++third) {
        const std::string bad = {static_cast<char>(kind.lead),
                                 static_cast<char>(second),
                                 static_cast<char>(third)};
        for (const std::string& text : {"あ" + bad + "いうえ", "あ" + bad}) {
          ConversionError error;
          ASSERT_EQ(Utf8ToCp932(text, &error), std::nullopt) << text;
          ASSERT_EQ(error.offset, 3u) << text;
        }
      }
    }
  }
}

TEST(Cp932ConvertTest, SingleBytesOutsideTheTableHaveNoForm) {
  for (int b : {0x80, 0xA0, 0xFD, 0xFE, 0xFF}) {
    EXPECT_EQ(Cp932ToUtf8(Bytes({b})), std::nullopt) << b;
  }
  // And every other single byte maps both ways.
  for (int b = 0; b <= 0xDF; ++b) {
    if (b == 0x80 || b == 0xA0 || (b >= 0x81 && b <= 0x9F)) continue;
    std::optional<std::string> utf8 = Cp932ToUtf8(Bytes({b}));
    ASSERT_TRUE(utf8) << b;
    EXPECT_EQ(Utf8ToCp932(*utf8), Bytes({b})) << b;
  }
}

TEST(Cp932ConvertTest, JisSpellingsTakeTheCodePageForm) {
  // Input methods type these; code page 932 stores the same JIS character
  // under another Unicode spelling.
  EXPECT_EQ(Utf8ToCp932("1〜9"), "1" + Bytes({0x81, 0x60}) + "9");
  EXPECT_EQ(Utf8ToCp932("−"), Bytes({0x81, 0x7C}));
  EXPECT_EQ(Utf8ToCp932("‖—"), Bytes({0x81, 0x61, 0x81, 0x5C}));
  EXPECT_EQ(Utf8ToCp932("¢£¬"), Bytes({0x81, 0x91, 0x81, 0x92, 0x81, 0xCA}));
}

TEST(Cp932ConvertTest, LongTextConvertsBothWays) {
  // Longer than any internal block, with a character split wherever a
  // block might end.
  std::string utf8;
  for (int i = 0; i < 20000; ++i) utf8 += i % 3 ? "表ｱx" : "①\\";
  std::optional<std::string> cp932 = Utf8ToCp932(utf8);
  ASSERT_TRUE(cp932);
  EXPECT_EQ(Cp932ToUtf8(*cp932), utf8);
  // A bad byte far in is found where it is.
  std::string bad = *cp932 + Bytes({0x80});
  ConversionError error;
  EXPECT_EQ(Cp932ToUtf8(bad, &error), std::nullopt);
  EXPECT_EQ(error.offset, cp932->size());
}

// A text of several megabytes converts whole, and a failure is reported
// where the first one is, wherever in the text it lies.
TEST(Cp932ConvertTest, LargeTextConvertsAndFailsWhereItShould) {
  std::string utf8;
  std::string cp932;
  // Three-byte, one-byte and two-byte forms.
  while (utf8.size() < (9u << 20)) {
    utf8 += "表ｱx\n¢";
    cp932 += Bytes({0x95, 0x5C, 0xB1, 'x', '\n', 0x81, 0x91});
  }
  EXPECT_EQ(Utf8ToCp932(utf8), cp932);

  const struct {
    const char* name;
    std::size_t at;        // where the bad bytes go in
    std::string inserted;  // before the character at `at`
  } cases[] = {
      {"no form, late", utf8.size() - 9, "\xF0\x9F\x98\x80"},  // U+1F600
      {"invalid byte, in the middle", utf8.size() / 2 - 8 * 7, "\xFF"},
      {"truncated character, a third of the way in", (9u << 20) / 3,
       "\xE8\x80"},
  };
  for (const auto& c : cases) {
    // Put in at a character's start.
    std::size_t at = c.at;
    while ((static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
    std::string bad = utf8;
    bad.insert(at, c.inserted);
    // A second bad character later must not be the one reported.
    bad.insert(bad.size() - 3, "\xFF");
    ConversionError error;
    EXPECT_EQ(Utf8ToCp932(bad, &error), std::nullopt) << c.name;
    EXPECT_EQ(error.offset, at) << c.name;
  }
}

TEST(Cp932ConvertTest, EmptyTextConverts) {
  EXPECT_EQ(Utf8ToCp932(""), "");
  EXPECT_EQ(Cp932ToUtf8(""), "");
  EXPECT_EQ(Cp932ToDisplay(""), "");
}

TEST(Cp932ConvertTest, DisplayReplacesBadBytesAndKeepsTheRest) {
  EXPECT_EQ(Cp932ToDisplay("a" + Bytes({0x80}) + "b" + Bytes({0x95, 0x5C})),
            "a\uFFFDb表");
  EXPECT_EQ(Cp932ToDisplay(Bytes({0xFF, 0xFF})), "\uFFFD\uFFFD");
  EXPECT_EQ(Cp932ToDisplay(Bytes({0x95, 0x5C, 0x82})), "表\uFFFD");
  // A lead byte before a control byte spoils only itself.
  EXPECT_EQ(Cp932ToDisplay(Bytes({0x81}) + "\nA"), "\uFFFD\nA");
}

struct Utf8Case {
  std::string bytes;
  bool valid;
};

TEST(Cp932ConvertTest, IsValidUtf8) {
  const Utf8Case cases[] = {
      {"", true},
      {"plain", true},
      {"日本語😀", true},
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xC0\x80", false},          // overlong NUL
      {"\xE0\x80\xAF", false},      // overlong '/'
      {"\xED\xA0\x80", false},      // surrogate
      {"\xE3\x81", false},          // cut short
      {"\x80", false},              // stray continuation byte
      {"\xFE", false},
      {Bytes({0x95, 0x5C}), false},  // code page 932 is not UTF-8
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace vexlorm

namespace vexlorm {
namespace {

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The table conversion gives what ICU gives for every character there is:
// the same bytes, or a refusal at the same offset. Each character stands
// between ASCII, so that the runs of ASCII around it are crossed too, and
// after and before a kana with bytes enough behind, so that it is also
// taken as the first and as the second of a pair of three-byte characters,
// and last, with no bytes behind.
TEST(Cp932ConvertTest, TableAgreesWithIcuForEveryCharacter) {
  int mismatches = 0;
  for (char32_t c = 0; c <= 0x10FFFF; c = c < 0x10000 ? c + 1 : c + 0x3F1) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string character = Utf8Of(c);
    for (const std::string& text :
         {"abcdefghi" + character + "jk",
          "\xE3\x81\x82" + character + "\xE3\x81\x82" + character + "jklmnop",
          "\xE3\x81\x82" + character}) {
      ConversionError table_error, icu_error;
      const std::optional<std::string> table = Utf8ToCp932(text, &table_error);
      const std::optional<std::string> icu =
          Utf8ToCp932ThroughIcu(text, &icu_error);
      const bool same =
          table == icu && (table || table_error.offset == icu_error.offset);
      if (!same && ++mismatches <= 5)
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace vexlorm
