// A question: its text and the five choices numbered 1-5 in the round's
// order; after the answer, "正解" or "不正解" with the correct choice marked.
#ifndef VEXLORM_PLAY_QUESTION_SCREEN_H_
#define VEXLORM_PLAY_QUESTION_SCREEN_H_

#include <QWidget>
#include <array>

#include "play/quiz.h"

class QLabel;
class QPushButton;

namespace vexlorm {

class QuestionScreen : public QWidget {
  Q_OBJECT

 public:
  explicit QuestionScreen(QWidget* parent = nullptr);

  // `choices` in the order shown.
  void ShowQuestion(const QString& heading, const QString& text,
                    const std::array<QString, kChoiceCount>& choices);
  // The verdict, the correct place marked, a wrong answer crossed out.
  void ShowVerdict(bool correct, int correct_place, int answered_place);

 signals:
  void Answered(int place);

 private:
  QLabel* heading_ = nullptr;
  QLabel* question_ = nullptr;
  std::array<QPushButton*, kChoiceCount> choices_{};
  std::array<QString, kChoiceCount> choice_texts_;
  QLabel* verdict_ = nullptr;
  QLabel* keys_ = nullptr;
};

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_QUESTION_SCREEN_H_
