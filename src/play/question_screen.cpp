#include "question_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screen_parts.h"

namespace vexlorm {

namespace {

// The desktop's own colours for a marked choice: the selection's, so a dark
// palette stays dark.
void MarkButton(QPushButton* button, bool marked) {
  QPalette palette = button->parentWidget()->palette();
  if (marked) {
    palette.setColor(QPalette::Button, palette.color(QPalette::Highlight));
    palette.setColor(QPalette::ButtonText,
                     palette.color(QPalette::HighlightedText));
  }
  button->setPalette(palette);
  button->setAutoFillBackground(marked);
  QFont font = button->font();
  font.setBold(marked);
  button->setFont(font);
}

}  // namespace

QuestionScreen::QuestionScreen(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  heading_ = MakeLabel(this, "heading", 0.9);
  layout->addWidget(heading_);
  question_ = MakeLabel(this, "question", 1.5);
  question_->setMinimumHeight(question_->fontMetrics().lineSpacing() * 3);
  question_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layout->addWidget(question_);
  layout->addSpacing(question_->fontMetrics().lineSpacing() / 2);
  for (int place = 0; place < kChoiceCount; ++place) {
    QPushButton* button =
        MakeButton(this, QStringLiteral("choice%1").arg(place + 1));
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
  layout->addWidget(verdict_);
  layout->addStretch();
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
