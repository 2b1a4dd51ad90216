/*
 * Lays out one question with its heading, five choice buttons, a verdict and a line of key hints,
 * and switches it between asked and answered. A click is only passed on as a signal with the place
 * counted from 0; whether it was right is decided outside and comes back through ShowVerdict.
 * ShowQuestion must come first, because it stores the choice texts from which ShowVerdict builds
 * the marked button texts. The next ShowQuestion wipes the verdict and the marks.
 */
#include "question_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screen_parts.h"

namespace vexlorm {

namespace {

constexpr char kChoiceStyle[] = "text-align: left; padding: 0.4em 1em;";
// A marked choice takes the desktop's own selection colours, so a dark
// palette stays dark.
constexpr char kMarkedChoiceStyle[] =
    "text-align: left; padding: 0.4em 1em; font-weight: bold;"
    "background-color: palette(highlight); color: palette(highlighted-text);"
    "border: 1px solid palette(dark); border-radius: 3px;";

// Sets the whole style sheet either way, so a mark from the question before leaves nothing behind.
void MarkButton(QPushButton* button, bool marked) {
  button->setStyleSheet(
      QString::fromUtf8(marked ? kMarkedChoiceStyle : kChoiceStyle));
}

}  // namespace

QuestionScreen::QuestionScreen(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  heading_ = MakeLabel(this, "heading", 0.9);
  layout->addWidget(heading_);
  question_ = MakeLabel(this, "question", 1.5);
  // Room for three lines at the enlarged size, so the font must already be set when the metrics
  // are read.
  question_->setMinimumHeight(question_->fontMetrics().lineSpacing() * 3);
  question_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Only the question and the verdict have a stretch factor, so they share the spare height while
  // the buttons keep theirs.
  layout->addWidget(question_, 1);
  for (int place = 0; place < kChoiceCount; ++place) {
    QPushButton* button =
        MakeButton(this, QStringLiteral("choice%1").arg(place + 1));
    QFont font = button->font();
    font.setPointSizeF(font.pointSizeF() * 1.15);
    button->setFont(font);
    button->setMinimumHeight(button->fontMetrics().lineSpacing() * 2);
    MarkButton(button, false);
    // Captures place by value, as the loop variable is gone when the click comes.
    connect(button, &QPushButton::clicked, this,
            [this, place] { emit Answered(place); });
    layout->addWidget(button);
    choices_[place] = button;
  }
  verdict_ = MakeLabel(this, "verdict", 1.6, false);
  verdict_->setAlignment(Qt::AlignCenter);
  QFont bold = verdict_->font();
  bold.setBold(true);
  verdict_->setFont(bold);
  layout->addWidget(verdict_, 1);
  keys_ = MakeLabel(this, "keys", 0.8);
  keys_->setAlignment(Qt::AlignCenter);
  layout->addWidget(keys_);
}

void QuestionScreen::ShowQuestion(
    const QString& heading, const QString& text,
    const std::array<QString, kChoiceCount>& choices) {
  heading_->setText(heading);
  question_->setText(text);
  choice_texts_ = choices;
  for (int place = 0; place < kChoiceCount; ++place) {
    MarkButton(choices_[place], false);
    // The choice goes in last, so a "%1" within its text is left alone.
    SetButtonText(choices_[place],
                  QStringLiteral("%1.  %2").arg(place + 1).arg(choices[place]));
    choices_[place]->setEnabled(true);
  }
  verdict_->setText(QString());
  keys_->setText(
      QStringLiteral("1～5: 答える　Esc: ジャンル選択へ　Ctrl+Q: 終了"));
}

void QuestionScreen::ShowVerdict(bool correct, int correct_place,
                                 int answered_place) {
  verdict_->setText(correct ? QStringLiteral("正解")
                            : QStringLiteral("不正解"));
  for (int place = 0; place < kChoiceCount; ++place) {
    QString mark = QStringLiteral("    ");
    // The correct place is tested first, so a right answer gets only the circle. With
    // correct_place 4 and answered_place 0, button 5 gets ○ and button 1 gets ×.
    if (place == correct_place)
      mark = QStringLiteral("  ○ ");
    else if (place == answered_place)
      mark = QStringLiteral("  × ");
    SetButtonText(choices_[place], QStringLiteral("%1.  %2%3")
                                       .arg(place + 1)
                                       .arg(choice_texts_[place])
                                       .arg(mark));
    MarkButton(choices_[place], place == correct_place);
  }
  keys_->setText(QStringLiteral("Space / Enter: 次へ　Ctrl+Q: 終了"));
}

}  // namespace vexlorm
