// The first screen: the eight genres with their question counts (a genre
// without questions greyed), "全ジャンル", and the questions per round.
#ifndef VEXLORM_PLAY_GENRE_CHOICE_SCREEN_H_
#define VEXLORM_PLAY_GENRE_CHOICE_SCREEN_H_

#include <QWidget>
#include <array>

#include "document/question_item.h"

class QLabel;
class QPushButton;

namespace vexlorm {

struct Quiz;

class GenreChoiceScreen : public QWidget {
  Q_OBJECT

 public:
  explicit GenreChoiceScreen(const Quiz& quiz, QWidget* parent = nullptr);

  void SetRoundLength(int length);
  // A line under the title, e.g. why a round did not start; "" for none.
  void SetNote(const QString& note);

 signals:
  // 0..7, or kAllGenres.
  void GenreChosen(int genre);
  void LengthStep(int step);

 private:
  // Buttons 1..8, then "全ジャンル" (key 0).
  std::array<QPushButton*, kGenreCount + 1> genre_buttons_{};
  QLabel* length_ = nullptr;
  QLabel* note_ = nullptr;
};

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_GENRE_CHOICE_SCREEN_H_
