/*
 * Runs the quiz with three pages in a stack and one Round at a time. StartRound creates the round,
 * Answer and GoOn take turns until it is finished, ShowResult reads its tally, and ShowGenreChoice
 * drops it. Clicks and keys end in the same methods, so the checks and limits there hold for both.
 * round_ is set whenever the question or result page is showing; the key handling relies on this.
 */
#include "player_window.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "genre_choice_screen.h"
#include "play/round_texts.h"
#include "question_screen.h"
#include "result_screen.h"
#include "screen_parts.h"

namespace vexlorm {

namespace {

// A digit key 0-9 with no Ctrl or Alt (the keypad's too), or -1.
int DigitOf(const QKeyEvent* event) {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return -1;
  const int key = event->key();
  return key >= Qt::Key_0 && key <= Qt::Key_9 ? key - Qt::Key_0 : -1;
}

bool IsGoOnKey(int key) {
  // Key_Return is the main key and Key_Enter the keypad's.
  return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

QString GenreLabel(const Quiz& quiz, int genre) {
  return genre == kAllGenres ? QStringLiteral("全ジャンル")
                             : QuizText(quiz.genre_names[genre]);
}

}  // namespace

PlayerWindow::PlayerWindow(Quiz quiz, const QString& file_name,
                           std::uint64_t seed, QWidget* parent)
    : QWidget(parent), quiz_(std::move(quiz)), random_(seed) {
  setObjectName(QStringLiteral("VEXLORMPLAYER"));
  setWindowTitle(QStringLiteral("Vexlorm Player - %1").arg(file_name));
  // The window must be able to hold the focus itself, since the quiz keys are handled in its
  // keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);
  // Large, clear type in the desktop's own face and colours.
  QFont large = font();
  // A 10-point desktop font becomes 15 points; an 8-point one would give 12 and is raised to 14. A
  // font sized in pixels reports -1 and also ends at 14.
  large.setPointSizeF(std::max(14.0, large.pointSizeF() * 1.5));
  // Set before the screens are made, because GenreChoiceScreen works out spacings and button
  // heights from font metrics in its constructor.
  setFont(large);

  auto* layout = new QVBoxLayout(this);
  stack_ = new QStackedWidget(this);
  layout->addWidget(stack_);
  genre_choice_ = new GenreChoiceScreen(quiz_, stack_);
  question_ = new QuestionScreen(stack_);
  result_ = new ResultScreen(stack_);
  stack_->addWidget(genre_choice_);
  stack_->addWidget(question_);
  stack_->addWidget(result_);
  connect(genre_choice_, &GenreChoiceScreen::GenreChosen, this,
          &PlayerWindow::StartRound);
  connect(genre_choice_, &GenreChoiceScreen::LengthStep, this,
          [this](int step) { SetRoundLength(round_length_ + step); });
  connect(question_, &QuestionScreen::Answered, this, &PlayerWindow::Answer);

  // Needs genre_choice_ to exist, as the length is also written to that screen.
  SetRoundLength(kDefaultRoundLength);
  ShowGenreChoice();
  resize(960, 720);
}

PlayerWindow::~PlayerWindow() = default;

// The page on show is the only record of the state, so there is no second variable to keep in
// step.
PlayerWindow::Screen PlayerWindow::screen() const {
  if (stack_->currentWidget() == question_) return Screen::kQuestion;
  if (stack_->currentWidget() == result_) return Screen::kResult;
  return Screen::kGenreChoice;
}

void PlayerWindow::SetRoundLength(int length) {
  // std::clamp requires its lower limit not to exceed the upper one; an empty quiz would give 1
  // and 0. With 30 questions in the quiz, a length of 50 becomes 30 and 0 becomes 1. The limit
  // counts all genres, not the one chosen later.
  const int most = std::max(1, quiz_.QuestionCount(kAllGenres));
  round_length_ = std::clamp(length, 1, most);
  genre_choice_->SetRoundLength(round_length_);
}

bool PlayerWindow::StartRound(int genre) {
  round_ = Round::Start(quiz_, genre, round_length_, random_);
  // round_ has already been overwritten, so a failed start also ends the previous round, and the
  // window returns to the genre page to say why.
  if (!round_) {
    ShowGenreChoice();
    genre_choice_->SetNote(genre == kAllGenres
                               ? QStringLiteral("問題がありません")
                               : QStringLiteral("%1には問題がありません")
                                     .arg(GenreLabel(quiz_, genre)));
    return false;
  }
  // Clears the note a refused start may have left, so it is gone when the user comes back.
  genre_choice_->SetNote(QString());
  clock_.start();
  ShowCurrentQuestion();
  stack_->setCurrentWidget(question_);
  return true;
}

void PlayerWindow::ShowGenreChoice() {
  round_.reset();
  stack_->setCurrentWidget(genre_choice_);
}

void PlayerWindow::ShowCurrentQuestion() {
  // choice_order() maps a place on the screen to an index in question.choices. position() counts
  // from 0, hence the + 1: the first of ten questions reads 1 / 10.
  const QuizQuestion& question = round_->question();
  std::array<QString, kChoiceCount> choices;
  for (int place = 0; place < kChoiceCount; ++place)
    choices[place] = QuizText(question.choices[round_->choice_order()[place]]);
  question_->ShowQuestion(QStringLiteral("%1　　%2 / %3問")
                              .arg(GenreLabel(quiz_, question.genre))
                              .arg(round_->position() + 1)
                              .arg(round_->size()),
                          QuizText(question.text), choices);
}

void PlayerWindow::Answer(int place) {
  // Both the question screen's signal and the digit keys arrive here; without a running round
  // there is nothing to answer.
  if (screen() != Screen::kQuestion || !round_) return;
  const AnswerOutcome outcome = round_->Answer(place);
  if (outcome == AnswerOutcome::kIgnored) return;
  // The time is taken at the last answer, not when the result page opens, so reading the last
  // verdict does not count. In a round of 10 this happens at position 9.
  if (round_->position() + 1 == round_->size()) elapsed_ms_ = clock_.elapsed();
  question_->ShowVerdict(outcome == AnswerOutcome::kCorrect,
                         round_->correct_place(), place);
}

void PlayerWindow::GoOn() {
  // When Next refuses to move on, the page stays as it is.
  if (!round_ || !round_->Next()) return;
  if (round_->finished())
    ShowResult();
  else
    ShowCurrentQuestion();
}

void PlayerWindow::ShowResult() {
  QStringList missed;
  for (const MissedQuestion& m : round_->missed()) {
    const QuizQuestion& q = *m.question;
    QString entry;
    // The genre is named only in a mixed round; otherwise it would be the same on every entry.
    if (round_->genre() == kAllGenres)
      entry = QStringLiteral("[%1] ").arg(GenreLabel(quiz_, q.genre));
    entry += QuizText(q.text);
    // choices[0] is the right answer in the quiz data. given_choice indexes that same unshuffled
    // list, so choice_order() is not applied here.
    entry +=
        QStringLiteral("\n　正解: %1　(答え: %2)")
            .arg(QuizText(q.choices[0]), QuizText(q.choices[m.given_choice]));
    missed << entry;
  }
  result_->ShowResult(QString::fromStdString(
                          ScoreText(round_->size(), round_->correct_count())),
                      QString::fromStdString(DurationText(elapsed_ms_)),
                      missed);
  stack_->setCurrentWidget(result_);
}

void PlayerWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Tested before the switch so that Ctrl+Q closes the window from every page.
  if (key == Qt::Key_Q && (event->modifiers() & Qt::ControlModifier)) {
    close();
    return;
  }
  const int digit = DigitOf(event);
  switch (screen()) {
    case Screen::kGenreChoice:
      // Digit 3 starts genre 2 and 0 starts all genres. A 9, or the -1 for no digit, falls through
      // to the tests below. Key_Equal counts as plus, so a US keyboard needs no Shift.
      if (digit >= 0 && digit <= kGenreCount) {
        StartRound(digit == 0 ? kAllGenres : digit - 1);
      } else if (key == Qt::Key_Plus || key == Qt::Key_Equal ||
                 key == Qt::Key_Right) {
        SetRoundLength(round_length_ + 1);
      } else if (key == Qt::Key_Minus || key == Qt::Key_Left) {
        SetRoundLength(round_length_ - 1);
      } else {
        QWidget::keyPressEvent(event);
      }
      return;
    case Screen::kQuestion:
      // An answered question waits for a go-on key and ignores digits; an open one takes only
      // digits within the number of choices. Each question therefore needs two key presses, and
      // Space cannot skip one.
      if (round_->answered()) {
        if (IsGoOnKey(key)) GoOn();
      } else if (digit >= 1 && digit <= kChoiceCount) {
        Answer(digit - 1);
      }
      // Leaves the round before or after an answer. ShowGenreChoice resets round_, so the answers
      // given so far are lost.
      if (key == Qt::Key_Escape) ShowGenreChoice();
      return;
    case Screen::kResult:
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The genre is passed as a plain int, so it survives StartRound overwriting round_. The
        // new round uses the current round_length_.
        StartRound(round_->genre());
      } else if (key == Qt::Key_Escape) {
        ShowGenreChoice();
      } else if (key == Qt::Key_PageDown || key == Qt::Key_Down) {
        result_->ScrollMissed(1);
      } else if (key == Qt::Key_PageUp || key == Qt::Key_Up) {
        result_->ScrollMissed(-1);
      }
      return;
  }
}

}  // namespace vexlorm
