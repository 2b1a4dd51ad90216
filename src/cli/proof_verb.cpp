// vexlorm-cli proof SOURCE.KZX [-o OUT.html]: the proof sheet of the set,
// dated today, on standard output or into OUT.html.
#include <cstdio>
#include <ctime>
#include <optional>

#include "cli_args.h"
#include "console_host.h"
#include "document/document.h"
#include "files/save_open_error.h"
#include "files/source_file.h"
#include "own_input.h"
#include "platform/byte_file.h"
#include "platform/host.h"
#include "proof/proof_sheet.h"
#include "verbs.h"

namespace vexlorm {

int ProofVerb(const Words& words) {
  std::optional<CliArgs> args = ParseCliArgs(words, {"-o"}, 1);
  if (!args) return kExitUsage;
  const std::string& source = args->positional[0];
  const std::optional<std::string> out = args->Option("-o");
  ConsoleHost host;
  // This comes before the load and before any writer exists, so a refused run leaves the source as
  // it was.
  if (out && RefuseOwnInput(host, source, *out)) return kExitFailure;
  Document document;
  if (LoadSource(document, host, source) != SourceLoadResult::kLoaded)
    return kExitFailure;
  // The document has to know its path before the page is rendered, because the sheet's file name
  // is worked out from the document.
  document.source_path = source;
  const std::string page =
      ProofSheetHtml(document, ProofSheetFileName(document),
                     LocalDateText(std::time(nullptr)));
  if (!out) {
    // fwrite may just fill the stream's buffer, so the flush is what brings out a late error such
    // as a full disk. A short write already counts as failure and skips the flush.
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
  // The exit status rests on what Commit returns, so kExitOk must not be reached before it.
  writer.Write(page);
  if (writer.Commit() != FileStatus::kOk) {
    ShowFileError(host, "ファイルに書き込めません", *out);
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace vexlorm
