// The set's problems: everything that would stop the quiz data from being
// made (F5, `vexlorm-cli make`) or make a file a reader misreads, as one
// list. `vexlorm-cli check` prints it; the editor's problems window shows
// it and jumps to a row's question.
#ifndef VEXLORM_PROOF_SET_PROBLEMS_H_
#define VEXLORM_PROOF_SET_PROBLEMS_H_

#include <string>
#include <vector>

namespace vexlorm {

class Document;

struct SetProblem {
  int genre;         // 0..7; -1 for the data file names
  int question;      // index in the genre's list; -1 for a genre or the names
  int line;          // the line of the source file (from 1) that holds it
  std::string text;  // the message, UTF-8
};

// The problems in this order: the data file names (the names F5 would
// propose when the document has no quiz data path; looked at only when the
// document has a source path or a quiz data path), every genre without a
// question, then the texts in genre and list order. Lines count as the
// document's source file lays it out.
std::vector<SetProblem> FindSetProblems(const Document& document);

// What the problems window says instead when there is no row (UTF-8).
inline constexpr char kNoSetProblemsMessage[] = "問題は見つかりませんでした";

}  // namespace vexlorm

#endif  // VEXLORM_PROOF_SET_PROBLEMS_H_
