/*
 * Builds one page of widgets once and refills it for question after question. ShowQuestion puts in
 * the texts and clears the marks of the last answer; ShowVerdict then marks the choices and brings
 * up the button to go on, so it has to follow the ShowQuestion whose choices it repeats. The
 * screen judges nothing itself: clicks go out as Answered and GoOnAsked, and the caller comes back
 * with the verdict. The flag answered_, set by these two methods, decides whether a click beside
 * the buttons counts as going on.
 */
#include "question_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "screen_parts.h"

namespace vexlorm {

namespace {

// Green and red dark enough for white type on them, and marks beside them:
// the verdict never rests on colour alone.
constexpr char kRight[] = "#1b7a34";
constexpr char kWrong[] = "#b3261e";

enum class Mark { kNone, kRight, kWrong };

// A new style sheet replaces the old one whole, so the alignment and padding are given every time,
// and kNone is enough to wipe the colours of the last question.
void StyleChoice(QPushButton* button, Mark mark) {
  QString style = QStringLiteral("text-align: left; padding: 0.3em 0.8em;");
  if (mark != Mark::kNone) {
    style += QStringLiteral(
                 "font-weight: bold; color: white; background-color: %1;"
                 "border: 1px solid palette(dark); border-radius: 3px;")
                 .arg(QLatin1String(mark == Mark::kRight ? kRight : kWrong));
  }
  button->setStyleSheet(style);
}

}  // namespace

QuestionScreen::QuestionScreen(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout();
  heading_ = MakeLabel(this, "heading", 0.9);
  score_ = MakeLabel(this, "runningScore", 0.9, false);
  score_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  top->addWidget(heading_, 1);
  top->addWidget(score_);
  layout->addLayout(top);

  time_left_ = new QProgressBar(this);
  time_left_->setObjectName(QStringLiteral("timeLeft"));
  time_left_->setTextVisible(true);
  time_left_->setFocusPolicy(Qt::NoFocus);
  SetTypeScale(time_left_, 0.8);
  time_left_->hide();
  layout->addWidget(time_left_);

  question_ = MakeLabel(this, "question", 1.4);
  question_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Keeps room for two lines, so a short question does not let the row collapse.
  question_->setMinimumHeight(question_->fontMetrics().lineSpacing() * 2);
  layout->addWidget(question_, 1);
  for (int place = 0; place < kChoiceCount; ++place) {
    QPushButton* button =
        MakeButton(this, QStringLiteral("choice%1").arg(place + 1));
    SetTypeScale(button, 1.1);
    StyleChoice(button, Mark::kNone);
    // The place goes out counted from 0: the button "choice4" emits Answered(3).
    connect(button, &QPushButton::clicked, this,
            [this, place] { emit Answered(place); });
    layout->addWidget(button);
    choices_[place] = button;
  }

  auto* bottom = new QHBoxLayout();
  verdict_ = MakeLabel(this, "verdict", 1.4);
  QFont bold = verdict_->font();
  bold.setBold(true);
  verdict_->setFont(bold);
  next_ = MakeButton(this, QStringLiteral("next"));
  next_->setText(QStringLiteral("次へ"));
  next_->setDefault(true);
  SetTypeScale(next_, 1.1);
  next_->setStyleSheet(QStringLiteral("padding: 0.3em 2em;"));
  // The row keeps its height while the button waits for the answer.
  QSizePolicy keep = next_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  next_->setSizePolicy(keep);
  next_->hide();
  connect(next_, &QPushButton::clicked, this, &QuestionScreen::GoOnAsked);
  bottom->addWidget(verdict_, 1);
  bottom->addWidget(next_);
  layout->addLayout(bottom);

  keys_ = MakeLabel(this, "keys", 0.75);
  keys_->setAlignment(Qt::AlignCenter);
  layout->addWidget(keys_);
}

void QuestionScreen::ShowQuestion(
    const QString& heading, const QString& score, const QString& text,
    const std::array<QString, kChoiceCount>& choices) {
  answered_ = false;
  heading_->setText(heading);
  score_->setText(score);
  question_->setText(text);
  // Kept because ShowVerdict builds the button texts anew, and the buttons hold them with the
  // number in front.
  choice_texts_ = choices;
  for (int place = 0; place < kChoiceCount; ++place) {
    StyleChoice(choices_[place], Mark::kNone);
    // The number is filled in first, so a "%1" inside a choice's own text is not taken for a
    // marker.
    SetButtonText(choices_[place],
                  QStringLiteral("%1.  %2").arg(place + 1).arg(choices[place]));
  }
  verdict_->setText(QString());
  next_->hide();
  keys_->setText(QStringLiteral(
      "1～5 かクリック: 答える　Esc: ジャンル選択へ　Ctrl+Q: 終了"));
}

void QuestionScreen::ShowVerdict(bool correct, int correct_place,
                                 int answered_place, const QString& score) {
  answered_ = true;
  score_->setText(score);
  QString verdict;
  if (correct)
    verdict = QStringLiteral("○ 正解");
  else if (answered_place < 0)
    verdict = QStringLiteral("× 時間切れ");
  else
    verdict = QStringLiteral("× 不正解");
  verdict_->setText(verdict);
  verdict_->setStyleSheet(QStringLiteral("color: %1;")
                              .arg(QLatin1String(correct ? kRight : kWrong)));
  for (int place = 0; place < kChoiceCount; ++place) {
    Mark mark = Mark::kNone;
    QString text =
        QStringLiteral("%1.  %2").arg(place + 1).arg(choice_texts_[place]);
    // The correct place is tested first, so a right answer gets the one mark. After a timeout
    // answered_place is -1, which matches no button, and only the correct choice is marked.
    if (place == correct_place) {
      mark = Mark::kRight;
      text += QStringLiteral("　○ 正解");
    } else if (place == answered_place) {
      mark = Mark::kWrong;
      text += QStringLiteral("　× あなたの答え");
    }
    SetButtonText(choices_[place], text);
    StyleChoice(choices_[place], mark);
  }
  next_->show();
  keys_->setText(QStringLiteral(
      "Space / Enter / クリック: 次へ　Esc: ジャンル選択へ　Ctrl+Q: 終了"));
}

void QuestionScreen::ShowTimeLeft(int left_ms, int limit_ms) {
  time_left_->setVisible(limit_ms > 0);
  // A range of 0 to 0 would turn the bar into Qt's busy indicator.
  if (limit_ms <= 0) return;
  time_left_->setRange(0, limit_ms);
  time_left_->setValue(std::max(0, left_ms));
  // Rounds up: 1001 ms shows 2, 1000 and 1 show 1, and 0 appears only when the time is over.
  time_left_->setFormat(
      QStringLiteral("残り %1秒").arg((std::max(0, left_ms) + 999) / 1000));
}

void QuestionScreen::mousePressEvent(QMouseEvent* event) {
  // The labels pass their clicks up to here; the buttons keep theirs.
  if (answered_ && event->button() == Qt::LeftButton) {
    event->accept();
    emit GoOnAsked();
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace vexlorm
