// One round of the quiz: which questions, in what order, each with its
// choices in a shuffled order; the answers given, the score and the missed
// questions.
#ifndef VEXLORM_PLAY_ROUND_H_
#define VEXLORM_PLAY_ROUND_H_

#include <array>
#include <optional>
#include <vector>

#include "play/quiz.h"
#include "play/seeded_shuffle.h"

namespace vexlorm {

inline constexpr int kDefaultRoundLength = 10;

struct MissedQuestion {
  const QuizQuestion* question;
  // Index into question->choices, never 0; kNoChoice when time ran out.
  int given_choice;
};

inline constexpr int kNoChoice = -1;

enum class AnswerOutcome { kCorrect, kWrong, kIgnored };

class Round {
 public:
  // A round of `length` questions (all of them when the genre holds fewer;
  // at least one) drawn from `genre` or kAllGenres, without repeats. The
  // questions' order is drawn first, then each question's choice order, in
  // round order, all from `random`. std::nullopt when there is no question
  // to ask. `quiz` must outlive the round.
  static std::optional<Round> Start(const Quiz& quiz, int genre, int length,
                                    SplitMix64& random);

  int genre() const { return genre_; }
  int size() const { return static_cast<int>(questions_.size()); }
  // The number of the question on screen, from 0; size() once finished.
  int position() const { return position_; }
  bool finished() const { return position_ == size(); }

  // Of the question on screen; only while not finished.
  const QuizQuestion& question() const {
    return *questions_[position_].question;
  }
  // Shown place p (0..4) holds choice choice_order()[p]; choice 0 is correct.
  const std::array<int, kChoiceCount>& choice_order() const {
    return questions_[position_].choice_order;
  }
  int correct_place() const;
  // Question `index` (0..size()-1) of the round and its shown order, whether
  // asked yet or not.
  const QuizQuestion& question_at(int index) const {
    return *questions_[index].question;
  }
  const std::array<int, kChoiceCount>& choice_order_at(int index) const {
    return questions_[index].choice_order;
  }
  // Whether the question on screen has its answer (or ran out of time); the
  // place answered, none when time ran out.
  bool answered() const { return answered_place_.has_value() || timed_out_; }
  std::optional<int> answered_place() const { return answered_place_; }

  // Answers the question on screen by a shown place 0..4. kIgnored when it
  // already has its answer, the place is out of range or the round is over.
  AnswerOutcome Answer(int place);
  // The question on screen ran out of time: it counts as missed, with no
  // answer given. kWrong, or kIgnored as Answer is.
  AnswerOutcome TimeOut();
  // Goes on to the next question once this one has its answer; false (and
  // nothing done) before.
  bool Next();

  int correct_count() const { return correct_count_; }
  // In round order, with the answer given.
  const std::vector<MissedQuestion>& missed() const { return missed_; }

 private:
  struct Asked {
    const QuizQuestion* question;
    std::array<int, kChoiceCount> choice_order;
  };
  Round() = default;

  int genre_ = kAllGenres;
  std::vector<Asked> questions_;
  int position_ = 0;
  std::optional<int> answered_place_;
  bool timed_out_ = false;
  int correct_count_ = 0;
  std::vector<MissedQuestion> missed_;
};

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_ROUND_H_
