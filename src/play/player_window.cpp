/*
 * Plays rounds in one window with three stacked screens: genre choice, question and result. Clicks
 * and keys end in the same methods: StartRound makes a round, Answer settles the current question,
 * and GoOn shows the next one or the result. They share round_, which stays alive behind the
 * result screen, because playing again needs its genre, and is dropped by ShowGenreChoice. With a
 * time limit, a ticker reads a clock and answers in the player's place when the time is up.
 * FitInto sets size and place from a guessed frame, which is corrected once when the real frame is
 * known.
 */
#include "player_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "genre_choice_screen.h"
#include "play/round_texts.h"
#include "question_screen.h"
#include "result_screen.h"
#include "screen_parts.h"

namespace vexlorm {

namespace {

// Sets only how often the time left is refreshed; the time itself comes from a clock, so late
// ticks do not add up to an error.
constexpr int kTickMs = 100;

// A digit key 0-9 with no Ctrl or Alt (the keypad's too), or -1.
int DigitOf(const QKeyEvent* event) {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return -1;
  const int key = event->key();
  return key >= Qt::Key_0 && key <= Qt::Key_9 ? key - Qt::Key_0 : -1;
}

// Qt tells the main Return key from the keypad's Enter, so both are listed.
bool IsGoOnKey(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

QString GenreLabel(const Quiz& quiz, int genre) {
  // kAllGenres is no index into genre_names, so it has to be sorted out first.
  return genre == kAllGenres ? QStringLiteral("全ジャンル")
                             : QuizText(quiz.genre_names[genre]);
}

// The choice is an index in the quiz data, not a place on the screen; kNoChoice marks a question
// whose time ran out.
QString ChoiceText(const QuizQuestion& question, int choice) {
  return choice == kNoChoice ? QStringLiteral("(時間切れ)")
                             : QuizText(question.choices[choice]);
}

}  // namespace

PlayerWindow::PlayerWindow(Quiz quiz, const QString& file_name,
                           const PlayRules& rules, QWidget* parent)
    : QWidget(parent),
      quiz_(std::move(quiz)),
      rules_(rules),
      random_(rules.seed) {
  setObjectName(QStringLiteral("VEXLORMPLAYER"));
  setWindowTitle(QStringLiteral("Vexlorm Player - %1").arg(file_name));
  setFocusPolicy(Qt::StrongFocus);

  auto* layout = new QVBoxLayout(this);
  stack_ = new QStackedWidget(this);
  layout->addWidget(stack_);
  // Passes the member, since the constructor's parameter has been moved from.
  genre_choice_ = new GenreChoiceScreen(quiz_, stack_);
  question_ = new QuestionScreen(stack_);
  result_ = new ResultScreen(stack_);
  stack_->addWidget(genre_choice_);
  stack_->addWidget(question_);
  stack_->addWidget(result_);
  connect(genre_choice_, &GenreChoiceScreen::GenreChosen, this,
          &PlayerWindow::StartRound);
  // The screen sends only the step; SetRoundLength keeps the sum within its limits.
  connect(genre_choice_, &GenreChoiceScreen::LengthStep, this,
          [this](int step) { SetRoundLength(round_length_ + step); });
  connect(question_, &QuestionScreen::Answered, this, &PlayerWindow::Answer);
  connect(question_, &QuestionScreen::GoOnAsked, this, &PlayerWindow::GoOn);
  connect(result_, &ResultScreen::AgainAsked, this,
          [this] { StartRound(round_->genre()); });
  connect(result_, &ResultScreen::GenreChoiceAsked, this,
          &PlayerWindow::ShowGenreChoice);
  connect(result_, &ResultScreen::QuitAsked, this, &QWidget::close);
  ticker_.setInterval(kTickMs);
  connect(&ticker_, &QTimer::timeout, this, &PlayerWindow::Tick);

  // Both calls work on the screens and the stack, so they have to come after these are built.
  SetRoundLength(kDefaultRoundLength);
  ShowGenreChoice();
}

PlayerWindow::~PlayerWindow() = default;

void PlayerWindow::FitInto(const QRect& available) {
  available_ = available;
  // Until the window manager tells, the frame is taken as a title bar of
  // two lines of the desktop's type and a border of a quarter line.
  const QFontMetrics desktop(QApplication::font());
  // With a line spacing of 20, the border is 5 and the title 40, so an area of 1920 by 1080 leaves
  // 1910 by 1035 inside.
  const int border = desktop.lineSpacing() / 4;
  const int title = 2 * desktop.lineSpacing();
  const QSize inside(available.width() - 2 * border,
                     available.height() - title - border);

  // Large, clear type in the desktop's own face: half as large again as the
  // desktop's, at least 14 points, smaller only as far as the screen needs.
  const QFont base = QApplication::font();
  // A 10 point desktop starts at 15 and may shrink to 10; an 8 point one starts at 14 and may
  // shrink to 8.
  const double wanted = std::max(14.0, base.pointSizeF() * 1.5);
  const double least = std::min(wanted, std::max(8.0, base.pointSizeF()));
  QFont type = base;
  for (double points = wanted;; points -= 0.5) {
    // The last step may fall below the smallest size and is raised to it: from 15.3 with a least
    // of 10.2, the loop ends on 10.2, not 9.8.
    type.setPointSizeF(std::max(points, least));
    ApplyTypeSize(this, type);
    // The layout must take in the new type before it is measured.
    layout()->activate();
    // Measures at the width the window will have at least, 40 full-width characters, or less on a
    // narrow screen.
    const int width = std::min(
        inside.width(), fontMetrics().horizontalAdvance(QChar(0x3042)) * 40);
    // Wrapped text needs more height the narrower it gets, so the height is asked for at this
    // width where the layout supports it.
    const int needed = layout()->hasHeightForWidth()
                           ? layout()->totalHeightForWidth(width)
                           : layout()->totalMinimumSize().height();
    // The smallest size is accepted even if it does not fit, which also guarantees that the loop
    // ends.
    if (points <= least || (needed <= inside.height() &&
                            layout()->totalMinimumSize().width() <= width))
      break;
  }
  // 40 by 30 characters, or two thirds of a larger screen.
  const int em = fontMetrics().horizontalAdvance(QChar(0x3042));
  // With characters 20 wide, 800 by 600 is wanted; on 1920 by 1080, two thirds give 1280 by 720,
  // and the larger value wins in each direction.
  QSize size = QSize(em * 40, em * 30).expandedTo(available.size() * 2 / 3);
  // The screen's limit is applied last, so in this sum it outweighs the minimum the layout asks
  // for.
  size = size.expandedTo(layout()->totalMinimumSize()).boundedTo(inside);
  QRect place(QPoint(), size);
  place.moveCenter(available.center());
  // Centres the window together with its assumed frame: at 720 high in 1080, with title 40 and
  // border 5, the inside starts 197 below the top.
  place.moveTop(available.top() + title +
                (available.height() - title - border - size.height()) / 2);
  setGeometry(place);
}

bool PlayerWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The frame is known once the window manager has put it round the
  // window, which it tells with a move or a resize.
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::WindowActivate:
      // Equal geometries mean that no frame is known yet. The flag limits the correction to one
      // time, so later moves by the user are left alone.
      if (!frame_known_ && available_.isValid() &&
          frameGeometry() != geometry()) {
        // Set before the correction, because its resize and move can bring new events back into
        // this method.
        frame_known_ = true;
        KeepFrameInside();
      }
      break;
    default:
      break;
  }
  return handled;
}

void PlayerWindow::KeepFrameInside() {
  const QRect frame = frameGeometry();
  const QRect inner = geometry();
  // What the real frame adds on both sides together, in place of the guess in FitInto.
  const int extra_w = frame.width() - inner.width();
  const int extra_h = frame.height() - inner.height();
  QSize size = inner.size().boundedTo(
      QSize(available_.width() - extra_w, available_.height() - extra_h));
  QRect outer(frame.topLeft(),
              QSize(size.width() + extra_w, size.height() + extra_h));
  // The size was cut to fit above, so moving one edge inside cannot push the opposite one out.
  if (outer.right() > available_.right()) outer.moveRight(available_.right());
  if (outer.bottom() > available_.bottom())
    outer.moveBottom(available_.bottom());
  if (outer.left() < available_.left()) outer.moveLeft(available_.left());
  if (outer.top() < available_.top()) outer.moveTop(available_.top());
  if (outer == frame) return;
  resize(size);
  move(outer.topLeft());  // move() places the frame
}

// Derived from the stack instead of being stored, so the two cannot disagree.
PlayerWindow::Screen PlayerWindow::screen() const {
  if (stack_->currentWidget() == question_) return Screen::kQuestion;
  if (stack_->currentWidget() == result_) return Screen::kResult;
  return Screen::kGenreChoice;
}

void PlayerWindow::SetRoundLength(int length) {
  // The limit counts the whole quiz, not the genre played. An empty quiz still gives 1, because
  // std::clamp needs its low bound not to exceed the high one. With 12 questions, 99 becomes 12
  // and 0 becomes 1.
  const int most = std::max(1, quiz_.QuestionCount(kAllGenres));
  round_length_ = std::clamp(length, 1, most);
  genre_choice_->SetRoundLength(round_length_);
}

bool PlayerWindow::StartRound(int genre) {
  // With a fixed seed the generator is set back for each round, so playing again repeats the same
  // order.
  if (rules_.seed_fixed) random_ = SplitMix64(rules_.seed);
  round_ = Round::Start(quiz_, genre, round_length_, random_);
  // Without a round the user is taken back to the genre choice with the reason in its note. This
  // also serves a genre from the command line.
  if (!round_) {
    ShowGenreChoice();
    genre_choice_->SetNote(genre == kAllGenres
                               ? QStringLiteral("問題がありません")
                               : QStringLiteral("%1には問題がありません")
                                     .arg(GenreLabel(quiz_, genre)));
    return false;
  }
  genre_choice_->SetNote(QString());
  // Times the whole round; question_clock_ is restarted for each question.
  clock_.start();
  ShowCurrentQuestion();
  stack_->setCurrentWidget(question_);
  return true;
}

void PlayerWindow::ShowGenreChoice() {
  // Otherwise the ticks would go on after the round is left.
  ticker_.stop();
  round_.reset();
  stack_->setCurrentWidget(genre_choice_);
}

// Fills the question screen from the round's current state. Places on the screen are mapped
// through choice_order: if it begins with 4, the first place shows choices[4].
void PlayerWindow::ShowCurrentQuestion() {
  const QuizQuestion& question = round_->question();
  std::array<QString, kChoiceCount> choices;
  for (int place = 0; place < kChoiceCount; ++place)
    choices[place] = QuizText(question.choices[round_->choice_order()[place]]);
  question_->ShowQuestion(QStringLiteral("%1　　%2 / %3問")
                              .arg(GenreLabel(quiz_, question.genre))
                              .arg(round_->position() + 1)
                              .arg(round_->size()),
                          QString::fromStdString(RunningScoreText(
                              round_->correct_count(), round_->position())),
                          QuizText(question.text), choices);
  question_->ShowTimeLeft(rules_.time_limit_ms, rules_.time_limit_ms);
  // With 0 the ticker is not started, so no time-out can come.
  if (rules_.time_limit_ms > 0) {
    question_clock_.start();
    ticker_.start();
  }
}

// Takes a place on the screen, counted from 0, or a negative number for a time-out. Clicks, digit
// keys and the ticker all come through here.
void PlayerWindow::Answer(int place) {
  if (screen() != Screen::kQuestion || !round_) return;
  const AnswerOutcome outcome =
      place < 0 ? round_->TimeOut() : round_->Answer(place);
  // An ignored answer must leave the ticker and the shown verdict as they are.
  if (outcome == AnswerOutcome::kIgnored) return;
  ticker_.stop();
  // Taken at the last answer, so the time spent looking at its verdict is not counted. In a round
  // of three this is position 2.
  if (round_->position() + 1 == round_->size()) elapsed_ms_ = clock_.elapsed();
  question_->ShowVerdict(outcome == AnswerOutcome::kCorrect,
                         round_->correct_place(), place,
                         QString::fromStdString(RunningScoreText(
                             round_->correct_count(), round_->position() + 1)));
}

void PlayerWindow::TimeOut() { Answer(-1); }

void PlayerWindow::Tick() {
  // With a limit of 15000 and 15040 elapsed, left is -40, and the question counts as timed out.
  const int left =
      rules_.time_limit_ms - static_cast<int>(question_clock_.elapsed());
  question_->ShowTimeLeft(left, rules_.time_limit_ms);
  if (left <= 0) TimeOut();
}

void PlayerWindow::GoOn() {
  // Next() comes last because it needs a round; if it returns false, the screen stays as it is.
  if (screen() != Screen::kQuestion || !round_ || !round_->Next()) return;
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
    // The genre is named only where questions of several genres can be mixed.
    if (round_->genre() == kAllGenres)
      entry = QStringLiteral("[%1] ").arg(GenreLabel(quiz_, q.genre));
    entry += QuizText(q.text);
    // Both texts go into one arg() call, so a "%2" inside an answer is not taken for a
    // placeholder. Choice 0 is the right one in the quiz data.
    entry += QStringLiteral("\n　あなたの答え: %1　　正解: %2")
                 .arg(ChoiceText(q, m.given_choice), ChoiceText(q, 0));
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
  if (key == Qt::Key_Q && (event->modifiers() & Qt::ControlModifier)) {
    close();
    return;
  }
  const int digit = DigitOf(event);
  switch (screen()) {
    case Screen::kGenreChoice:
      // 1 to 8 become genres 0 to 7. A 9 fails the range test and ends in the default handling.
      if (digit >= 0 && digit <= kGenreCount) {
        StartRound(digit == 0 ? kAllGenres : digit - 1);
      } else if (key == Qt::Key_Plus || key == Qt::Key_Equal ||
                 key == Qt::Key_Right) {
        // Key_Equal counts as plus, since the two share a key on many keyboards and no Shift is
        // needed then.
        SetRoundLength(round_length_ + 1);
      } else if (key == Qt::Key_Minus || key == Qt::Key_Left) {
        SetRoundLength(round_length_ - 1);
      } else {
        QWidget::keyPressEvent(event);
      }
      return;
    case Screen::kQuestion:
      // The keys change their role with the answer: digits work only before it, Space and Enter
      // only after it.
      if (round_->answered()) {
        if (IsGoOnKey(key)) GoOn();
      } else if (digit >= 1 && digit <= kChoiceCount) {
        Answer(digit - 1);
      }
      // Tested apart from the branches above, so Esc leaves the round both before and after an
      // answer.
      if (key == Qt::Key_Escape) ShowGenreChoice();
      return;
    case Screen::kResult:
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The genre is passed as a plain number, so StartRound can replace round_ without losing
        // it.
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
