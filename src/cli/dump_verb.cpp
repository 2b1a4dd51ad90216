// vexlorm-cli dump QUIZ.KZQ -o SOURCE.KZX: the quiz data reader, then Save
// As.
#include <optional>

#include "cli_args.h"
#include "console_host.h"
#include "verbs.h"
#include "document/document.h"
#include "files/quiz_data_read.h"
#include "files/source_file.h"

namespace vexlorm {

int DumpVerb(const Words& words) {
  std::optional<CliArgs> args = ParseCliArgs(words, {"-o"}, 1);
  if (!args) return kExitUsage;
  std::optional<std::string> out = args->Option("-o");
  if (!out) {
    PrintError("出力先 (-o SOURCE.KZX) を指定してください");
    return kExitUsage;
  }
  const std::string& quiz = args->positional[0];
  ConsoleHost host;
  Document document;
  if (LoadQuizDataFile(document, host, quiz, FileTitle(quiz)) !=
      QuizDataLoadResult::kLoaded)
    return kExitFailure;
  document.source_path = *out;
  return SaveSource(document, host, *out) == 0 ? kExitOk : kExitFailure;
}

}  // namespace vexlorm
