/*
 * Runs question-table imports through a scripted host, from the open dialog to the changed lists
 * and the boxes shown. A fixture fills the genres with old questions; its helper writes the
 * table's bytes to a temporary file, sets the current genre and caret, queues the file as the
 * dialog's answer and runs the import. The tests then compare lists, caret, modified flag and
 * recorded messages. Document and host last for a whole test, so a later import sees what the
 * earlier ones left, and some checks clear the messages or the modified flag first.
 */
#include "exchange/table_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "platform/cp932_convert.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"
#include "support/workbook_parts.h"

namespace vexlorm {
namespace {

// An entry as a list holds it: the question and its five choices joined by LF. A table row
// N1,A,B,C,D,E therefore has to arrive as Item("N1").
std::string Item(const std::string& question) {
  return question + "\nA\nB\nC\nD\nE";
}
// Lists hold code page 932, so expected Japanese texts are converted before they are compared.
// value() throws when the conversion fails, so a text passed here must be convertible.
std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

class TableImportTest : public ::testing::Test {
 protected:
  TableImportTest() {
    // List indexes count from 0, the names and the table's genre cells from 1: List(4) holds Old5
    // and belongs to genre cell 5.
    for (int g = 0; g < kGenreCount; ++g)
      doc_.List(g).InsertStrings(0, {Item("Old" + std::to_string(g + 1))});
    // With two entries in genre 1, rows put in at caret 1 land between Old1 and Old1b, which tells
    // them from appended rows.
    doc_.List(0).InsertStrings(1, {Item("Old1b")});
  }

  // Imports `bytes` as the file `name` with genre `genre` current and its
  // caret on `caret`.
  TableImportResult Import(const std::string& name, const std::string& bytes,
                           int genre, int caret,
                           const TableImportOptions& options = {}) {
    // The file has to exist before the import runs, since the dialog's answer is only its path.
    PutFile(dir_.File(name), bytes);
    doc_.SwitchGenre(genre);
    doc_.SelectSingleItem(genre, caret);
    host_.file_dialog_answers.push_back(dir_.File(name));
    return ImportQuestionTable(doc_, host_, import_path_, options);
  }
  std::vector<std::string> Questions(int genre) const {
    const auto& entries = doc_.List(genre).Entries();
    // An ASSERT cannot be used in a function that returns a value, so a missing marker is reported
    // here and the last entry is dropped all the same.
    EXPECT_EQ(entries.back(), kEndOfDataMarker);
    return std::vector<std::string>(entries.begin(), entries.end() - 1);
  }

  TempDirectory dir_;
  ScriptedHost host_;
  Document doc_;
  std::string import_path_;
};

// The rows alternate between genres 3 and 1, so each list also shows that table order holds for
// rows that are not neighbours in the file.
TEST_F(TableImportTest, PutsRowsAtTheCaretOrAtTheirGenresEnd) {
  const TableImportResult result =
      Import("set.csv",
             "genre,question,answer,choice2,choice3,choice4,choice5\r\n"
             "3,N1,A,B,C,D,E\r\n1,N2,A,B,C,D,E\r\n3,N3,A,B,C,D,E\r\n1,N4,A,B,C,"
             "D,E\r\n",
             0, 1);
  EXPECT_EQ(result.status, TableImportStatus::kImported);
  EXPECT_EQ(result.count, 4);
  // Genre 1 is current, its caret on Old1b: its rows go in before it, in
  // table order; genre 3's are appended.
  EXPECT_EQ(Questions(0),
            (std::vector<std::string>{Item("Old1"), Item("N2"), Item("N4"),
                                      Item("Old1b")}));
  EXPECT_EQ(Questions(2),
            (std::vector<std::string>{Item("Old3"), Item("N1"), Item("N3")}));
  EXPECT_EQ(Questions(1), std::vector<std::string>{Item("Old2")});
  // Two rows went in at index 1, in front of Old1b, so Old1b moves from 1 to 3 and the selection
  // and caret follow it. The rows for genre 3 do not shift it.
  EXPECT_EQ(doc_.List(0).SelectedIndices(), std::vector<int>{3});
  EXPECT_EQ(doc_.List(0).Caret(), 3);
  EXPECT_TRUE(doc_.modified());
  EXPECT_EQ(
      host_.busy_texts,
      std::vector<std::string>{dir_.File("set.csv") + "を読み込んでいます..."});
  // The busy state entered for the read must have ended again when the import returns.
  EXPECT_EQ(host_.busy_depth, 0);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].title, "インポート");
  EXPECT_EQ(host_.messages[0].text, "4問読み込みました");
  EXPECT_EQ(host_.messages[0].icon, MessageIcon::kInformation);

  const FileDialogRequest& asked = host_.file_dialogs.at(0);
  EXPECT_EQ(asked.title, "インポート");
  EXPECT_EQ(asked.kind, FileDialogRequest::Kind::kOpen);
  ASSERT_EQ(asked.filters.size(), 1u);
  EXPECT_EQ(asked.filters[0].first, "表(*.csv;*.tsv;*.xlsx)");
  EXPECT_EQ(import_path_, dir_.File("set.csv"));
}

// A first record of six fields is read as a question and five choices without a genre. Genre index
// 4 is current with its caret on 0, so Q1 and Q2 go in before Old5, which moves to 2.
TEST_F(TableImportTest, WithoutAGenreColumnEverythingGoesToTheCaret) {
  const TableImportResult result =
      Import("rows.tsv", "Q1\tA\tB\tC\tD\tE\nQ2\tA\tB\tC\tD\tE\n", 4, 0);
  EXPECT_EQ(result.status, TableImportStatus::kImported);
  EXPECT_EQ(Questions(4),
            (std::vector<std::string>{Item("Q1"), Item("Q2"), Item("Old5")}));
  EXPECT_EQ(doc_.List(4).SelectedIndices(), std::vector<int>{2});

  // Where a genre column is required, such a table is left unread.
  const std::vector<std::string> before = Questions(4);
  // The first import left a message and the modified flag behind; both are reset so that the
  // checks below speak for the refused import alone.
  host_.messages.clear();
  doc_.SetModified(false);
  TableImportOptions required;
  required.genre_column_required = true;
  EXPECT_EQ(Import("rows.tsv", "Q1\tA\tB\tC\tD\tE\n", 4, 0, required).status,
            TableImportStatus::kNoGenreColumn);
  EXPECT_EQ(Questions(4), before);
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_FALSE(doc_.modified());
  // No header is needed to meet the requirement: seven filled fields are taken as the genre and
  // six texts.
  EXPECT_EQ(Import("cols.csv", "1,Q,A,B,C,D,E\n", 4, 0, required).status,
            TableImportStatus::kImported);
}

TEST_F(TableImportTest, AFailureKeepsTheRowsBeforeItAndNamesItsLine) {
  const TableImportResult result =
      Import("bad.csv",
             "2,N1,A,B,C,D,E\n1,N2,A,B,C,D,E\n\n1,N3,A,B,C,D," +
                 std::string(29, 'e') + "\n1,N4,A,B,C,D,E\n",
             0, 0);
  EXPECT_EQ(result.status, TableImportStatus::kFailed);
  // The count covers both genres: N1 was appended to genre 2 and N2 went in at the caret of genre
  // 1.
  EXPECT_EQ(result.count, 2);
  EXPECT_EQ(Questions(0), (std::vector<std::string>{Item("N2"), Item("Old1"),
                                                    Item("Old1b")}));
  EXPECT_EQ(Questions(1), (std::vector<std::string>{Item("Old2"), Item("N1")}));
  EXPECT_TRUE(doc_.modified());
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].title, "エラー");
  EXPECT_EQ(host_.messages[0].text,
            "4行:選択肢文長エラー（この行の前までの2問は読み込みました）\n"
            "1,N3,A,B,C,D," +
                std::string(29, 'e'));
  EXPECT_EQ(host_.busy_depth, 0);

  // A failure in the first record changes nothing.
  doc_.SetModified(false);
  host_.messages.clear();
  // Four fields match neither six texts nor a genre and six texts, so the record is refused. No
  // row came before it, and the message then has no note about rows kept.
  EXPECT_EQ(Import("bad.csv", "1,Q,A,B\n", 0, 0).status,
            TableImportStatus::kFailed);
  EXPECT_FALSE(doc_.modified());
  EXPECT_EQ(host_.LastMessageText(), "1行:列の数が違います\n1,Q,A,B");
}

TEST_F(TableImportTest, OnlyTheFineRowsWhenAskedWithTheRefusedListed) {
  TableImportOptions fine;
  fine.fine_rows_only = true;
  const TableImportResult result =
      Import("mixed.csv",
             "genre,question,answer,choice2,choice3,choice4,choice5\n"
             "1,N1,A,B,C,D,E\n1,N2,A,B,C,D,\n1,\"N3\nline\",A,B,C,D,E\n"
             "9,N4,A,B,C,D,E\n1,N5,A,B,C,D,E\n",
             0, 0, fine);
  EXPECT_EQ(result.status, TableImportStatus::kImported);
  EXPECT_EQ(result.count, 3);
  EXPECT_EQ(Questions(0),
            (std::vector<std::string>{Item("N1"), Item("N3 line"), Item("N5"),
                                      Item("Old1"), Item("Old1b")}));
  // N3 is imported with its line break turned into a space, and is listed by the line its record
  // starts on, 4.
  EXPECT_EQ(host_.LastMessageText(),
            "3問読み込みました\n\n読み込まなかった行（2行）:\n"
            "3行: 選択肢文長エラー\n6行: ジャンル番号エラー\n\n"
            "改行を空白にした行: 4");
}

TEST_F(TableImportTest, ReadsUtf8WithOrWithoutTheMarkAndShiftJis) {
  const std::string utf8 =
      "7,日本一高い山は？,富士山,北岳,奥穂高岳,間ノ岳,槍ヶ岳\n";
  const std::string item =
      Sjis("日本一高い山は？\n富士山\n北岳\n奥穂高岳\n間ノ岳\n槍ヶ岳");
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"UTF-8 with the mark", "\xEF\xBB\xBF" + utf8,
       "1問読み込みました（UTF-8）"},
      {"UTF-8 without it", utf8, "1問読み込みました（UTF-8）"},
      {"Shift-JIS", Sjis(utf8), "1問読み込みました"},
  };
  // The row names genre 7, which is also the current one, so it goes in at caret 1. On the first
  // pass that is the end-of-data marker, just behind Old7.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_.messages.clear();
    Import("jp.csv", c.bytes, 6, 1);
    EXPECT_EQ(host_.LastMessageText(), c.message);
    EXPECT_EQ(Questions(6).back(), item);
  }

  // A character Shift-JIS does not have, as the question text import says.
  host_.messages.clear();
  EXPECT_EQ(Import("x.csv", "1,Q,A,B,C,D,E\n1,Q,A,B,C,D,☃\n", 0, 0).status,
            TableImportStatus::kFailed);
  EXPECT_EQ(host_.LastMessageText(),
            "2行:シフトJISに変換できない文字があります\n1,Q,A,B,C,D,☃");
}

TEST_F(TableImportTest, TheFormatComesFromTheNameUnlessGiven) {
  // Split at tabs this row has seven fields, with the comma inside the question; split at the
  // comma it has two.
  const std::string tsv = "1\tQ,1\tA\tB\tC\tD\tE\n";
  EXPECT_EQ(Import("a.TSV", tsv, 0, 0).status, TableImportStatus::kImported);
  EXPECT_EQ(Questions(0).front(), "Q,1\nA\nB\nC\nD\nE");
  // The same bytes taken for CSV have too many fields.
  EXPECT_EQ(Import("a.csv", tsv, 0, 0).status, TableImportStatus::kFailed);
  TableImportOptions tsv_forced;
  tsv_forced.format = TableFormat::kTsv;
  // A format given in the options wins over the .csv name.
  EXPECT_EQ(Import("a.csv", tsv, 0, 0, tsv_forced).status,
            TableImportStatus::kImported);
}

TEST_F(TableImportTest, AFileThatCannotBeReadIsRefused) {
  // The path is queued by hand because the Import helper would create the file.
  host_.file_dialog_answers.push_back(dir_.File("none.csv"));
  EXPECT_EQ(ImportQuestionTable(doc_, host_, import_path_).status,
            TableImportStatus::kFailed);
  EXPECT_EQ(host_.LastMessageText(),
            "ファイルが開けません\nファイル名:" + dir_.File("none.csv"));
  // The first call used up the only queued answer, so this dialog counts as cancelled.
  EXPECT_EQ(ImportQuestionTable(doc_, host_, import_path_).status,
            TableImportStatus::kCancelled);
  // The cancelled dialog proposed the file chosen before.
  EXPECT_EQ(host_.file_dialogs.back().path, dir_.File("none.csv"));
  EXPECT_EQ(Questions(0),
            (std::vector<std::string>{Item("Old1"), Item("Old1b")}));
  EXPECT_FALSE(doc_.modified());
}

TEST_F(TableImportTest, ASheetIsReadAsATableOfItsRows) {
  // The genre as a number cell; a header with the texts in another order;
  // an empty row between; the row's last cell left empty is an empty text.
  const std::string header =
      InlineRow(1, {"question", "genre", "answer", "choice2", "choice3",
                    "choice4", "choice5"});
  // Row 2 is spelled out so that its genre and choices are number cells, while row 4 holds its
  // genre as text. Both forms must name a genre: 3 appends to genre 3, 1 goes to the caret.
  const std::string rows =
      header +
      "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>二の二倍は？</t></is>"
      "</c><c r=\"B2\"><v>3</v></c><c r=\"C2\"><v>4</v></c>"
      "<c r=\"D2\"><v>5</v></c><c r=\"E2\"><v>6</v></c>"
      "<c r=\"F2\"><v>7</v></c><c r=\"G2\"><v>8</v></c></row>" +
      InlineRow(4, {"N2", "1", "A", "B", "C", "D", "E"});
  EXPECT_EQ(Import("book.xlsx", OneSheetWorkbook(rows), 0, 0).status,
            TableImportStatus::kImported);
  EXPECT_EQ(Questions(2).back(), Sjis("二の二倍は？\n4\n5\n6\n7\n8"));
  EXPECT_EQ(Questions(0).front(), Item("N2"));
  EXPECT_EQ(host_.LastMessageText(), "2問読み込みました");

  const struct {
    const char* what;
    std::string rows;
    const char* message;
  } failures[] = {
      {"an empty last cell",
       header + InlineRow(3, {"Q", "1", "A", "B", "C", "D", ""}),
       "3行:選択肢文長エラー\nQ\t1\tA\tB\tC\tD\t"},
      {"a cell past the header",
       header + InlineRow(2, {"Q", "1", "A", "B", "C", "D", "E", "F"}),
       "2行:列の数が違います\nQ\t1\tA\tB\tC\tD\tE\tF"},
      {"a character Shift-JIS lacks",
       header + InlineRow(5, {"Q", "1", "A", "B", "C", "D", "☃"}),
       "5行:シフトJISに変換できない文字があります\nQ\t1\tA\tB\tC\tD\t☃"},
  };
  for (const auto& c : failures) {
    SCOPED_TRACE(c.what);
    host_.messages.clear();
    EXPECT_EQ(Import("bad.xlsx", OneSheetWorkbook(c.rows), 0, 0).status,
              TableImportStatus::kFailed);
    EXPECT_EQ(host_.LastMessageText(), c.message);
  }

  // A file that is not a workbook is refused by name, changing nothing.
  doc_.SetModified(false);
  const std::vector<std::string> before = Questions(0);
  // The name alone makes this a workbook; its content is not tried as CSV.
  EXPECT_EQ(Import("text.xlsx", "genre,question\n", 0, 0).status,
            TableImportStatus::kFailed);
  EXPECT_EQ(host_.LastMessageText(),
            "Excelブック(.xlsx)として読めません\nファイル名:" +
                dir_.File("text.xlsx"));
  EXPECT_EQ(Questions(0), before);
  EXPECT_FALSE(doc_.modified());

  // The sheet asked for, and one that is not there.
  TableImportOptions second;
  second.sheet_name = "Second";
  // The two sheets differ only in their question, F or S, so the first entry afterwards shows
  // which one was read.
  const std::string two = TwoSheetWorkbook(
      SheetPart(InlineRow(1, {"F", "A", "B", "C", "D", "E"})), "",
      SheetPart(InlineRow(1, {"S", "A", "B", "C", "D", "E"})));
  EXPECT_EQ(Import("two.xlsx", two, 0, 0, second).status,
            TableImportStatus::kImported);
  EXPECT_EQ(Questions(0).front(), "S\nA\nB\nC\nD\nE");
  second.sheet_name = "Third";
  EXPECT_EQ(Import("two.xlsx", two, 0, 0, second).status,
            TableImportStatus::kFailed);
  EXPECT_EQ(host_.LastMessageText(),
            "シート「Third」がありません\nファイル名:" + dir_.File("two.xlsx"));
}

}  // namespace
}  // namespace vexlorm
