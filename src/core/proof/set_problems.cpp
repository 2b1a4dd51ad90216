/*
 * Gathers what is wrong with a document into one list, running the file name check first, then the
 * search for empty genres, then the check of the texts. No step ends the search early, so a bad
 * name does not hide the problems after it.
 */
#include "proof/set_problems.h"

#include "document/document.h"
#include "quiz_data/data_file_names.h"
#include "quiz_data/data_names_check.h"
#include "quiz_data/quiz_data_check.h"

namespace vexlorm {

namespace {

constexpr int kQuizDataPathLine = 2;
constexpr int kPlayerNameLine = 3;

bool IsPlayerNameProblem(int problem) {
  return problem == kPlayerNameHasPath || problem == kPlayerNameTooLong ||
         problem == kPlayerNameNotCp932;
}

}  // namespace

std::vector<SetProblem> FindSetProblems(const Document& document) {
  std::vector<SetProblem> out;
  if (!document.source_path.empty() || !document.quiz_data_path.empty()) {
    // With no quiz data path, the source path is set, as the condition above needs one of the two.
    // Both names then come from it, and a player name stored in the document is ignored.
    const bool derive = document.quiz_data_path.empty();
    const std::string quiz_data_path =
        derive ? DerivedQuizDataPath(document.source_path)
               : document.quiz_data_path;
    const std::string player =
        derive ? DerivedPlayerDataFileName(document.source_path)
               : document.player_data_file_name;
    const int name_problem =
        CheckDataFileNamesToStore(document.source_path, quiz_data_path, player);
    // The check gives a single code, so the names add one row at most, placed on the line of the
    // name at fault.
    if (name_problem != kDataFileNamesOk) {
      out.push_back({-1, -1,
                     IsPlayerNameProblem(name_problem) ? kPlayerNameLine
                                                       : kQuizDataPathLine,
                     DataFileNameMessage(name_problem)});
    }
  }
  std::vector<QuizDataProblem> problems = FindEmptyGenres(document);
  std::vector<QuizDataProblem> items = FindQuizDataProblems(document, false);
  problems.insert(problems.end(), items.begin(), items.end());
  out.reserve(out.size() + problems.size());
  for (const QuizDataProblem& problem : problems) {
    out.push_back({problem.genre, problem.question,
                   SourceLineOf(document, problem),
                   QuizDataProblemText(document, problem)});
  }
  return out;
}

}  // namespace vexlorm
