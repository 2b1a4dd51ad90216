// vexlorm-cli import TEXT.QT SOURCE.KZX --genre N [-o OUT.KZX]
// [--encoding auto|cp932|utf-8]: the import with the caret on genre N's
// marker, then Save (or Save As with -o). --encoding forces how the text
// file's bytes are read.
#include <filesystem>
#include <optional>
#include <system_error>

#include "cli_args.h"
#include "console_host.h"
#include "own_input.h"
#include "verbs.h"
#include "document/document.h"
#include "files/source_file.h"
#include "files/text_import.h"

namespace vexlorm {

int ImportVerb(const Words& words) {
  std::optional<CliArgs> args =
      ParseCliArgs(words, {"--genre", "-o", "--encoding"}, 2);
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
  const std::optional<std::string> genre_text = args->Option("--genre");
  if (!genre_text || genre_text->size() != 1 || (*genre_text)[0] < '1' ||
      (*genre_text)[0] > '8') {
    PrintError("ジャンル (--genre 1～8) を指定してください");
    return kExitUsage;
  }
  const int genre = (*genre_text)[0] - '1';
  const std::string& text_file = args->positional[0];
  const std::string& source = args->positional[1];
  const std::string out = args->Option("-o").value_or(source);

  ConsoleHost host;
  // The source file is the output unless -o says otherwise; the question
  // text is only read.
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
  const int failures_before = host.failures_shown();
  ImportQuestionText(document, host, import_path, encoding);
  // A failed import keeps the questions read before the failure in the
  // document; nothing of it is saved.
  if (host.failures_shown() != failures_before) return kExitFailure;
  document.source_path = out;
  return SaveSource(document, host, out) == SaveResult::kSaved ? kExitOk
                                                               : kExitFailure;
}

}  // namespace vexlorm
