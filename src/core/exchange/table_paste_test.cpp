/*
 * Pastes rows into a document whose genre 3 is current and holds two old questions, with the caret
 * on the second. One test checks the order, the caret and the modified flag after good rows; the
 * other checks that a bad row leaves everything as it was and is shown with its line. Both go
 * through a table of cases on the same document.
 */
#include "exchange/table_paste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "platform/cp932_convert.h"
#include "support/scripted_host.h"

namespace vexlorm {
namespace {

std::string Item(const std::string& question) {
  return question + "\nA\nB\nC\nD\nE";
}

class TablePasteTest : public ::testing::Test {
 protected:
  TablePasteTest() {
    doc_.List(2).InsertStrings(0, {Item("Old1"), Item("Old2")});
    doc_.SwitchGenre(2);
    doc_.SelectSingleItem(2, 1);
  }
  std::vector<std::string> Questions() const {
    // The last entry is the end-of-data marker, not a question.
    const ListTexts entries = doc_.List(2).Entries();
    return std::vector<std::string>(entries.begin(), entries.end() - 1);
  }
  Document doc_;
  ScriptedHost host_;
};

// The genre cell 7 in the second case must not move its row out of genre 3, and the formula in the
// CSV case must arrive as it stands.
TEST_F(TablePasteTest, RowsGoIntoTheCurrentGenreAtTheCaret) {
  const struct {
    const char* what;
    std::string rows;
    bool csv;
    std::vector<std::string> pasted;
  } cases[] = {
      {"rows between tabs, CR LF",
       "P1\tA\tB\tC\tD\tE\r\nP2\tA\tB\tC\tD\tE\r\n",
       false,
       {Item("P1"), Item("P2")}},
      {"with a header and a genre column the current genre overrides",
       "genre\tquestion\tanswer\tchoice2\tchoice3\tchoice4\tchoice5\n"
       "7\tP1\tA\tB\tC\tD\tE\n",
       false,
       {Item("P1")}},
      {"CSV, quoted, a formula as the sheet shows it",
       "\"P, 1\",=1+1,B,C,D,E\n",
       true,
       {"P, 1\n=1+1\nB\nC\nD\nE"}},
      {"Japanese",
       "日本一高い山は？\t富士山\t北岳\t奥穂高岳\t間ノ岳\t槍ヶ岳",
       false,
       {Utf8ToCp932("日本一高い山は？\n富士山\n北岳\n奥穂高岳\n間ノ岳\n槍ヶ岳")
            .value()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document& doc = doc_;
    // Earlier cases left their rows here. ResetContent takes the end-of-data marker away too, so
    // it is put back along with the old questions.
    doc.List(2).ResetContent();
    doc.List(2).InsertStrings(
        0, {Item("Old1"), Item("Old2"), std::string(kEndOfDataMarker)});
    doc.SelectSingleItem(2, 1);
    doc.SetModified(false);
    EXPECT_EQ(PasteQuestionRows(doc, host_, c.rows, c.csv),
              static_cast<int>(c.pasted.size()));
    std::vector<std::string> expected = {Item("Old1")};
    expected.insert(expected.end(), c.pasted.begin(), c.pasted.end());
    expected.push_back(Item("Old2"));
    EXPECT_EQ(Questions(), expected);
    // The caret stays on Old2: from 1 it moves to 3 after two rows, to 2 after one.
    EXPECT_EQ(doc.List(2).Caret(), 1 + static_cast<int>(c.pasted.size()));
    EXPECT_TRUE(doc.modified());
    EXPECT_TRUE(host_.messages.empty()) << host_.LastMessageText();
  }
}

// In the first two cases row 1 is well formed and row 2 fails, so an unchanged list shows that
// rows are not inserted one by one as they pass.
TEST_F(TablePasteTest, ARowThatFailsPastesNothingAndIsNamed) {
  const struct {
    const char* rows;
    const char* message;
  } cases[] = {
      {"P1\tA\tB\tC\tD\tE\nP2\tA\tB\tC\tD\t\n",
       "2行:選択肢文長エラー\nP2\tA\tB\tC\tD\t"},
      {"P1\tA\tB\tC\tD\tE\nP2\tA\tB\tC\tD\t☃\n",
       "2行:シフトJISに変換できない文字があります\nP2\tA\tB\tC\tD\t☃"},
      {"P1\tA\tB\n", "1行:列の数が違います\nP1\tA\tB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    host_.messages.clear();
    const std::vector<std::string> before = Questions();
    EXPECT_EQ(PasteQuestionRows(doc_, host_, c.rows, false), 0);
    EXPECT_EQ(Questions(), before);
    EXPECT_FALSE(doc_.modified());
    EXPECT_EQ(host_.LastMessageText(), c.message);
  }
}

}  // namespace
}  // namespace vexlorm
