/*
 * Turns a genre and question index into a selection, testing both ranges before SwitchGenre so
 * that a refused jump leaves the document untouched.
 */
#include "proof/question_jump.h"

#include "document/document.h"
#include "document/question_item.h"

namespace vexlorm {

bool GoToQuestion(Document& document, int genre, int question) {
  if (genre < 0 || genre >= kGenreCount) return false;
  if (question < -1 || question >= document.QuestionCount(genre)) return false;
  document.SwitchGenre(genre);
  if (question >= 0) document.SelectSingleItem(-1, question);
  return true;
}

}  // namespace vexlorm
