// vexlorm-cli dump QUIZ.KZQ -o SOURCE.KZX: the quiz data reader, then Save
// As.
#include <optional>

#include "cli_args.h"
#include "console_host.h"
#include "document/document.h"
#include "own_input.h"
#include "quiz_data/data_file_names.h"
#include "quiz_data/quiz_data_parse.h"
#include "source/source_file.h"
#include "verbs.h"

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
  if (RefuseOwnInput(host, quiz, *out)) return kExitFailure;
  Document document;
  if (LoadQuizDataFile(document, host, quiz, FileTitle(quiz)) !=
      QuizDataLoadResult::kLoaded)
    return kExitFailure;
  document.source_path = *out;
  // Line 3 keeps the header's player data file name, less its pad spaces,
  // so that `make` on the result writes the same headers. The save would
  // derive both names from the output path when it finds no quiz data path;
  // only the path is derived here.
  std::string& player = document.player_data_file_name;
  player.erase(player.find_last_not_of(' ') + 1);
  document.quiz_data_path = DerivedQuizDataPath(*out);
  return SaveSource(document, host, *out) == SaveResult::kSaved ? kExitOk
                                                                : kExitFailure;
}

}  // namespace vexlorm
