// vexlorm-cli check SOURCE.KZX: every problem that would stop `make` or
// break a reader, one line each on standard output as "SOURCE:LINE: text".
#include <cstdio>
#include <optional>

#include "cli_args.h"
#include "console_host.h"
#include "verbs.h"
#include "document/document.h"
#include "files/data_file_names.h"
#include "files/data_names_check.h"
#include "files/quiz_data_check.h"
#include "files/source_file.h"
#include "platform/format.h"

namespace vexlorm {

namespace {
constexpr int kQuizDataPathLine = 2;
constexpr int kPlayerNameLine = 3;

bool IsPlayerNameProblem(int problem) {
  return problem == kPlayerNameHasPath || problem == kPlayerNameTooLong ||
         problem == kPlayerNameNotCp932;
}
}  // namespace

int CheckVerb(const Words& words) {
  std::optional<CliArgs> args = ParseCliArgs(words, {}, 1);
  if (!args) return kExitUsage;
  const std::string& source = args->positional[0];
  ConsoleHost host;
  Document document;
  if (LoadSource(document, host, source) != SourceLoadResult::kLoaded)
    return kExitFailure;
  document.source_path = source;

  std::vector<std::string> lines;
  auto report = [&](int line, const std::string& text) {
    lines.push_back(Format("%s:%d: %s", source.c_str(), line, text.c_str()));
  };
  // The names `make` would use.
  if (document.quiz_data_path.empty()) DeriveDataFileNames(document);
  int name_problem = CheckDataFileNamesToStore(source, document.quiz_data_path,
                                               document.player_data_file_name);
  if (name_problem != kDataFileNamesOk) {
    report(
        IsPlayerNameProblem(name_problem) ? kPlayerNameLine : kQuizDataPathLine,
        DataFileNameMessage(name_problem));
  }
  std::vector<QuizDataProblem> problems = FindEmptyGenres(document);
  std::vector<QuizDataProblem> items = FindQuizDataProblems(document, false);
  problems.insert(problems.end(), items.begin(), items.end());
  for (const QuizDataProblem& problem : problems)
    report(SourceLineOf(document, problem),
           QuizDataProblemText(document, problem));

  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  return lines.empty() ? kExitOk : kExitFailure;
}

}  // namespace vexlorm
