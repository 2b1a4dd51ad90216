// A question: the genre and its number in the round, the running score, the
// time left when there is a limit, the text and the five choices numbered
// 1-5 in the round's order; after the answer, the verdict, the correct
// choice in green with ○, a wrong answer in red with ×, and "次へ".
#ifndef VEXLORM_PLAY_QUESTION_SCREEN_H_
#define VEXLORM_PLAY_QUESTION_SCREEN_H_

#include <QWidget>
#include <array>

#include "play/quiz.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vexlorm {

class QuestionScreen : public QWidget {
  Q_OBJECT

 public:
  explicit QuestionScreen(QWidget* parent = nullptr);

  // `choices` in the order shown.
  void ShowQuestion(const QString& heading, const QString& score,
                    const QString& text,
                    const std::array<QString, kChoiceCount>& choices);
  // The verdict and the new score. `answered_place` is -1 when time ran out.
  void ShowVerdict(bool correct, int correct_place, int answered_place,
                   const QString& score);
  // The time bar: hidden for a limit of 0.
  void ShowTimeLeft(int left_ms, int limit_ms);

 signals:
  void Answered(int place);
  // "次へ" or a click on the question once it has its answer.
  void GoOnAsked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QLabel* heading_ = nullptr;
  QLabel* score_ = nullptr;
  QProgressBar* time_left_ = nullptr;
  QLabel* question_ = nullptr;
  std::array<QPushButton*, kChoiceCount> choices_{};
  std::array<QString, kChoiceCount> choice_texts_;
  QLabel* verdict_ = nullptr;
  QPushButton* next_ = nullptr;
  QLabel* keys_ = nullptr;
  bool answered_ = false;
};

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_QUESTION_SCREEN_H_
