/*
 * Writes a round out by walking its questions by index, so the round's progress neither matters
 * nor changes.
 */
#include "play/round_listing.h"

#include "play/quiz.h"
#include "play/round.h"

namespace vexlorm {

std::string RoundListing(const Quiz& quiz, const Round& round) {
  std::string out;
  for (int i = 0; i < round.size(); ++i) {
    const QuizQuestion& question = round.question_at(i);
    // Pointer subtraction needs the question to lie in this very vector; a copy of the quiz won't
    // do.
    const auto number = &question - quiz.questions[question.genre].data() + 1;
    out += std::to_string(question.genre + 1);
    out += ' ';
    out += std::to_string(number);
    out += ' ';
    for (int choice : round.choice_order_at(i))
      out += static_cast<char>('1' + choice);
    out += '\n';
  }
  return out;
}

}  // namespace vexlorm
