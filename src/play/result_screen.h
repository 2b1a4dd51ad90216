// The end of a round: the score, the time taken, the missed questions with
// the answer given and the correct one (for the author to proofread), and
// "もう一度", "ジャンル選択", "終了".
#ifndef VEXLORM_PLAY_RESULT_SCREEN_H_
#define VEXLORM_PLAY_RESULT_SCREEN_H_

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace vexlorm {

class ResultScreen : public QWidget {
  Q_OBJECT

 public:
  explicit ResultScreen(QWidget* parent = nullptr);

  // `missed`: one entry per missed question, already laid out.
  void ShowResult(const QString& score, const QString& time,
                  const QStringList& missed);
  void ScrollMissed(int pages);

 signals:
  void AgainAsked();
  void GenreChoiceAsked();
  void QuitAsked();

 private:
  QLabel* score_ = nullptr;
  QLabel* time_ = nullptr;
  QLabel* missed_heading_ = nullptr;
  QPlainTextEdit* missed_ = nullptr;
};

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_RESULT_SCREEN_H_
