/*
 * Tests the proof sheet both as an HTML page and as the items laid out for printing. The fixture
 * keeps its texts in UTF-8 as the expected values and stores their code page 932 form in the
 * document, so finding a text again also checks its decoding. Regular expressions pull cells,
 * headings and byte counts back out of the page. The cells read from the page then serve as the
 * expected value for the printed items, which ties the two outputs together.
 */
#include "proof/proof_sheet.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include "document/document.h"
#include "platform/cp932_convert.h"
#include "proof/proof_sheet_items.h"

namespace vexlorm {
namespace {

// value() throws when a text has no code page 932 form, so a mistyped literal fails the test
// instead of storing something else.
std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // The search goes on one byte after each hit, so overlapping matches count too: "aa" is found
  // twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1))
    ++count;
  return count;
}

std::string Unescaped(std::string text) {
  // "&amp;" has to come last. Replaced first, it would turn "&amp;lt;" into "&lt;" and then into
  // "<", while the text meant is "&lt;".
  const std::pair<const char*, const char*> references[] = {{"&lt;", "<"},
                                                            {"&gt;", ">"},
                                                            {"&quot;", "\""},
                                                            {"&#39;", "'"},
                                                            {"&amp;", "&"}};
  for (const auto& [reference, character] : references) {
    for (std::size_t at = text.find(reference); at != std::string::npos;
         at = text.find(reference, at + 1))
      text.replace(at, std::string(reference).size(), character);
  }
  return text;
}

// One text cell of the page as read back: its class and its text.
struct Cell {
  std::string kind;  // "text", "answer" or "choice"
  std::string text;  // UTF-8, unescaped
  bool operator==(const Cell&) const = default;
};

std::vector<Cell> TextCells(const std::string& page) {
  // The text group stops at the first "<", so a cell holding an unescaped one does not match and
  // is missing from the result, which makes the comparison fail.
  static const std::regex cell(
      "<td class=\"(text|answer|choice)\"[^>]*>(<b>)?([^<]*)(</b>)?</td>");
  std::vector<Cell> cells;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), cell);
       it != std::sregex_iterator(); ++it) {
    const bool bold = (*it)[2].matched && (*it)[4].matched;
    // Both tags must be there for an answer and not both for the other kinds. As an EXPECT it can
    // stand in a function that returns a value, where an ASSERT would not compile.
    EXPECT_EQ(bold, (*it)[1] == "answer") << (*it)[0];
    cells.push_back({(*it)[1], Unescaped((*it)[3])});
  }
  return cells;
}

class ProofSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    names_ = document_.GenreNames();
    // The one genre name that differs from the default, with characters that HTML must escape.
    names_[2] = Sjis("歴史<&>");
    document_.SetGenreNames(names_);
    items_[0] = {{"1+1<2?", "\"yes\"", "no & never", "<b>", "a'b", "e"},
                 {"問題２", "答え", "b", "c", "d", "e"}};
    items_[2] = {{"ｶﾞｲﾄﾞ", "x", "y", "z", "w", "v"}};
    // Lengths on both sides of the flagging threshold: 105 against 104 bytes for a question (limit
    // 116), 26 against 25 for a choice (limit 28), and 28 for a text exactly at its limit.
    items_[7] = {{std::string(105, 'q'), std::string(26, 'a'),
                  std::string(25, 'b'), "c", "d", std::string(28, 'e')},
                 {std::string(104, 'q'), "a", "b", "c", "d", "e"}};
    for (int g = 0; g < kGenreCount; ++g) {
      std::vector<std::string> entries;
      for (const auto& texts : items_[g]) {
        std::string entry;
        // A line feed goes before every text but the first. An empty entry stands for "first", so
        // the first text of a question must not be empty.
        for (const std::string& text : texts)
          entry += (entry.empty() ? "" : "\n") + Sjis(text);
        entries.push_back(entry);
      }
      document_.List(g).InsertStrings(0, entries);
    }
  }

  Document document_;
  std::array<std::string, kGenreCount> names_;
  std::array<std::vector<std::array<std::string, 6>>, kGenreCount> items_;
};

TEST_F(ProofSheetTest, ReadsBackEveryTextOnceInOrder) {
  const std::string page =
      ProofSheetHtml(document_, "spring & <autumn>.KZX", "2024-03-05");
  std::vector<Cell> expected;
  for (int g = 0; g < kGenreCount; ++g) {
    for (const auto& texts : items_[g]) {
      expected.push_back({"text", texts[0]});
      expected.push_back({"answer", texts[1]});
      for (int c = 2; c < 6; ++c) expected.push_back({"choice", texts[c]});
    }
  }
  EXPECT_EQ(TextCells(page), expected);
  // Nothing of a text stands unescaped; the distinct texts each once.
  for (const std::string& raw :
       {"1+1<2?", "\"yes\"", "no & never", "a'b", "歴史<&>"})
    EXPECT_EQ(Occurrences(page, raw), 0u) << raw;
  // "<b>" is looked for only in its escaped form, because the page itself uses that tag around the
  // answers.
  for (const std::string& escaped :
       {"1+1&lt;2?", "&quot;yes&quot;", "no &amp; never", "&lt;b&gt;",
        "a&#39;b", "問題２", "答え", "ｶﾞｲﾄﾞ"})
    EXPECT_EQ(Occurrences(page, escaped), 1u) << escaped;
  // One mark for each of the five questions: two in the first genre, one in the third, two in the
  // eighth.
  EXPECT_EQ(Occurrences(page, "○"), 5u);
  EXPECT_EQ(Occurrences(page, "<script"), 0u);
}

TEST_F(ProofSheetTest, HeadsThePageAndEachGenre) {
  const std::string page =
      ProofSheetHtml(document_, "spring & <autumn>.KZX", "2024-03-05");
  // rfind from position 0 can match only at the very start, so this asks whether the page begins
  // with the doctype.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("<h1>spring &amp; &lt;autumn&gt;.KZX</h1>\n"
                      "<p class=\"date\">2024-03-05　総問題数 5問</p>"),
            std::string::npos);
  std::vector<std::string> headings;
  static const std::regex heading("<h2>([^<]*)</h2>");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), heading);
       it != std::sregex_iterator(); ++it)
    headings.push_back((*it)[1]);
  // The headings are compared as they stand in the page, so the third is still escaped here. The
  // parentheses around the vector keep the macro from splitting it at its commas.
  EXPECT_EQ(
      headings,
      (std::vector<std::string>{
          "ジャンル1 ジャンル1（2問）", "ジャンル2 ジャンル2（0問）",
          "ジャンル3 歴史&lt;&amp;&gt;（1問）", "ジャンル4 ジャンル4（0問）",
          "ジャンル5 ジャンル5（0問）", "ジャンル6 ジャンル6（0問）",
          "ジャンル7 ジャンル7（0問）", "ジャンル8 ジャンル8（2問）"}));
  EXPECT_NE(page.find("<td class=\"number\">問2</td>"), std::string::npos);
}

TEST_F(ProofSheetTest, FlagsTextsNearTheirLimit) {
  const std::string page = ProofSheetHtml(document_, "x.KZX", "2024-03-05");
  std::vector<std::string> flags;
  // The "+" passes over cells with no byte count, so only flagged texts are collected.
  static const std::regex flag("<td class=\"bytes\">([^<]+)</td>");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), flag);
       it != std::sregex_iterator(); ++it)
    flags.push_back((*it)[1]);
  // 105 of 116 and 26 of 28 on; 104 and 25 not.
  EXPECT_EQ(flags, (std::vector<std::string>{"105/116バイト", "26/28バイト",
                                             "28/28バイト"}));
}

// The items the printed pages are laid out from hold what the page holds:
// the same texts in order (unescaped), headings and byte counts.
TEST_F(ProofSheetTest, PrintedItemsHoldTheSheetsTexts) {
  const ProofSheetItems items =
      MakeProofSheetItems(document_, "x.KZX", "2024-03-05");
  EXPECT_EQ(items.title, "x.KZX");
  EXPECT_EQ(items.subtitle, "2024-03-05　総問題数 5問");
  EXPECT_EQ(items.question_count, 5);
  // An ASSERT, since the lines below index into the genres and must not run on a shorter list.
  ASSERT_EQ(items.genres.size(), 8u);
  EXPECT_EQ(items.genres[2].heading, "ジャンル3 歴史<&>（1問）");
  EXPECT_EQ(items.genres[3].heading, "ジャンル4 ジャンル4（0問）");
  std::vector<Cell> cells;
  std::vector<std::string> notes;
  for (const ProofSheetGenre& genre : items.genres) {
    for (const ProofSheetQuestion& q : genre.questions) {
      for (int f = 0; f < kFieldCount; ++f) {
        cells.push_back({f == 0   ? "text"
                         : f == 1 ? "answer"
                                  : "choice",
                         q.texts[f]});
        if (!q.byte_notes[f].empty()) notes.push_back(q.byte_notes[f]);
      }
    }
  }
  EXPECT_EQ(cells, TextCells(ProofSheetHtml(document_, "x.KZX", "2024-03-05")));
  EXPECT_EQ(notes, (std::vector<std::string>{"105/116バイト", "26/28バイト",
                                             "28/28バイト"}));
  // Numbers start again in each genre: the set's fifth question is the second of its genre.
  EXPECT_EQ(items.genres[7].questions[1].number, 2);
}

TEST_F(ProofSheetTest, ShowsBytesWithoutACharacterAndControlsAsReplacements) {
  Document document;
  // The literal is split because "\x01B" would be read as the single byte 0x1B. The lead byte 0x81
  // stands right before a line feed, which must still end the text and not be taken as its second
  // byte.
  document.List(0).InsertStrings(0, {"A\x01"
                                     "B\x81\na\x80\nb\nc\nd\ne"});
  const std::string page = ProofSheetHtml(document, "x.KZX", "2024-03-05");
  EXPECT_TRUE(IsValidUtf8(page));
  EXPECT_NE(page.find(">A\xEF\xBF\xBD"
                      "B\xEF\xBF\xBD</td>"),
            std::string::npos);
  EXPECT_NE(page.find("<b>a\xEF\xBF\xBD</b>"), std::string::npos);
}

TEST(ProofSheetNamesTest, FileNameAndDate) {
  Document document;
  EXPECT_EQ(ProofSheetFileName(document), "無題");
  document.source_path = "/sets/spring.KZX";
  EXPECT_EQ(ProofSheetFileName(document), "spring.KZX");
  // Months count from 0, so 2 is March. mktime reads the fields as local time and -1 lets it work
  // out daylight saving; noon keeps an hour's shift from changing the date.
  std::tm noon{};
  noon.tm_year = 2024 - 1900;
  noon.tm_mon = 2;
  noon.tm_mday = 5;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  EXPECT_EQ(LocalDateText(std::mktime(&noon)), "2024-03-05");
}

}  // namespace
}  // namespace vexlorm
