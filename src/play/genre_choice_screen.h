// The first screen: the genres that hold questions, with their counts (a
// set in progress may leave some empty), "全ジャンル", and the questions per
// round.
#ifndef VEXLORM_PLAY_GENRE_CHOICE_SCREEN_H_
#define VEXLORM_PLAY_GENRE_CHOICE_SCREEN_H_

#include <QWidget>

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
  QLabel* length_ = nullptr;
  QLabel* note_ = nullptr;
};

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_GENRE_CHOICE_SCREEN_H_
