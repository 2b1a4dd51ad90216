// The player's window: genre choice, questions, the end of a round. The
// keyboard drives it all, and the mouse alone does too (the buttons take
// clicks, never the focus). It opens within the screen's free area, frame
// included, with its type sized so that every screen fits down to 800x600.
#ifndef VEXLORM_PLAY_PLAYER_WINDOW_H_
#define VEXLORM_PLAY_PLAYER_WINDOW_H_

#include <QElapsedTimer>
#include <QRect>
#include <QTimer>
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

struct PlayRules {
  std::uint64_t seed = 0;
  // Every round starts from `seed` again, so a genre and a count always
  // give the same round; otherwise each round goes on from the last.
  bool seed_fixed = false;
  int time_limit_ms = 0;  // per question; 0: none
};

class PlayerWindow : public QWidget {
  Q_OBJECT

 public:
  enum class Screen { kGenreChoice, kQuestion, kResult };

  // `file_name`: the quiz data file's name as the title shows it.
  PlayerWindow(Quiz quiz, const QString& file_name, const PlayRules& rules,
               QWidget* parent = nullptr);
  ~PlayerWindow() override;

  // Sizes the type and the window for `available` (a screen's free area)
  // and places the window in its middle. The frame is guessed until the
  // window manager gives it; the window then moves inside again.
  void FitInto(const QRect& available);

  Screen screen() const;
  int round_length() const { return round_length_; }
  void SetRoundLength(int length);
  // Starts a round of `genre` (0..7 or kAllGenres); a genre without
  // questions leaves the genre choice on screen with a note, and false.
  bool StartRound(int genre);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ShowGenreChoice();
  void ShowCurrentQuestion();
  void Answer(int place);
  void TimeOut();
  void Tick();
  void GoOn();
  void ShowResult();
  void KeepFrameInside();

  const Quiz quiz_;
  const PlayRules rules_;
  SplitMix64 random_;
  int round_length_ = kDefaultRoundLength;
  std::optional<Round> round_;
  QElapsedTimer clock_;
  std::int64_t elapsed_ms_ = 0;
  QElapsedTimer question_clock_;
  QTimer ticker_;
  QRect available_;
  bool frame_known_ = false;

  QStackedWidget* stack_ = nullptr;
  GenreChoiceScreen* genre_choice_ = nullptr;
  QuestionScreen* question_ = nullptr;
  ResultScreen* result_ = nullptr;
};

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_PLAYER_WINDOW_H_
