// Duplicate questions: questions whose texts fold to the same bytes
// (proof/question_fold.h), in any genres. The editor's duplicates window and
// `vexlorm-cli check` show the same rows.
#ifndef VEXLORM_PROOF_DUPLICATE_QUESTIONS_H_
#define VEXLORM_PROOF_DUPLICATE_QUESTIONS_H_

#include <string>
#include <vector>

namespace vexlorm {

class Document;

enum class DuplicateKind {
  kDuplicate,  // "重複": every copy has the same correct answer
  kConflict,   // "矛盾": two copies' correct answers differ after folding
};

// One question of a group.
struct DuplicateRow {
  int group;           // from 1, in the order of each group's first question
  DuplicateKind kind;  // the group's
  int genre;           // 0..7
  int question;        // index in the genre's list
  int line;            // its text's line in the document's source file (from 1)
  std::string question_text;  // code page 932, as it stands
};

// Every question that shares its folded text with another, group by group,
// each group's questions in genre and list order. A question whose text
// folds to nothing (empty, or spaces alone) is in no group. Linear in the
// number of questions: the groups are found by hashing the folded texts.
std::vector<DuplicateRow> FindDuplicateQuestions(const Document& document);

// What the duplicates window says instead when there is no row (UTF-8).
inline constexpr char kNoDuplicatesMessage[] = "重複した問題はありません";

// "重複" or "矛盾" (UTF-8).
const char* DuplicateKindText(DuplicateKind kind);

}  // namespace vexlorm

#endif  // VEXLORM_PROOF_DUPLICATE_QUESTIONS_H_
