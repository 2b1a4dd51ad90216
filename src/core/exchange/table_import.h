// Import of a question table (CSV or TSV, as a spreadsheet saves it, or a
// sheet of an Excel workbook) into the set. Records without a genre column, and
// those for the current genre, go into the current genre at the caret; those
// for another genre are appended at that genre's end. Questions keep the
// table's order.
#ifndef VEXLORM_EXCHANGE_TABLE_IMPORT_H_
#define VEXLORM_EXCHANGE_TABLE_IMPORT_H_

#include <optional>
#include <string>

#include "document/formula_guard.h"
#include "exchange/exchange_formats.h"
#include "exchange/table_reader.h"
#include "question_text/question_text_decoding.h"

namespace vexlorm {

class Document;
class Host;

struct TableImportOptions {
  // nullopt: from the file name (".tsv" is TSV, ".xlsx" a workbook, every
  // other name CSV).
  std::optional<TableFormat> format;
  // The workbook's sheet to read, UTF-8; empty for the first.
  std::string sheet_name;
  // Every record read, and only those that pass their checks imported; the
  // count's box lists those refused (see TableReadMode::kWhole).
  bool fine_rows_only = false;
  // Whether a failure's box tells how many questions before it stayed in
  // the set; the command-line tool keeps none of them.
  bool tell_what_stayed = true;
  // How the bytes are read, as for a question text file: UTF-8 with or
  // without the byte-order mark, or code page 932.
  TextEncoding encoding = TextEncoding::kAuto;
  // A table without a genre column is then left unread (kNoGenreColumn):
  // the caller has no genre to put it in.
  bool genre_column_required = false;
  // kOff: the cells are taken as they stand, apostrophes and all.
  FormulaGuard formula_guard = FormulaGuard::kOn;
  // The columns the fields are read from, chosen by the author; nullopt:
  // as the header row names them, or in the order of a table without one.
  std::optional<TableColumnMap> column_map;
};

enum class TableImportStatus {
  kCancelled,      // the dialog was cancelled
  kImported,       // every record went in; the count was shown
  kFailed,         // shown; the records before the failure went in
  kNoGenreColumn,  // nothing shown, nothing changed
};

struct TableImportResult {
  TableImportStatus status;
  int count;  // questions inserted
};

// A table file read, not yet imported.
struct TableFileRead {
  QuestionTable table;
  TextReading reading = TextReading::kCp932;
  // Set when the file was not read as a table: the message (UTF-8), and
  // the line and its text (UTF-8) when one is to blame; the decoding's own
  // error when `decoded` is false.
  std::string problem;
  int problem_line = 0;
  std::string problem_text;
  bool decoded = true;
  TextDecodeError decode_error;
};

// Reads and checks the table as the import does (its format, encoding,
// sheet and formula guard from `options`), without changing anything or
// showing anything.
TableFileRead ReadQuestionTableFile(
    const std::string& path, const TableImportOptions& options,
    const std::array<std::string, kGenreCount>& set_names, TableReadMode mode);

// The box for a read's problem, as the import shows it.
void ShowTableFileProblem(Host& host, const TableFileRead& read,
                          const std::string& path);

// The open dialogs' filter for tables.
inline constexpr char kTableFilterDescription[] = "表(*.csv;*.tsv;*.xlsx)";
inline constexpr char kTableFilterPattern[] = "*.csv;*.tsv;*.xlsx";

// CM_IMPORT for a table: the open dialog ("インポート", filter
// "表(*.csv;*.tsv;*.xlsx)"), then ImportQuestionTableFile. `import_path` is the
// dialog's path, kept by the caller for the run.
TableImportResult ImportQuestionTable(Document& document, Host& host,
                                      std::string& import_path,
                                      const TableImportOptions& options = {});

// The import of a chosen file, as the question text import does it: the
// busy convention ("%sを読み込んでいます..."), the file read whole (at most
// kQuestionTextSizeLimit bytes) and decoded, the records read and inserted,
// then the count ("%d問読み込みました", "（UTF-8）" behind it for a file read
// as UTF-8) or the first failure with its line. The entry that was under
// the caret is the only selected one afterwards; the document is marked
// modified when a question went in, also after a failure.
TableImportResult ImportQuestionTableFile(
    Document& document, Host& host, const std::string& path,
    const TableImportOptions& options = {});

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_TABLE_IMPORT_H_
