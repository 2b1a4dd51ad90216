/*
 * Draws a round's questions and choice orders, then keeps its score as answers come in. Start
 * builds the whole round at once. After that Answer or TimeOut settles the question on screen and
 * Next moves on; they share position_, answered_place_ and timed_out_ to refuse calls out of turn.
 */
#include "play/round.h"

#include <algorithm>

namespace vexlorm {

std::optional<Round> Round::Start(const Quiz& quiz, int genre, int length,
                                  SplitMix64& random) {
  std::vector<const QuizQuestion*> pool;
  pool.reserve(static_cast<std::size_t>(quiz.QuestionCount(genre)));
  for (int g = 0; g < kGenreCount; ++g) {
    if (genre != kAllGenres && g != genre) continue;
    for (const QuizQuestion& question : quiz.questions[g])
      pool.push_back(&question);
  }
  if (pool.empty()) return std::nullopt;
  // `length` is raised to 1 before the cast, since a negative one would become a huge size and
  // take the whole pool.
  const std::size_t taken =
      std::min(pool.size(), static_cast<std::size_t>(std::max(length, 1)));
  ShuffleFirst(pool, taken, random);

  Round round;
  round.genre_ = genre;
  round.questions_.reserve(taken);
  for (std::size_t i = 0; i < taken; ++i) {
    std::vector<int> order = {0, 1, 2, 3, 4};
    Shuffle(order, random);
    Asked asked{pool[i], {}};
    std::copy(order.begin(), order.end(), asked.choice_order.begin());
    round.questions_.push_back(asked);
  }
  return round;
}

// With the order {4, 3, 2, 0, 1} the 0 stands at place 3.
int Round::correct_place() const {
  const auto& order = choice_order();
  return static_cast<int>(std::find(order.begin(), order.end(), 0) -
                          order.begin());
}

AnswerOutcome Round::Answer(int place) {
  if (finished() || answered() || place < 0 || place >= kChoiceCount)
    return AnswerOutcome::kIgnored;
  answered_place_ = place;
  const int choice = choice_order()[place];
  if (choice == 0) {
    ++correct_count_;
    return AnswerOutcome::kCorrect;
  }
  // Points into the quiz, not the round, so it holds when the round is moved.
  missed_.push_back({&question(), choice});
  return AnswerOutcome::kWrong;
}

AnswerOutcome Round::TimeOut() {
  if (finished() || answered()) return AnswerOutcome::kIgnored;
  timed_out_ = true;
  missed_.push_back({&question(), kNoChoice});
  return AnswerOutcome::kWrong;
}

bool Round::Next() {
  if (finished() || !answered()) return false;
  answered_place_.reset();
  timed_out_ = false;
  ++position_;
  return true;
}

}  // namespace vexlorm
