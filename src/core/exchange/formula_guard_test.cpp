// A table this program writes carries no cell a spreadsheet would run, and
// reads back to the texts it was written from.
#include "document/formula_guard.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "document/copied_text.h"
#include "document/document.h"
#include "document/question_item.h"
#include "exchange/question_export.h"
#include "exchange/table_import.h"
#include "exchange/table_reader.h"
#include "platform/cp932_convert.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

struct CellCase {
  const char* text;     // a text of the set (ASCII: the same in every code)
  const char* guarded;  // the cell the tables write for it
};

// Each first character that is guarded, the apostrophe cases, and texts
// that only hold such characters further in.
constexpr CellCase kCells[] = {
    {"=HYPERLINK(\"http://x\",\"y\")", "'=HYPERLINK(\"http://x\",\"y\")"},
    {"+1", "'+1"},
    {"-1", "'-1"},
    {"@SUM(A1)", "'@SUM(A1)"},
    {"\tcmd", "'\tcmd"},
    {"'", "''"},
    {"'text", "''text"},
    {"''", "'''"},
    {"'=1", "''=1"},
    {"1+1=2", "1+1=2"},
    {"a-b", "a-b"},
    {"x", "x"},
};

Document SetOf(const std::array<std::string, kFieldCount>& texts) {
  Document document;
  document.List(0).InsertStrings(0, {JoinItem(texts)});
  return document;
}

// The one record of the table written from `texts`, without its line end.
std::string RecordOf(const std::string& table) {
  const std::size_t start = table.find("\r\n") + 2;
  return table.substr(start, table.find("\r\n", start) - start);
}

TEST(FormulaGuardTest, GuardsEachFormulaStartAndTakesOnlyItsOwnMarkAway) {
  for (const CellCase& c : kCells) {
    SCOPED_TRACE(c.text);
    std::string cell;
    AppendGuardedCell(c.text, &cell);
    EXPECT_EQ(cell, c.guarded);
    EXPECT_EQ(WithoutFormulaGuard(cell), c.text);
  }
  // A CR is guarded too; cells a spreadsheet holds with an apostrophe of
  // their own that guards nothing stay as they are.
  EXPECT_TRUE(NeedsFormulaGuard("\rx"));
  EXPECT_FALSE(NeedsFormulaGuard(""));
  EXPECT_EQ(WithoutFormulaGuard("'abc"), "'abc");
  EXPECT_EQ(WithoutFormulaGuard("'"), "'");
  EXPECT_EQ(WithoutFormulaGuard(""), "");
}

TEST(FormulaGuardTest, TablesWriteGuardedCellsAndReadBackEveryText) {
  for (const CellCase& c : kCells) {
    SCOPED_TRACE(c.text);
    const std::array<std::string, kFieldCount> texts = {c.text, "A", c.text,
                                                        "C",    "D", c.text};
    const Document document = SetOf(texts);
    const std::string item = JoinItem(texts);
    for (const TableFormat format : {TableFormat::kCsv, TableFormat::kTsv}) {
      const bool csv = format == TableFormat::kCsv;
      SCOPED_TRACE(csv ? "CSV" : "TSV");
      if (!csv && std::string_view(c.text).find('\t') != std::string::npos)
        continue;  // TSV refuses it
      const ExportFormat export_format =
          csv ? ExportFormat::kCsv : ExportFormat::kTsv;
      // CSV quotes what holds a quote or a tab, guard included.
      std::string shown = c.guarded;
      if (csv && shown.find_first_of("\"\t") != std::string::npos) {
        std::string quoted = "\"";
        for (char ch : shown) {
          if (ch == '"') quoted += '"';
          quoted += ch;
        }
        shown = quoted + "\"";
      }
      const std::string sep = csv ? "," : "\t";
      std::string table;
      ASSERT_FALSE(RenderExport(document, export_format, &table));
      EXPECT_EQ(RecordOf(table), "1" + sep + shown + sep + "A" + sep + shown +
                                     sep + "C" + sep + "D" + sep + shown + sep +
                                     "ジャンル1");
      QuestionTable back = ReadQuestionTable(table.substr(3), format);
      ASSERT_FALSE(back.error) << back.error->message;
      ASSERT_EQ(back.rows.size(), 1u);
      EXPECT_EQ(back.rows[0].item, item);

      // Raw cells are written as they stand and read back as written.
      ASSERT_FALSE(
          RenderExport(document, export_format, &table, FormulaGuard::kOff));
      back = ReadQuestionTable(table.substr(3), format, FormulaGuard::kOff);
      ASSERT_FALSE(back.error) << back.error->message;
      ASSERT_EQ(back.rows.size(), 1u);
      EXPECT_EQ(back.rows[0].item, item);
    }
  }
}

TEST(FormulaGuardTest, TheGuardDoesNotCountAgainstATextsLimit) {
  // 116 bytes is the most a question holds; with its guard the cell has 117.
  const std::string question = "-" + std::string(115, 'q');
  const std::string table = "1,'" + question + ",'-" + std::string(27, 'a') +
                            ",B,C,D,''" + std::string(27, 'e') + "\n";
  const QuestionTable back = ReadQuestionTable(table, TableFormat::kCsv);
  ASSERT_FALSE(back.error) << back.error->message;
  ASSERT_EQ(back.rows.size(), 1u);
  EXPECT_EQ(back.rows[0].item, question + "\n-" + std::string(27, 'a') +
                                   "\nB\nC\nD\n'" + std::string(27, 'e'));
  // Raw, the same cells are over their limits.
  EXPECT_STREQ(ReadQuestionTable(table, TableFormat::kCsv, FormulaGuard::kOff)
                   .error->message,
               kTableQuestionLengthError);
}

TEST(FormulaGuardTest, TheImportOfAFileStripsUnlessToldNotTo) {
  TempDirectory dir;
  PutFile(dir.File("t.csv"), "1,'=A1,''B,C,D,E,'-F\n");
  for (const FormulaGuard guard : {FormulaGuard::kOn, FormulaGuard::kOff}) {
    Document document;
    ScriptedHost host;
    TableImportOptions options;
    options.formula_guard = guard;
    ASSERT_EQ(
        ImportQuestionTableFile(document, host, dir.File("t.csv"), options)
            .status,
        TableImportStatus::kImported)
        << host.LastMessageText();
    EXPECT_EQ(document.List(0).Text(0), guard == FormulaGuard::kOn
                                            ? "=A1\n'B\nC\nD\nE\n-F"
                                            : "'=A1\n''B\nC\nD\nE\n'-F");
  }
}

TEST(FormulaGuardTest, CopiedTextGuardsItsCellsToo) {
  ListBox list;
  list.InsertStrings(0, {"=1+1\n-2\n@x\n'y\nok\n+3", kEndOfDataMarker});
  EXPECT_EQ(QuestionsAsPlainText(list, {0}), "'=1+1\t'-2\t'@x\t''y\tok\t'+3\n");
}

}  // namespace
}  // namespace vexlorm
