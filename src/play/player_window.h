// The player's window: genre choice, questions, the end of a round. The
// keyboard drives it all (the buttons take clicks, never the focus).
#ifndef VEXLORM_PLAY_PLAYER_WINDOW_H_
#define VEXLORM_PLAY_PLAYER_WINDOW_H_

#include <QElapsedTimer>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "play/quiz.h"
#include "play/round.h"
#include "play/seeded_shuffle.h"

class QStackedWidget;

namespace vexlorm {

class GenreChoiceScreen;
class QuestionScreen;
class ResultScreen;

class PlayerWindow : public QWidget {
  Q_OBJECT

 public:
  enum class Screen { kGenreChoice, kQuestion, kResult };

  // `file_name`: the quiz data file's name as the title shows it.
  PlayerWindow(Quiz quiz, const QString& file_name, std::uint64_t seed,
               QWidget* parent = nullptr);
  ~PlayerWindow() override;

  Screen screen() const;
  int round_length() const { return round_length_; }
  void SetRoundLength(int length);
  // Starts a round of `genre` (0..7 or kAllGenres); a genre without
  // questions leaves the genre choice on screen with a note, and false.
  bool StartRound(int genre);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowGenreChoice();
  void ShowCurrentQuestion();
  void Answer(int place);
  void GoOn();
  void ShowResult();

  const Quiz quiz_;
  SplitMix64 random_;
  int round_length_ = kDefaultRoundLength;
  std::optional<Round> round_;
  QElapsedTimer clock_;
  std::int64_t elapsed_ms_ = 0;

  QStackedWidget* stack_ = nullptr;
  GenreChoiceScreen* genre_choice_ = nullptr;
  QuestionScreen* question_ = nullptr;
  ResultScreen* result_ = nullptr;
};

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_PLAYER_WINDOW_H_
