// The rows the duplicates and problems windows show: display texts made
// from the proofreading results, each row with the question it jumps to.
#ifndef VEXLORM_EDITOR_PROOF_LIST_ROWS_H_
#define VEXLORM_EDITOR_PROOF_LIST_ROWS_H_

#include <array>
#include <string>
#include <vector>

#include "proof/duplicate_questions.h"
#include "proof/set_problems.h"

namespace vexlorm {

class Document;

// One row: its cells (UTF-8, one per column) and where a jump from it goes
// (Editor::JumpToQuestion); a genre of -1 jumps nowhere.
struct ProofListRow {
  std::vector<std::string> cells;
  int genre = -1;
  int question = -1;
};

// The columns' headings (UTF-8).
inline constexpr std::array<const char*, 4> kDuplicateColumns = {
    "ジャンル", "番号", "種類", "問題文"};
inline constexpr std::array<const char*, 1> kSetProblemColumns = {"問題"};

// Per row: the genre's name, the question's number (from 1), "重複" or
// "矛盾", the question text.
std::vector<ProofListRow> DuplicateListRows(
    const Document& document, const std::vector<DuplicateRow>& rows);

// Per problem: its message.
std::vector<ProofListRow> SetProblemListRows(
    const std::vector<SetProblem>& problems);

}  // namespace vexlorm

#endif  // VEXLORM_EDITOR_PROOF_LIST_ROWS_H_
