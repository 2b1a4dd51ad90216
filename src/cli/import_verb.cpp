// vexlorm-cli import FILE SOURCE.KZX [--genre N] [-o OUT.KZX]
// [--format csv|tsv|xlsx|qt] [--sheet NAME] [--encoding auto|cp932|utf-8]
// [--no-formula-guard]: the editor's import with the caret on the marker of
// genre N (or genre 1), then Save (or Save As with -o). A table (.csv,
// .tsv, .xlsx, or --format csv|tsv|xlsx; a workbook's first sheet or the
// sheet NAME) puts each record
// into the genre its genre column names, so --genre is needed only for a
// table without one; a question text file (any other name, or --format qt)
// always goes into genre N. --encoding forces how the file's bytes are
// read; --no-formula-guard takes a table's cells as they stand, without
// taking away the apostrophe that guards a formula-like text.
#include <filesystem>
#include <optional>
#include <system_error>

#include "cli_args.h"
#include "console_host.h"
#include "document/document.h"
#include "exchange/table_import.h"
#include "own_input.h"
#include "question_text/text_import.h"
#include "source/source_file.h"
#include "verbs.h"

namespace vexlorm {

int ImportVerb(const Words& words) {
  std::optional<CliArgs> args = ParseCliArgs(
      words, {"--genre", "-o", "--encoding", "--format", "--sheet"}, 2,
      {"--no-formula-guard"});
  if (!args) return kExitUsage;
  const std::string encoding_name = args->Option("--encoding").value_or("auto");
  TextEncoding encoding = TextEncoding::kAuto;
  if (encoding_name == "cp932") {
    encoding = TextEncoding::kCp932;
  } else if (encoding_name == "utf-8") {
    encoding = TextEncoding::kUtf8;
  } else if (encoding_name != "auto") {
    PrintError("文字コード (--encoding auto|cp932|utf-8) を指定してください");
    return kExitUsage;
  }
  const std::string& text_file = args->positional[0];
  // nullopt: a question text file.
  std::optional<TableFormat> table_format = TableFormatOfPath(text_file);
  if (const std::optional<std::string> name = args->Option("--format")) {
    if (*name == "csv") {
      table_format = TableFormat::kCsv;
    } else if (*name == "tsv") {
      table_format = TableFormat::kTsv;
    } else if (*name == "xlsx") {
      table_format = TableFormat::kXlsx;
    } else if (*name == "qt") {
      table_format = std::nullopt;
    } else {
      PrintError("形式 (--format csv|tsv|xlsx|qt) を指定してください");
      return kExitUsage;
    }
  }
  const std::optional<std::string> genre_text = args->Option("--genre");
  const bool genre_valid = genre_text && genre_text->size() == 1 &&
                           (*genre_text)[0] >= '1' && (*genre_text)[0] <= '8';
  if ((genre_text || !table_format) && !genre_valid) {
    PrintError("ジャンル (--genre 1～8) を指定してください");
    return kExitUsage;
  }
  const int genre = genre_valid ? (*genre_text)[0] - '1' : 0;
  const std::string& source = args->positional[1];
  const std::string out = args->Option("-o").value_or(source);

  ConsoleHost host;
  // The source file is the output unless -o says otherwise; the imported
  // file is only read.
  if (RefuseOwnInput(host, text_file, out)) return kExitFailure;
  Document document;
  // A source file that does not exist yet starts a new set, as the editor's
  // File > New then Save As would; one that exists must load.
  std::error_code no_error;
  if (std::filesystem::exists(source, no_error)) {
    if (LoadSource(document, host, source) != SourceLoadResult::kLoaded)
      return kExitFailure;
  } else {
    PrintError(source + ": 新しい問題ソースとして作成します");
  }
  document.source_path = source;
  document.SwitchGenre(genre);
  document.SelectSingleItem(genre, document.List(genre).Count() - 1);

  host.AnswerFileDialogsWith(text_file);
  std::string import_path;
  // A failed import keeps the questions read before the failure in the
  // document; nothing of it is saved.
  if (table_format) {
    TableImportOptions options;
    options.format = table_format;
    options.encoding = encoding;
    options.genre_column_required = !genre_valid;
    if (args->Flag("--no-formula-guard"))
      options.formula_guard = FormulaGuard::kOff;
    options.sheet_name = args->Option("--sheet").value_or("");
    options.tell_what_stayed = false;
    const TableImportResult result =
        ImportQuestionTable(document, host, import_path, options);
    if (result.status == TableImportStatus::kNoGenreColumn) {
      PrintError(
          "表にジャンルの列がありません: ジャンル (--genre 1～8) "
          "を指定してください");
      return kExitUsage;
    }
    if (result.status != TableImportStatus::kImported) return kExitFailure;
  } else {
    const int failures_before = host.failures_shown();
    ImportQuestionText(document, host, import_path, encoding);
    if (host.failures_shown() != failures_before) return kExitFailure;
  }
  document.source_path = out;
  return SaveSource(document, host, out) == SaveResult::kSaved ? kExitOk
                                                               : kExitFailure;
}

}  // namespace vexlorm
