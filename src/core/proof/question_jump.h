// The jump from a row of the duplicates or problems window to its question.
#ifndef VEXLORM_PROOF_QUESTION_JUMP_H_
#define VEXLORM_PROOF_QUESTION_JUMP_H_

namespace vexlorm {

class Document;

// Shows the question as find shows a match: switches to its genre and
// selects it alone. A question of -1 switches to the genre and leaves its
// caret. False, and nothing changed, when there is no such genre or the
// genre no longer holds that question (the list was made before an edit).
bool GoToQuestion(Document& document, int genre, int question);

}  // namespace vexlorm

#endif  // VEXLORM_PROOF_QUESTION_JUMP_H_
