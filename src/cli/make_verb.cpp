// vexlorm-cli make SOURCE.KZX [-o QUIZ.KZQ] [-p PLAYER.KZD]: F5 with the
// dialog accepted; prints the path it wrote.
#include <cstdio>
#include <optional>

#include "cli_args.h"
#include "console_host.h"
#include "document/document.h"
#include "own_input.h"
#include "platform/absolute_path.h"
#include "platform/cp932_convert.h"
#include "platform/path_display.h"
#include "quiz_data/data_file_names.h"
#include "quiz_data/data_names_check.h"
#include "quiz_data/quiz_data_check.h"
#include "quiz_data/quiz_data_writer.h"
#include "source/source_file.h"
#include "verbs.h"

namespace vexlorm {

int MakeVerb(const Words& words) {
  std::optional<CliArgs> args = ParseCliArgs(words, {"-o", "-p"}, 1);
  if (!args) return kExitUsage;
  const std::string& source = args->positional[0];
  ConsoleHost host;
  Document document;
  if (LoadSource(document, host, source) != SourceLoadResult::kLoaded)
    return kExitFailure;
  document.source_path = source;

  // The menu item is greyed while a genre has no question.
  std::vector<QuizDataProblem> empty = FindEmptyGenres(document);
  for (const QuizDataProblem& problem : empty)
    PrintError(QuizDataProblemText(document, problem));
  if (!empty.empty()) return kExitFailure;

  // The names the dialog proposes, each replaced when given.
  if (document.quiz_data_path.empty()) DeriveDataFileNames(document);
  // A path given here is the command line's, taken against the current
  // folder; line 2 of the file is taken against the file's own folder.
  const std::optional<std::string> given = args->Option("-o");
  const std::string quiz_data_path =
      given ? AbsolutePath(*given) : document.quiz_data_path;
  std::string player = document.player_data_file_name;
  int problem;
  if (std::optional<std::string> typed = args->Option("-p")) {
    problem = CheckDataFileNameTexts(source, quiz_data_path, *typed, &player);
  } else {
    problem = CheckDataFileNamesToStore(source, quiz_data_path, player);
  }
  if (problem != kDataFileNamesOk) {
    PrintError(DataFileNameMessage(problem));
    return kExitFailure;
  }
  const std::string target = QuizDataFileTarget(quiz_data_path, source);
  if (RefuseOwnInput(host, source, target)) return kExitFailure;
  document.quiz_data_path = quiz_data_path;
  document.player_data_file_name = player;

  // CheckChr on: the warning is printed and answered OK, so the extended
  // type is made when it is needed.
  if (GenerateQuizData(document, 1, host) != GenerateResult::kWritten)
    return kExitFailure;
  // Where it went, whole: a relative line 2 puts it beside the source file,
  // wherever the command was run.
  std::printf("%sを作成しました\n", PathForDisplay(target).c_str());
  return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
}

}  // namespace vexlorm
