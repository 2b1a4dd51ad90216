/*
 * Shows how a round ended: the score, the time and a scrolling list of the missed questions, above
 * three buttons that only send signals. The widgets are built once, and ShowResult fills them
 * again for the next round. The list is set to take no focus, so ScrollMissed is there for the
 * owner to page through it.
 */
#include "result_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "screen_parts.h"

namespace vexlorm {

ResultScreen::ResultScreen(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  score_ = MakeLabel(this, "score", 1.8);
  score_->setAlignment(Qt::AlignCenter);
  QFont bold = score_->font();
  bold.setBold(true);
  score_->setFont(bold);
  layout->addWidget(score_);
  time_ = MakeLabel(this, "time", 1.0);
  time_->setAlignment(Qt::AlignCenter);
  layout->addWidget(time_);
  missed_heading_ = MakeLabel(this, "missedHeading", 1.0);
  layout->addWidget(missed_heading_);
  missed_ = new QPlainTextEdit(this);
  missed_->setObjectName(QStringLiteral("missed"));
  missed_->setReadOnly(true);
  missed_->setFocusPolicy(Qt::NoFocus);
  missed_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  SetTypeScale(missed_, 0.9);
  layout->addWidget(missed_, 1);

  auto* buttons = new QHBoxLayout();
  // The signals have the same signature, so a table of member pointers can connect the buttons in
  // one loop.
  const struct {
    const char* name;
    const char* text;
    void (ResultScreen::*signal)();
  } kButtons[] = {
      {"again", "もう一度", &ResultScreen::AgainAsked},
      {"genreChoice", "ジャンル選択", &ResultScreen::GenreChoiceAsked},
      {"quit", "終了", &ResultScreen::QuitAsked},
  };
  buttons->addStretch();
  for (const auto& b : kButtons) {
    QPushButton* button = MakeButton(this, QString::fromLatin1(b.name));
    button->setText(QString::fromUtf8(b.text));
    SetTypeScale(button, 1.1);
    button->setStyleSheet(QStringLiteral("padding: 0.3em 1.5em;"));
    // Makes "もう一度" the default button, in line with what Enter does according to the key line
    // below.
    if (b.signal == &ResultScreen::AgainAsked) button->setDefault(true);
    connect(button, &QPushButton::clicked, this, b.signal);
    buttons->addWidget(button);
  }
  buttons->addStretch();
  layout->addLayout(buttons);

  QLabel* keys = MakeLabel(this, "keys", 0.75);
  keys->setAlignment(Qt::AlignCenter);
  keys->setText(
      QStringLiteral("Enter: もう一度　Esc: ジャンル選択へ　PageUp/PageDown: "
                     "まちがえた問題を送る　Ctrl+Q: 終了"));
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
  // With nothing missed the heading says so, and an empty box would only take up room.
  missed_->setVisible(!missed.isEmpty());
  missed_->setPlainText(missed.join(QStringLiteral("\n\n")));
  // The list may still be scrolled down from an earlier round.
  missed_->verticalScrollBar()->setValue(0);
}

// Negative pages scroll up. The bar limits the value to its range, so paging past either end stops
// there.
void ResultScreen::ScrollMissed(int pages) {
  QScrollBar* bar = missed_->verticalScrollBar();
  bar->setValue(bar->value() + pages * bar->pageStep());
}

}  // namespace vexlorm
