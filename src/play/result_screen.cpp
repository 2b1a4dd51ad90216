/*
 * Shows the end of a round from texts the caller has already worded: a score, a time and a
 * read-only list of missed questions. ShowResult sets every changing text anew, so one screen
 * serves round after round. The list never takes the focus, so paging through it has to come from
 * outside by way of ScrollMissed.
 */
#include "result_screen.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "screen_parts.h"

namespace vexlorm {

ResultScreen::ResultScreen(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  score_ = MakeLabel(this, "score", 2.0, false);
  score_->setAlignment(Qt::AlignCenter);
  QFont bold = score_->font();
  bold.setBold(true);
  score_->setFont(bold);
  layout->addWidget(score_);
  time_ = MakeLabel(this, "time", 1.0, false);
  time_->setAlignment(Qt::AlignCenter);
  layout->addWidget(time_);
  missed_heading_ = MakeLabel(this, "missedHeading", 1.0);
  layout->addWidget(missed_heading_);
  missed_ = new QPlainTextEdit(this);
  missed_->setObjectName(QStringLiteral("missed"));
  missed_->setReadOnly(true);
  missed_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(missed_, 1);
  QLabel* keys = MakeLabel(this, "keys", 0.8);
  keys->setAlignment(Qt::AlignCenter);
  keys->setText(
      QStringLiteral("Enter: もう一度　Esc: ジャンル選択へ　Ctrl+Q: 終了"));
  layout->addWidget(keys);
}

void ResultScreen::ShowResult(const QString& score, const QString& time,
                              const QStringList& missed) {
  score_->setText(score);
  time_->setText(QStringLiteral("かかった時間: %1").arg(time));
  missed_heading_->setText(
      missed.isEmpty()
          ? QStringLiteral("全問正解です")
          : QStringLiteral("まちがえた問題 (%1問)").arg(missed.size()));
  // With nothing missed the heading alone says so, and an empty box would only take up space.
  missed_->setVisible(!missed.isEmpty());
  missed_->setPlainText(missed.join(QStringLiteral("\n\n")));
  // A new list starts at its top, wherever the last one was scrolled to.
  missed_->verticalScrollBar()->setValue(0);
}

void ResultScreen::ScrollMissed(int pages) {
  QScrollBar* bar = missed_->verticalScrollBar();
  // Negative pages go up. The scroll bar clamps the value to its range, so -1 at the top stays at
  // 0.
  bar->setValue(bar->value() + pages * bar->pageStep());
}

}  // namespace vexlorm
