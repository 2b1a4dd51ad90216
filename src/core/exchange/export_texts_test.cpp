#include "exchange/export_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "platform/cp932_convert.h"

namespace vexlorm {
namespace {

// Code page 932 texts whose bytes look like what the formats escape or
// split at without being it, and some that are it.
const std::vector<std::string> kPieces = {
    "",
    "\x95\x5C\x83\x5C",          // 表ソ: a backslash as second byte
    "\x81\x7B\x81\x7E\x81\x40",  // ＋×, ideographic space: { ~ @ as second
    "\xB1\xDF",                  // half-width katakana
    "\x1A\x1C\x7F",  // controls the code page's tables give each other's code
    "a,\"b\"",
    "\t\r",
    "x:y{}#=~\\",
    "\x93\xFA\x96\x7B",  // 日本
};

// Every question of a set is handed on as its six texts, each what it
// decodes to alone, with the ASCII characters it holds.
TEST(ExportTextsTest, HandsOnEachTextAsItDecodesAloneWithItsAscii) {
  Document document;
  std::vector<std::vector<std::string>> expected;  // each item's texts
  std::vector<std::string> items;
  for (std::size_t a = 0; a < kPieces.size(); ++a) {
    for (std::size_t b = 0; b < kPieces.size(); ++b) {
      std::string item;
      for (int f = 0; f < kFieldCount; ++f) {
        if (f > 0) item += kFieldSeparator;
        item += kPieces[(a + f) % kPieces.size()] + "\x82\xA0" +
                kPieces[(b + 2 * f) % kPieces.size()];
      }
      items.push_back(item);
    }
  }
  document.List(3).InsertStrings(0, items);

  std::size_t seen = 0;
  const std::optional<ExportProblem> problem = ForEachQuestionInUtf8(
      document, [&](int genre, int question, const Utf8Texts& texts) {
        EXPECT_EQ(genre, 3);
        const ItemFields fields = SplitItem(items[question]);
        for (int f = 0; f < kFieldCount; ++f) {
          const std::string alone =
              Cp932ToUtf8ThroughIcu(fields.texts[f]).value();
          EXPECT_EQ(texts[f], alone) << question << " text " << f;
          for (int c = 0; c < 0x80; ++c) {
            EXPECT_EQ(texts.ascii[f].Has(static_cast<char>(c)),
                      alone.find(static_cast<char>(c)) != std::string::npos)
                << question << " text " << f << " character " << c;
          }
        }
        ++seen;
        return std::optional<ExportProblem>();
      });
  EXPECT_FALSE(problem);
  EXPECT_EQ(seen, items.size());
}

// The first question that cannot be handed on stops the walk, with what
// is wrong with it and where.
TEST(ExportTextsTest, StopsAtTheFirstQuestionItCannotHandOn) {
  const struct {
    const char* name;
    std::string item;
    ExportProblem::Kind kind;
    int field;
  } cases[] = {
      {"five texts", "Q\nA\nB\nC\nD", ExportProblem::Kind::kNotSixTexts, -1},
      {"seven texts", "Q\nA\nB\nC\nD\nE\nF", ExportProblem::Kind::kNotSixTexts,
       -1},
      {"seven texts, one not decoding", "Q\nA\nB\nC\n\xFF\nE\nF",
       ExportProblem::Kind::kNotSixTexts, -1},
      {"a byte without Unicode", "Q\nA\nB\nC\n\xFF\nE",
       ExportProblem::Kind::kTextNotUnicode, 4},
      {"a lead byte before the separator", "Q\x93\nA\nB\nC\nD\nE",
       ExportProblem::Kind::kTextNotUnicode, 0},
      {"a lead byte at the end", "Q\nA\nB\nC\nD\nE\x93",
       ExportProblem::Kind::kTextNotUnicode, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document document;
    document.List(1).InsertStrings(
        0, {"Q\nA\nB\nC\nD\nE", c.item, "q\na\nb\nc\nd\ne"});
    int handed_on = 0;
    const std::optional<ExportProblem> problem =
        ForEachQuestionInUtf8(document, [&](int, int, const Utf8Texts&) {
          ++handed_on;
          return std::optional<ExportProblem>();
        });
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, c.kind);
    EXPECT_EQ(problem->genre, 1);
    EXPECT_EQ(problem->question, 1);
    EXPECT_EQ(problem->field, c.field);
    EXPECT_EQ(handed_on, 1);
  }
}

// A byte above ASCII, as the continuation bytes of UTF-8 are, is never
// taken for the ASCII character of its low seven bits.
TEST(ExportTextsTest, ABytePastAsciiIsNoAsciiCharacter) {
  const AsciiSet colon(":");
  EXPECT_TRUE(colon.Has(':'));
  EXPECT_FALSE(colon.Has(static_cast<char>(0xBA)));       // 0x3A | 0x80
  EXPECT_FALSE(AsciiIn("\xE3\x81\xBA").HasAnyOf(colon));  // ぺ
  EXPECT_TRUE(AsciiIn("x:y").HasAnyOf(AsciiSet("#:")));
}

}  // namespace
}  // namespace vexlorm
