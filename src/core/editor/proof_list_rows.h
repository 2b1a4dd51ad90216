// What the duplicates and problems windows show: display texts made from
// the proofreading results, in groups under a heading with their count,
// each row with the entry it jumps to, and a title with the totals.
#ifndef VEXLORM_EDITOR_PROOF_LIST_ROWS_H_
#define VEXLORM_EDITOR_PROOF_LIST_ROWS_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "proof/duplicate_questions.h"
#include "proof/set_problems.h"

namespace vexlorm {

class Document;

// One row: its cells (UTF-8, one per column) and where a jump from it goes
// (Editor::JumpToQuestion): the genre, and the entry by its id in the
// genre's list (ListBox::EntryId), which holds across moves and edits of
// the other entries. A genre of -1 jumps nowhere; an entry of 0 jumps to
// the genre alone. `question` is the entry's index when the list was made.
struct ProofListRow {
  std::vector<std::string> cells;
  int genre = -1;
  int question = -1;
  std::uint64_t entry = 0;
};

struct ProofListGroup {
  std::string heading;  // UTF-8, e.g. "重複 3問"
  std::vector<ProofListRow> rows;
};

struct ProofList {
  std::string title;  // UTF-8: the window's name and the totals
  std::vector<ProofListGroup> groups;
  // When there is no group, what the window says instead (UTF-8).
  std::string empty_text;

  bool empty() const { return groups.empty(); }
};

// The columns' headings (UTF-8).
inline constexpr std::array<const char*, 4> kDuplicateColumns = {
    "ジャンル", "番号", "問題文", "正解"};
inline constexpr std::array<const char*, 1> kSetProblemColumns = {"問題"};

inline constexpr char kDuplicatesTitle[] = "重複問題の検索";
// Told when a row's question was deleted after the list was made.
inline constexpr char kQuestionGoneMessage[] =
    "この問題はもうありません\n(一覧を作ったあとで削除されました)";
inline constexpr char kSetProblemsTitle[] = "問題のチェック";

// A group per set of duplicates, headed "重複 N問" or "矛盾 N問"; per row the
// genre's name, the question's number (from 1), its text and its correct
// answer (so that a conflict shows). Titled, e.g., "重複問題の検索 - 重複 2組
// 5問、矛盾 1組 2問".
ProofList DuplicateList(const Document& document,
                        const std::vector<DuplicateRow>& rows);

// A group per genre (the data file names first), headed "ジャンルN NAME
// (K件)", the problems of each in their order; per row its message. Titled
// "問題のチェック - N件".
ProofList SetProblemList(const Document& document,
                         const std::vector<SetProblem>& problems);

}  // namespace vexlorm

#endif  // VEXLORM_EDITOR_PROOF_LIST_ROWS_H_
