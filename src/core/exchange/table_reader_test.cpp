/*
 * Runs short in-memory tables through ReadQuestionTable and compares the rows, the error and the
 * column facts it hands back with expected values. The broad behaviours are tables of cases walked
 * by one loop, with the case name put into the failure trace; narrower rules have tests of their
 * own. Tables are passed as code page 932 bytes: ASCII text goes in as it stands, Japanese text is
 * converted from UTF-8 first, while the expected messages stay UTF-8. An error is asserted to be
 * present before its fields are read, because it sits in an optional. The tests share no state and
 * can run in any order.
 */
#include "exchange/table_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "platform/cp932_convert.h"

namespace vexlorm {
namespace {

using namespace std::string_literals;

// Gives the six texts of an item joined by LF, in the order question, answer, choice2 to choice5.
// The five fixed texts differ from one another, so a column read into the wrong place changes the
// string: Item("Q") is "Q\nA\nB\nC\nD\nE".
std::string Item(const std::string& question) {
  return question + "\nA\nB\nC\nD\nE";
}

// A table that must be read without an error, and what must come out of it.
struct ReadCase {
  const char* name;
  TableFormat format;
  std::string text;
  // Expected to be false for an empty text as well, since no columns become known there.
  bool has_genre_column;
  // Genres here count from 0 while the table's cells count from 1, so a cell "8" is expected as 7;
  // -1 stands for a table without the genre column.
  std::vector<TableRow> rows;
};

// Covers the accepted forms: line ends, quoting, column order, skipped records and the longest
// texts allowed. The limits case sits exactly on the edge, with a question of 116 bytes and an
// answer of 28; the refusal cases below go one byte further.
TEST(TableReaderTest, ReadsWhatSpreadsheetsAndPeopleWrite) {
  const std::string header =
      "genre,question,answer,choice2,choice3,choice4,choice5";
  // In the quoted case the cell "a ""b"", c" must come out as a "b", c, with the doubled quotes
  // made single and the comma kept. In the TSV case the same characters are plain text, so the
  // quotes around Q stay in the item.
  const ReadCase cases[] = {
      {"header, CR LF, last line without its end",
       TableFormat::kCsv,
       header + "\r\n1,Q1,A,B,C,D,E\r\n8,Q2,A,B,C,D,E",
       true,
       {{0, Item("Q1")}, {7, Item("Q2")}}},
      {"every field quoted, quotes doubled, separators inside",
       TableFormat::kCsv,
       "\"genre\",\"question\",\"answer\",\"choice2\",\"choice3\",\"choice4\","
       "\"choice5\"\r\n\"2\",\"a \"\"b\"\", "
       "c\",\"A\",\"x\ty\",\"C\",\"D\",\"E\"",
       true,
       {{1, "a \"b\", c\nA\nx\ty\nC\nD\nE"}}},
      {"header in another order, any case, spaces around names",
       TableFormat::kCsv,
       " Answer ,choice2,CHOICE3,choice4,choice5,question,Genre\n"
       "A,B,C,D,E,Q,3\n",
       true,
       {{2, Item("Q")}}},
      {"header without the genre column",
       TableFormat::kCsv,
       "question,answer,choice2,choice3,choice4,choice5\nQ,A,B,C,D,E\n",
       false,
       {{-1, Item("Q")}}},
      {"no header, seven fields",
       TableFormat::kCsv,
       "4,Q,A,B,C,D,E\n",
       true,
       {{3, Item("Q")}}},
      {"no header, six fields",
       TableFormat::kTsv,
       "Q\tA\tB\tC\tD\tE\n",
       false,
       {{-1, Item("Q")}}},
      {"empty lines and empty records skipped",
       TableFormat::kCsv,
       "\r\n,,,,,,\n1,Q1,A,B,C,D,E\r\n\n\n1,Q2,A,B,C,D,E\n,,,,,,\n",
       true,
       {{0, Item("Q1")}, {0, Item("Q2")}}},
      {"CR alone ends a line, as old spreadsheets write",
       TableFormat::kTsv,
       "question\tanswer\tchoice2\tchoice3\tchoice4\tchoice5\r"
       "Q1\tA\tB\tC\tD\tE\r\rQ2\tA\tB\tC\tD\tE\r",
       false,
       {{-1, Item("Q1")}, {-1, Item("Q2")}}},
      {"TSV takes quotes and commas as text",
       TableFormat::kTsv,
       "genre\tquestion\tanswer\tchoice2\tchoice3\tchoice4\tchoice5\n"
       "5\t\"Q\",1\tA\tB\tC\tD\tE\n",
       true,
       {{4, "\"Q\",1\nA\nB\nC\nD\nE"}}},
      {"a quote inside an unquoted CSV field is text",
       TableFormat::kCsv,
       "1,5\" disk,A,B,C,D,E\n",
       true,
       {{0, "5\" disk\nA\nB\nC\nD\nE"}}},
      {"limits: 116 and 28 bytes, double-byte characters whole",
       TableFormat::kCsv,
       "1," + std::string(116, 'q') + "," + std::string(28, 'a') +
           ",\x82\xA0,C,D,E\n",
       true,
       {{0, std::string(116, 'q') + "\n" + std::string(28, 'a') +
                "\n\x82\xA0\nC\nD\nE"}}},
      {"nothing at all", TableFormat::kCsv, "", false, {}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The defaults apply: formula guard on, no set names, stop at the first failing record, no
    // column map.
    const QuestionTable table = ReadQuestionTable(c.text, c.format);
    // The message is only evaluated when the expectation fails, and then the optional holds an
    // error, so reading through it is sound.
    EXPECT_FALSE(table.error) << table.error->message;
    EXPECT_EQ(table.has_genre_column, c.has_genre_column);
    EXPECT_EQ(table.rows, c.rows);
  }
}

// A table that must be refused, with the place and wording of the refusal.
struct RefusalCase {
  const char* name;
  TableFormat format;
  std::string text;
  int line;
  const char* message;
  // The raw record with its quotes, not the parsed fields. It ends at the first line break even
  // inside quotes, so a record with "Q, a break and Q" is shown as 1,"Q only.
  std::string shown;        // the record as the message shows it
  std::size_t before;       // records read before it
  // Filled for trailing separators only; the other cases leave it out and so expect an empty
  // column.
  std::string column = {};  // the column the message names
};

TEST(TableReaderTest, RefusesABadRecordWithItsLine) {
  const std::string ok = "1,Q,A,B,C,D,E\n";
  // One byte over the limits of 116 for a question and 28 for a choice.
  const std::string q117(117, 'q'), c29(29, 'c');
  // Extra fields are told apart by whether they are all empty. "1,Q,A,B,C,D,,," has nine fields,
  // the last two empty, and is refused for trailing separators even though its choice5 is empty
  // too; "1,Q,A,B,C,D,E,,F" also has nine but ends in text, so its column count is wrong. Without
  // a header "Q,A,B,C,D,E," has seven fields, yet must not be taken for a table with a genre. The
  // million commas are shown cut to 256 bytes: 13 for the record and 243 commas.
  const RefusalCase cases[] = {
      {"question too long", TableFormat::kCsv,
       ok + "\n1," + q117 + ",A,B,C,D,E\n", 3, kTableQuestionLengthError,
       "1," + q117 + ",A,B,C,D,E", 1},
      {"empty question", TableFormat::kCsv, ok + "2,,A,B,C,D,E\n", 2,
       kTableQuestionLengthError, "2,,A,B,C,D,E", 1},
      {"choice too long", TableFormat::kTsv, "1\tQ\tA\tB\tC\tD\t" + c29 + "\n",
       1, kTableChoiceLengthError, "1\tQ\tA\tB\tC\tD\t" + c29, 0},
      {"empty answer", TableFormat::kCsv, ok + ok + "1,Q,,B,C,D,E", 3,
       kTableChoiceLengthError, "1,Q,,B,C,D,E", 2},
      {"genre 9", TableFormat::kCsv, ok + "9,Q,A,B,C,D,E\n", 2,
       kTableGenreError, "9,Q,A,B,C,D,E", 1},
      {"genre 0", TableFormat::kCsv, "0,Q,A,B,C,D,E\n", 1, kTableGenreError,
       "0,Q,A,B,C,D,E", 0},
      {"genre not a number", TableFormat::kCsv, "x,Q,A,B,C,D,E\n", 1,
       kTableGenreError, "x,Q,A,B,C,D,E", 0},
      {"genre 10", TableFormat::kCsv, "10,Q,A,B,C,D,E\n", 1, kTableGenreError,
       "10,Q,A,B,C,D,E", 0},
      {"a field missing", TableFormat::kCsv, ok + "1,Q,A,B,C,D\n", 2,
       kTableColumnCountError, "1,Q,A,B,C,D", 1},
      {"a field too many", TableFormat::kCsv, ok + "1,Q,A,B,C,D,E,F\n", 2,
       kTableColumnCountError, "1,Q,A,B,C,D,E,F", 1},
      {"five fields without a header", TableFormat::kCsv, "Q,A,B,C,D\n", 1,
       kTableColumnCountError, "Q,A,B,C,D", 0},
      {"header names a column twice", TableFormat::kCsv,
       "question,answer,answer,choice3,choice4,choice5\n", 1, kTableHeaderError,
       "question,answer,answer,choice3,choice4,choice5", 0},
      {"header lacks a choice", TableFormat::kCsv,
       "genre,question,answer,choice2,choice3,choice4\n", 1, kTableHeaderError,
       "genre,question,answer,choice2,choice3,choice4", 0},
      {"line break inside a quoted field, counted for the next record",
       TableFormat::kCsv, "1,\"Q\nQ\",A,B,C,D,E\n1,Q,A,B,C,D,E\n" + ok, 1,
       kTableLineBreakError, "1,\"Q", 0},
      {"NUL in a text", TableFormat::kCsv, ok + "1,Q,A\0,B,C,D,E\n"s, 2,
       kTableNulError, "1,Q,A\0,B,C,D,E"s, 1},
      {"bytes that are no Shift-JIS", TableFormat::kCsv,
       ok + "1,Q,A,\x82\x20,C,D,E\n", 2, kTableInvalidCp932Error,
       "1,Q,A,\x82\x20,C,D,E", 1},
      {"0xFF", TableFormat::kTsv, "1\tQ\tA\tB\tC\tD\t\xFF\n", 1,
       kTableInvalidCp932Error, "1\tQ\tA\tB\tC\tD\t\xFF", 0},
      {"quote not closed", TableFormat::kCsv, ok + ok + "1,\"Q,A,B,C,D,E\n", 3,
       kTableUnclosedQuoteError, "1,\"Q,A,B,C,D,E", 2},
      {"text after a closing quote", TableFormat::kCsv,
       ok + "1,\"Q\"x,A,B,C,D,E\n" + ok, 2, kTableAfterQuoteError,
       "1,\"Q\"x,A,B,C,D,E", 1},
      {"a CR alone inside quotes is a line break", TableFormat::kCsv,
       "1,\"Q\rQ\",A,B,C,D,E\n", 1, kTableLineBreakError, "1,\"Q", 0},
      {"lines counted at CR alone", TableFormat::kCsv, ok + "\r9,Q,A,B,C,D,E\r",
       3, kTableGenreError, "9,Q,A,B,C,D,E", 1},
      {"a comma after the last column", TableFormat::kCsv,
       ok + "1,Q,A,B,C,D,E,\r\n", 2, kTableTrailingSeparatorError,
       "1,Q,A,B,C,D,E,", 1, "choice5"},
      {"commas after the last column, its own text empty", TableFormat::kCsv,
       "1,Q,A,B,C,D,,,\n", 1, kTableTrailingSeparatorError, "1,Q,A,B,C,D,,,", 0,
       "choice5"},
      {"a comma after six texts without a header", TableFormat::kCsv,
       "Q,A,B,C,D,E,\n", 1, kTableTrailingSeparatorError, "Q,A,B,C,D,E,", 0,
       "choice5"},
      {"a tab after the header's last column, named as the header names it",
       TableFormat::kTsv,
       "question\tanswer\tchoice2\tchoice3\tchoice4\tchoice5\tgenre\t\n", 1,
       kTableTrailingSeparatorError,
       "question\tanswer\tchoice2\tchoice3\tchoice4\tchoice5\tgenre\t", 0,
       "genre"},
      {"a field after the last column is a field too many", TableFormat::kCsv,
       ok + "1,Q,A,B,C,D,E,,F\n", 2, kTableColumnCountError, "1,Q,A,B,C,D,E,,F",
       1},
      {"a million commas after the last column", TableFormat::kCsv,
       "1,Q,A,B,C,D,E" + std::string(1 << 20, ','), 1,
       kTableTrailingSeparatorError, "1,Q,A,B,C,D,E" + std::string(243, ','), 0,
       "choice5"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QuestionTable table = ReadQuestionTable(c.text, c.format);
    // A failed ASSERT leaves the whole test, so the cases after it do not run; it has to come
    // before the lines that read through the optional.
    ASSERT_TRUE(table.error);
    // Compares the characters; a plain equality would compare the two pointers.
    EXPECT_STREQ(table.error->message, c.message);
    EXPECT_EQ(table.error->line, c.line);
    EXPECT_EQ(table.error->text, c.shown);
    // Records that passed before the failing one stay in the result.
    EXPECT_EQ(table.rows.size(), c.before);
    EXPECT_EQ(table.error->column, c.column);
  }
}

// Checks the text built for display: with a column the message quotes its name, and with an empty
// column it is the plain message.
TEST(TableReaderTest, TheTrailingSeparatorsMessageNamesItsColumn) {
  const QuestionTable table = ReadQuestionTable(
      "genre,question,answer,choice2,choice3,choice4,choice5,\n",
      TableFormat::kCsv);
  ASSERT_TRUE(table.error);
  EXPECT_EQ(TableErrorText(*table.error),
            "「choice5」列の後に余分な区切り文字があります");
  EXPECT_EQ(TableErrorText({kTableGenreError, 1, "", ""}), kTableGenreError);
}

// Converts a UTF-8 literal to the bytes the reader expects. The result is unwrapped without a
// check, so pass only characters code page 932 has.
std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

// Headers as people write them: Japanese names, any order, extra columns.
TEST(TableReaderTest, HeadersPeopleWrite) {
  const struct {
    const char* name;
    std::string text;  // UTF-8, read as code page 932
    // Written in UTF-8 and converted before the comparison, since the reader reports the names in
    // code page 932.
    std::vector<std::string> ignored;
    std::vector<TableRow> rows;
  } cases[] = {
      {"Japanese names in another order, a note column",
       "問題文,備考,正解,誤答1,誤答2,誤答3,誤答4,ジャンル\n"
       "Q,メモ,A,B,C,D,E,2\n",
       {"備考"},
       {{1, Item("Q")}}},
      {"選択肢 with full-width digits and spaces around",
       " 問題 ,　正解　,選択肢２,選択肢3,選択肢４,選択肢5\nQ,A,B,C,D,E\n",
       {},
       {{-1, Item("Q")}}},
      {"an empty column at the end of every row, header too",
       "genre,question,answer,choice2,choice3,choice4,choice5,\n"
       "3,Q,A,B,C,D,E,\n",
       {},
       {{2, Item("Q")}}},
      {"the texts' names among unknown ones make the header",
       "No.,question,answer,choice2,choice3,choice4,choice5,source\n"
       "12,Q,A,B,C,D,E,book\n",
       {"No.", "source"},
       {{-1, Item("Q")}}},
      {"a genre by name, the set's or an earlier record's",
       "ジャンル,問題,正解,選択肢2,選択肢3,選択肢4,選択肢5,ジャンル名\n"
       "7,Q1,A,B,C,D,E,理科\n理科,Q2,A,B,C,D,E,\n歴史,Q3,A,B,C,D,E,\n"
       " 5 ,Q4,A,B,C,D,E,\n",
       {},
       {{6, Item("Q1")}, {6, Item("Q2")}, {1, Item("Q3")}, {4, Item("Q4")}}},
  };
  std::array<std::string, kGenreCount> set_names;
  // Fills all the names before one is replaced, so the set handed to the reader has a name for
  // each genre.
  for (int g = 0; g < kGenreCount; ++g) set_names[g] = DefaultGenreName(g);
  // Index 1 is genre 2, so the cell 歴史 of the third record must give 1. The cell 理科 of the second
  // must give 6, the genre whose name cell the first record filled.
  set_names[1] = Sjis("歴史");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QuestionTable table = ReadQuestionTable(
        Sjis(c.text), TableFormat::kCsv, FormulaGuard::kOn, &set_names);
    ASSERT_FALSE(table.error)
        << table.error->message << " " << table.error->line;
    std::vector<std::string> ignored;
    for (const std::string& name : c.ignored) ignored.push_back(Sjis(name));
    EXPECT_EQ(table.ignored_columns, ignored);
    EXPECT_EQ(table.rows, c.rows);
  }
}

// An empty column at the end of the header alone is the header's own
// trailing separator; on data rows alone, theirs.
TEST(TableReaderTest, AnEmptyLastColumnMustBeOnEveryRow) {
  // The header has seven names, so one more comma makes an eighth, empty column. It is accepted
  // when header and rows agree on it, as an earlier case shows, and refused when they do not.
  const std::string header =
      "genre,question,answer,choice2,choice3,choice4,choice5";
  const QuestionTable header_only = ReadQuestionTable(
      header + ",\n1,Q,A,B,C,D,E,\n2,Q,A,B,C,D,E\n", TableFormat::kCsv);
  ASSERT_TRUE(header_only.error);
  EXPECT_EQ(header_only.error->line, 1);
  EXPECT_EQ(TableErrorText(*header_only.error),
            "「choice5」列の後に余分な区切り文字があります");
  // The first row ended in a comma like the header, so it had already passed.
  EXPECT_EQ(header_only.rows.size(), 1u);
  const QuestionTable rows_only =
      ReadQuestionTable(header + "\n1,Q,A,B,C,D,E,\n", TableFormat::kCsv);
  ASSERT_TRUE(rows_only.error);
  EXPECT_EQ(rows_only.error->line, 2);
  // Named as the header names it.
  const QuestionTable japanese = ReadQuestionTable(
      Sjis("問題,正解,誤答1,誤答2,誤答3,誤答4\nQ,A,B,C,D,E,\n"),
      TableFormat::kCsv);
  ASSERT_TRUE(japanese.error);
  EXPECT_EQ(TableErrorText(*japanese.error),
            "「誤答4」列の後に余分な区切り文字があります");
}

TEST(TableReaderTest, GenreNamesTheTableGives) {
  // Genre 2 is named twice and keeps "Two"; genre 4 has an empty name cell and stays unnamed; the
  // apostrophe before =One is taken off.
  const QuestionTable table = ReadQuestionTable(
      "genre,question,answer,choice2,choice3,choice4,choice5,genre_name\n"
      "2,Q1,A,B,C,D,E,Two\n2,Q2,A,B,C,D,E,Other\n4,Q3,A,B,C,D,E,\n"
      "1,Q4,A,B,C,D,E,'=One\n",
      TableFormat::kCsv);
  ASSERT_FALSE(table.error);
  // The first name each genre is given; the guard comes off it too.
  EXPECT_EQ(table.genre_names, (std::array<std::string, kGenreCount>{
                                   "=One", "Two", "", "", "", "", "", ""}));
  // A name too long for a genre, and one no genre has.
  const QuestionTable refused = ReadQuestionTable(
      "genre,question,answer,choice2,choice3,choice4,choice5,genre_name\n"
      "2,Q1,A,B,C,D,E,Two\n2,Q2,A,B,C,D,E," +
          std::string(17, 'n') + "\n",
      TableFormat::kCsv);
  ASSERT_TRUE(refused.error);
  EXPECT_STREQ(refused.error->message, kTableGenreNameLengthError);
  EXPECT_EQ(refused.error->line, 3);
  const QuestionTable unknown = ReadQuestionTable(
      "genre,question,answer,choice2,choice3,choice4,choice5\n"
      "Three,Q1,A,B,C,D,E\n",
      TableFormat::kCsv);
  // No set names are passed and no earlier record names a genre, so the word "Three" has nothing
  // to match.
  ASSERT_TRUE(unknown.error);
  EXPECT_STREQ(unknown.error->message, kTableGenreError);
}

TEST(TableReaderTest, ARecordOverTwoLinesIsNamedByItsFirst) {
  // After a header and an empty line, the record begins on line 3.
  const QuestionTable table = ReadQuestionTable(
      "genre,question,answer,choice2,choice3,choice4,choice5\n\n"
      "1,Q,A,B,C,D,\"E\nF\"\n",
      TableFormat::kCsv);
  ASSERT_TRUE(table.error);
  EXPECT_EQ(table.error->line, 3);
  EXPECT_STREQ(table.error->message, kTableLineBreakError);
}

// The record is refused because its last field is far longer than a choice may be, which is what
// makes the reader keep its text for display.
TEST(TableReaderTest, ShowsAtMost256BytesOfARecordInWholeCharacters) {
  std::string text = "1,Q,A,B,C,D,";
  while (text.size() < 255) text += "x";
  text += "\x82\xA0\x82\xA0";  // the first one straddles byte 256
  const QuestionTable table = ReadQuestionTable(text, TableFormat::kCsv);
  ASSERT_TRUE(table.error);
  // The x's fill 255 bytes, and the next character needs bytes 256 and 257. Cutting at 256 would
  // leave half a character, so the shown text ends at 255.
  EXPECT_EQ(table.error->text, text.substr(0, 255));
}

// The columns an author chose override what the header names; a text read
// from no column, or from one the table lacks, refuses the table.
TEST(TableReaderTest, ReadsTheColumnsTheAuthorChose) {
  const std::string header =
      "genre,question,answer,choice2,choice3,choice4,choice5\n";
  // A table read with a given column map. The map's entries run genre, question, answer, choice2
  // to choice5, genre name, and hold column indexes from 0 or -1.
  struct MapCase {
    const char* name;
    std::string text;
    TableColumnMap map;
    std::vector<TableRow> rows;
    std::string error;  // TableErrorText, line 1; empty when read
  };
  // In the swapped case the question comes from column 2, which holds Q1, and the answer from
  // column 1, which holds A. In the note case seven fields would by default start with a genre,
  // and "note" is none; the map's -1 keeps it from being read as one. Seven columns have indexes 0
  // to 6, so choice5 at 7 is just past the end.
  const MapCase cases[] = {
      {"question and answer swapped",
       header + "1,A,Q1,B,C,D,E\n",
       {0, 2, 1, 3, 4, 5, 6, -1},
       {{0, Item("Q1")}},
       ""},
      {"no header, a note column first, genre from none",
       "note,Q1,A,B,C,D,E\n",
       {-1, 1, 2, 3, 4, 5, 6, -1},
       {{-1, Item("Q1")}},
       ""},
      {"genre name from the note column",
       header + "2,Q1,A,B,C,D,E\n",
       {0, 1, 2, 3, 4, 5, 6, 1},
       {{1, Item("Q1")}},
       ""},
      {"answer from no column",
       header + "1,Q1,A,B,C,D,E\n",
       {0, 1, -1, 3, 4, 5, 6, -1},
       {},
       "「正解」を読む列が選ばれていません"},
      {"choice5 past the last column",
       header + "1,Q1,A,B,C,D,E\n",
       {0, 1, 2, 3, 4, 5, 7, -1},
       {},
       "「選択肢5」に選ばれた列が表にありません"},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Read whole, yet a map that cannot be followed must still set the table's error and leave no
    // rows.
    const QuestionTable table =
        ReadQuestionTable(c.text, TableFormat::kCsv, FormulaGuard::kOn, nullptr,
                          TableReadMode::kWhole, &c.map);
    EXPECT_EQ(table.rows, c.rows);
    // The map is reported back unchanged, also when the table is refused because of it.
    EXPECT_EQ(table.field_columns, c.map);
    if (c.error.empty()) {
      EXPECT_FALSE(table.error);
    } else {
      ASSERT_TRUE(table.error);
      EXPECT_EQ(table.error->line, 1);
      EXPECT_EQ(TableErrorText(*table.error), c.error);
    }
  }
  // Without a map the reader tells the columns it found, for a choice.
  const QuestionTable found = ReadQuestionTable(
      "question,answer,choice2,choice3,choice4,choice5,memo\nQ,A,B,C,D,E,x\n",
      TableFormat::kCsv);
  EXPECT_EQ(found.column_count, 7);
  EXPECT_EQ(found.column_names.back(), "memo");
  // The question is found in column 0 and choice5 in column 5; genre and genre name, which this
  // header lacks, are -1, and memo in column 6 belongs to no field.
  EXPECT_EQ(found.field_columns, (TableColumnMap{-1, 0, 1, 2, 3, 4, 5, -1}));
}

}  // namespace
}  // namespace vexlorm
