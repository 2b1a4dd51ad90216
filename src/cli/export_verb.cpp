// vexlorm-cli export SOURCE.KZX --format csv|tsv|xlsx|gift|aiken|moodle|web
// [-o OUT] [--no-formula-guard]: the editor's export of the whole set, to
// OUT or to standard output. --no-formula-guard writes the table cells that
// a spreadsheet would take for formulas without their leading apostrophe.
#include <cstdio>
#include <optional>
#include <string>

#include "cli_args.h"
#include "console_host.h"
#include "document/document.h"
#include "exchange/question_export.h"
#include "own_input.h"
#include "source/source_file.h"
#include "verbs.h"

namespace vexlorm {

namespace {

std::optional<ExportFormat> ExportFormatNamed(const std::string& name) {
  if (name == "csv") return ExportFormat::kCsv;
  if (name == "tsv") return ExportFormat::kTsv;
  if (name == "xlsx") return ExportFormat::kXlsx;
  if (name == "gift") return ExportFormat::kGift;
  if (name == "aiken") return ExportFormat::kAiken;
  if (name == "moodle") return ExportFormat::kMoodle;
  if (name == "web") return ExportFormat::kWeb;
  return std::nullopt;
}

}  // namespace

int ExportVerb(const Words& words) {
  std::optional<CliArgs> args =
      ParseCliArgs(words, {"--format", "-o"}, 1, {"--no-formula-guard"});
  if (!args) return kExitUsage;
  const std::optional<ExportFormat> format =
      ExportFormatNamed(args->Option("--format").value_or(""));
  if (!format) {
    PrintError(
        "形式 (--format csv|tsv|xlsx|gift|aiken|moodle|web) を指定してく"
        "ださい");
    return kExitUsage;
  }
  const FormulaGuard guard =
      args->Flag("--no-formula-guard") ? FormulaGuard::kOff : FormulaGuard::kOn;
  const std::string& source = args->positional[0];
  const std::optional<std::string> out = args->Option("-o");
  ConsoleHost host;
  if (out && RefuseOwnInput(host, source, *out)) return kExitFailure;
  Document document;
  if (LoadSource(document, host, source) != SourceLoadResult::kLoaded)
    return kExitFailure;
  // Workbooks, Moodle XML and the web quiz carry the set's name.
  document.source_path = source;
  if (out) {
    return ExportQuestions(document, host, *out, *format, guard) == 0
               ? kExitOk
               : kExitFailure;
  }
  // Standard output takes the bytes as a stream, whatever it is: a file
  // opened for appending keeps what it held.
  std::string bytes;
  if (std::optional<ExportProblem> problem =
          RenderExport(document, *format, &bytes, guard)) {
    PrintError(ExportProblemText(document, *problem));
    return kExitFailure;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0) {
    PrintError("標準出力に書き込めません");
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace vexlorm
