// vexlorm-cli proof SOURCE.KZX [--format html|pdf] [-o OUT]: the proof sheet
// of the set, dated today: the HTML page on standard output or into OUT, or
// the printed pages as a PDF file (OUT needed). The PDF is Qt's PDF writer
// on the offscreen platform, the same pages the editor prints.
#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <optional>

#ifdef VEXLORM_CLI_PDF
#include <QBuffer>
#include <QGuiApplication>

#include "proof/proof_pdf.h"
#include "proof/proof_sheet_items.h"
#endif

#include "cli_args.h"
#include "console_host.h"
#include "document/document.h"
#include "own_input.h"
#include "platform/byte_file.h"
#include "platform/host.h"
#include "proof/proof_sheet.h"
#include "source/save_open_error.h"
#include "source/source_file.h"
#include "verbs.h"

namespace vexlorm {

namespace {

#ifdef VEXLORM_CLI_PDF
// The pages as PDF bytes; std::nullopt when the writer failed.
std::optional<std::string> PdfBytes(const Document& document) {
  // No display is needed or looked for.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "vexlorm-cli";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  const ProofSheetItems items =
      MakeProofSheetItems(document, ProofSheetFileName(document),
                          LocalDateText(std::time(nullptr)));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (WriteProofPdf(items, buffer, {}) < 0) return std::nullopt;
  return buffer.data().toStdString();
}
#endif

}  // namespace

int ProofVerb(const Words& words) {
  std::optional<CliArgs> args = ParseCliArgs(words, {"-o", "--format"}, 1);
  if (!args) return kExitUsage;
  const std::string format = args->Option("--format").value_or("html");
  if (format != "html" && format != "pdf") {
    PrintError("--formatにはhtmlかpdfを指定してください");
    return kExitUsage;
  }
  if (format == "pdf" && !args->Option("-o")) {
    PrintError("PDFは-oで指定したファイルに書きます");
    return kExitUsage;
  }
  const std::string& source = args->positional[0];
  const std::optional<std::string> out = args->Option("-o");
  ConsoleHost host;
  if (out && RefuseOwnInput(host, source, *out)) return kExitFailure;
  Document document;
  if (LoadSource(document, host, source) != SourceLoadResult::kLoaded)
    return kExitFailure;
  document.source_path = source;
  std::string page;
  if (format == "pdf") {
#ifdef VEXLORM_CLI_PDF
    if (document.TotalQuestionCount() == 0) {
      PrintError("印刷する問題がありません");
      return kExitFailure;
    }
    std::optional<std::string> pdf = PdfBytes(document);
    if (!pdf) {
      PrintError("PDFを作れません");
      return kExitFailure;
    }
    page = std::move(*pdf);
#else
    PrintError("このvexlorm-cliはPDFを作れません (Qtなしで作られました)");
    return kExitFailure;
#endif
  } else {
    page = ProofSheetHtml(document, ProofSheetFileName(document),
                          LocalDateText(std::time(nullptr)));
  }
  if (!out) {
    const bool written =
        std::fwrite(page.data(), 1, page.size(), stdout) == page.size() &&
        std::fflush(stdout) == 0;
    if (!written) PrintError("ファイルに書き込めません");
    return written ? kExitOk : kExitFailure;
  }
  SafeFileWriter writer;
  const FileStatus opened = writer.Open(*out);
  if (opened != FileStatus::kOk) {
    ShowSaveOpenError(host, opened, "ファイルが作れません", *out);
    return kExitFailure;
  }
  writer.Write(page);
  if (writer.Commit() != FileStatus::kOk) {
    ShowFileError(host, "ファイルに書き込めません", *out);
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace vexlorm
