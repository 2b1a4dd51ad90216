// The reader of a question table (CSV or TSV) whose bytes are already code
// page 932. It applies the checks of the question text import to every
// record and stops at the first record that fails them.
//
// Records end at LF, CR LF or a CR alone (as old spreadsheet programs end
// their lines), and a last record without its line end is a record. A record
// whose every field is empty (an empty line, or only separators) is skipped.
// CSV fields follow RFC 4180: a field that begins with a double quote runs to
// the next double quote not doubled, and takes separators and line ends as
// text; a field that does not begin with one is taken as it stands, up to the
// next comma. TSV fields are split at tabs and never quoted.
//
// The first record that is not skipped is the header row when it holds a
// column name (exchange/table_columns.h: "genre", "question", "answer",
// "choice2" .. "choice5", "genre_name" in any case, and their Japanese
// names), and either every other field is empty or the names of the six
// texts are all there. Its columns may stand in any order, the genre and
// genre name columns may be missing, each of the six texts must be there
// once; a field that names no column makes an extra column, which is not
// read. Without a header row the columns are read in that order: seven
// fields per record, or six without the genre column.
//
// A genre cell holds the genre's number 1..8, or its name: as the set
// names it, else as an earlier record's genre name cell named it. The
// first genre name each genre is given is the table's name for it.
//
// With the formula guard on, a text field loses the one apostrophe the
// table writer puts in front of a text a spreadsheet would take for a
// formula (document/formula_guard.h) before it is checked.
#ifndef VEXLORM_EXCHANGE_TABLE_READER_H_
#define VEXLORM_EXCHANGE_TABLE_READER_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/formula_guard.h"
#include "document/question_item.h"
#include "exchange/exchange_formats.h"

namespace vexlorm {

// The column each field is read from, by the field's index in
// kTableColumnNames (exchange/exchange_formats.h): a column's index in the
// record from 0, or -1 for none (only the genre and the genre name may have
// none). Given to the reader, it is used in place of what the header row
// names or the order of a table without one; a header row is still known as
// one and not read as data.
using TableColumnMap = std::array<int, kTableColumnNames.size()>;

struct TableRow {
  int genre;         // 0..7; -1 when the table has no genre column
  std::string item;  // a QuestionItem

  bool operator==(const TableRow&) const = default;
};

struct TableError {
  const char* message;  // UTF-8, one of the messages below
  int line;             // the physical line the record begins on, from 1
  std::string text;     // that record, code page 932, for display
  std::string column;   // the column a message names, else empty
};

struct QuestionTable {
  // Whether the columns are known (a header row or a first record was
  // read), and whether they hold the genre.
  bool columns_known = false;
  bool has_genre_column = false;
  // The header's fields that name no column, in order, code page 932.
  std::vector<std::string> ignored_columns;
  // The table's columns: how many, the header's name of each (code page
  // 932; empty without a header row), and the column each field was read
  // from.
  int column_count = 0;
  std::vector<std::string> column_names;
  TableColumnMap field_columns{};
  // The table's name for each genre, code page 932; empty where it gave
  // none.
  std::array<std::string, kGenreCount> genre_names;
  // Every record before the first that failed (read whole: every record
  // that passed), in table order, and the line each begins on.
  std::vector<TableRow> rows;
  std::vector<int> row_lines;
  std::optional<TableError> error;
  // Read whole: every record that failed, in table order, and the lines of
  // the records whose line breaks were made spaces.
  std::vector<TableError> refused;
  std::vector<int> spaced_lines;
};

// kStopAtFirst: the first record that fails ends the table (`error`).
// kWhole: every record is read; those that fail go to `refused`, and a
// line break inside a text becomes a space (the record's line is noted),
// as a text cannot hold one. Only a header that does not hold together
// ends a table read whole.
enum class TableReadMode { kStopAtFirst, kWhole };

// The messages. Those of the question text import keep their words; the
// rest are the table's own.
inline constexpr char kTableQuestionLengthError[] = "問題文長エラー";
inline constexpr char kTableChoiceLengthError[] = "選択肢文長エラー";
inline constexpr char kTableGenreError[] = "ジャンル番号エラー";
inline constexpr char kTableGenreNameLengthError[] = "ジャンル名長エラー";
inline constexpr char kTableColumnCountError[] = "列の数が違います";
inline constexpr char kTableHeaderError[] = "見出し行の列がそろっていません";
inline constexpr char kTableLineBreakError[] = "文字列に改行があります";
inline constexpr char kTableNulError[] = "文字列にNUL文字があります";
inline constexpr char kTableInvalidCp932Error[] =
    "シフトJISとして読めない文字があります";
inline constexpr char kTableUnclosedQuoteError[] =
    "ファイルが途中で終わっています";
inline constexpr char kTableAfterQuoteError[] =
    "引用符の後に余分な文字があります";
// A field a given column map reads from no column, or from one the table
// does not have (the field is named in `column`).
inline constexpr char kTableUnmappedFieldError[] =
    "読む列が選ばれていない項目があります";
inline constexpr char kTableMappedColumnMissingError[] =
    "選ばれた列が表にありません";
// A separator after the last column (the column is named in `column`).
inline constexpr char kTableTrailingSeparatorError[] =
    "最後の列の後に余分な区切り文字があります";

// What the error box says: the message, with the column it names.
std::string TableErrorText(const TableError& error);

// `set_names`, when given, are the set's genre names a genre cell may use;
// `column_map`, when given, the columns the fields are read from.
QuestionTable ReadQuestionTable(
    std::string_view text, TableFormat format,
    FormulaGuard guard = FormulaGuard::kOn,
    const std::array<std::string, kGenreCount>* set_names = nullptr,
    TableReadMode mode = TableReadMode::kStopAtFirst,
    const TableColumnMap* column_map = nullptr);

// Turns CR LF and a CR alone into LF in place, as the reader takes them: a
// table so prepared is read without a copy.
void MakeLfLineEnds(std::string* text);

// A record whose fields were read elsewhere (a row of a sheet), code page
// 932, and the line it stands on.
struct TableRecord {
  std::vector<std::string> fields;
  int line = 0;
};

// The same checks over records already split into fields. A record shorter
// than the first one is taken with empty fields at its end, as a sheet
// leaves its empty cells out.
QuestionTable ReadQuestionRecords(
    std::vector<TableRecord> records,
    const std::array<std::string, kGenreCount>* set_names = nullptr,
    TableReadMode mode = TableReadMode::kStopAtFirst,
    const TableColumnMap* column_map = nullptr);

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_TABLE_READER_H_
