// The player's window offscreen, driven by keys and clicks as a player
// would, over a quiz data file the core's writer made.
#include "player_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "document/document.h"
#include "platform/cp932_convert.h"
#include "play/quiz.h"
#include "play_options.h"
#include "player_start.h"
#include "quiz_data/quiz_data_writer.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// The conversion result is dereferenced unchecked, so a text passed here has to be one that CP932
// can hold.
std::string Sjis(const QString& text) {
  return *Utf8ToCp932(text.toStdString());
}

// The literals hold Japanese text, so they are decoded as UTF-8 explicitly rather than through an
// implicit conversion.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Genre 1 holds "問題0".."問題5" (choices "正解k", "誤りk-2".."誤りk-5"),
// genre 3 nothing, every other genre one question with half-width text.
class PlayerWindowTest : public ::testing::Test {
 protected:
  // Writes a real quiz data file through the writer, so the tests also cover reading it back. Six
  // questions in genre 1 and one in each of the six other filled genres make the twelve that the
  // genre choice counts.
  void SetUp() override {
    Document document;
    for (int k = 0; k < 6; ++k) {
      // arg() replaces both %1 at once, so k = 4 gives "問題4" and "正解4". The first line is the
      // question and the second the correct choice, which is choice 0 before shuffling.
      QString item = U("問題%1\n正解%1").arg(k);
      // The suffix is one more than the choice's index: "誤り1-5" is choice 4 of question 1. The
      // orders expected further down are read with this.
      for (int c = 2; c <= 5; ++c) item += U("\n誤り%1-%2").arg(k).arg(c);
      document.List(0).InsertStrings(k, {Sjis(item)});
    }
    // List() counts genres from 0 while the screen counts from 1, hence g + 1 in the text.
    for (int g = 1; g < kGenreCount; ++g) {
      // Index 2 is genre 3 on screen. It stays empty for the test of a genre that cannot be
      // started.
      if (g == 2) continue;
      document.List(g).InsertStrings(
          0, {Sjis(U("Q %1 ｶﾅ & <b>\nA\nB\nC\nD\nE").arg(g + 1))});
    }
    path_ = dir_.File("QUIZ.KZQ");
    PutFile(path_, BuildQuizData(document, ScanQuizDataType(document)));
  }

  // The callback captures the fixture, so a window must not outlive it; the tests keep theirs in
  // local variables. A null result is passed on for the test to check.
  std::unique_ptr<PlayerWindow> Open(PlayOptions options) {
    std::unique_ptr<PlayerWindow> window =
        OpenPlayer(path_, options,
                   [this](const std::string& title, const std::string& text) {
                     told_.push_back(title + "|" + text);
                   });
    // The tests ask isVisible() of widgets inside the window, which stays false as long as the
    // window itself is not shown.
    if (window) window->show();
    return window;
  }

  // Finds a widget by object name and returns its text. A missing widget is recorded as a failure
  // and read as an empty string, so the test goes on without touching a null pointer.
  template <typename T>
  static QString Text(PlayerWindow& window, const char* name) {
    // The search covers the whole widget tree, hidden screens included. A name used on two
    // screens, such as "keys", would not tell which of them was found.
    T* widget = window.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(widget, nullptr) << name;
    if (!widget) return {};
    // QPlainTextEdit has no text(), so the choice has to be made at compile time; an ordinary if
    // would not compile for it.
    if constexpr (std::is_same_v<T, QPlainTextEdit>)
      return widget->toPlainText();
    else
      return widget->text();
  }
  static QString Label(PlayerWindow& w, const char* name) {
    return Text<QLabel>(w, name);
  }
  static QString Button(PlayerWindow& w, const char* name) {
    return Text<QPushButton>(w, name);
  }

  TempDirectory dir_;
  std::string path_;
  // Messages the player reported, as "title|text". It stays empty when nothing was refused.
  std::vector<std::string> told_;
};

// Seed 42 gives questions 1, 2 and 4 of genre 1, with choice orders
// (4 3 2 0 1), (3 2 4 1 0) and (1 3 0 2 4): choice 0, the correct one,
// stands at keys 4, 5 and 3.
TEST_F(PlayerWindowTest, AWholeRoundByKeysGivesTheScoreAndTheMissed) {
  PlayOptions options;
  // The genre is an index from 0, so this is genre 1. With a genre given, the window opens on the
  // first question and skips the genre choice.
  options.genre = 0;
  options.count = 3;
  options.seed = 42;
  std::unique_ptr<PlayerWindow> window = Open(options);
  ASSERT_TRUE(window);
  PlayerWindow& w = *window;
  EXPECT_EQ(w.windowTitle(), U("Vexlorm Player - QUIZ.KZQ"));
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kQuestion);

  EXPECT_EQ(Label(w, "question"), U("問題1"));
  EXPECT_EQ(Label(w, "heading"), U("ジャンル1　　1 / 3問"));
  EXPECT_EQ(Label(w, "runningScore"), U("0問正解 / 0問"));
  // The order (4 3 2 0 1) puts choice 4, "誤り1-5", at place 1 and choice 0, the correct one, at
  // place 4.
  EXPECT_EQ(Button(w, "choice1"), U("1.  誤り1-5"));
  EXPECT_EQ(Button(w, "choice4"), U("4.  正解1"));
  QTest::keyClick(&w, Qt::Key_Space);  // no answer yet: nothing
  EXPECT_EQ(Label(w, "question"), U("問題1"));
  QTest::keyClick(&w, Qt::Key_4);
  EXPECT_EQ(Label(w, "verdict"), U("○ 正解"));
  EXPECT_EQ(Button(w, "choice4"), U("4.  正解1　○ 正解"));
  EXPECT_EQ(Label(w, "runningScore"), U("1問正解 / 1問"));
  QTest::keyClick(&w, Qt::Key_1);  // answered already: nothing
  EXPECT_EQ(Label(w, "verdict"), U("○ 正解"));
  QTest::keyClick(&w, Qt::Key_Space);

  EXPECT_EQ(Label(w, "question"), U("問題2"));
  // The order is now (3 2 4 1 0): place 1 holds choice 3, "誤り2-4", and the correct one stands at
  // place 5. Place 2 is neither, so its text must stay without a mark.
  QTest::keyClick(&w, Qt::Key_1);
  EXPECT_EQ(Label(w, "verdict"), U("× 不正解"));
  // The answer given and the correct one are marked in words, not only in
  // red and green.
  EXPECT_EQ(Button(w, "choice1"), U("1.  誤り2-4　× あなたの答え"));
  EXPECT_EQ(Button(w, "choice5"), U("5.  正解2　○ 正解"));
  EXPECT_EQ(Button(w, "choice2"), U("2.  誤り2-3"));
  EXPECT_EQ(Label(w, "runningScore"), U("1問正解 / 2問"));
  QTest::keyClick(&w, Qt::Key_Return);

  EXPECT_EQ(Label(w, "question"), U("問題4"));
  // Keypad keys arrive with a modifier of their own, so a handler that compares modifiers strictly
  // would drop them. The digit and the Enter below cover both uses.
  QTest::keyClick(&w, Qt::Key_3, Qt::KeypadModifier);
  EXPECT_EQ(Label(w, "verdict"), U("○ 正解"));
  QTest::keyClick(&w, Qt::Key_Enter, Qt::KeypadModifier);

  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kResult);
  // Places 4 and 3 were right for the first and third questions and place 1 wrong for the second,
  // so two of three count and only question 2 is listed as missed.
  EXPECT_EQ(Label(w, "score"), U("3問中2問正解"));
  EXPECT_TRUE(Label(w, "time").startsWith(U("かかった時間: ")));
  EXPECT_EQ(Label(w, "missedHeading"), U("まちがえた問題 (1問)"));
  EXPECT_EQ(Text<QPlainTextEdit>(w, "missed"),
            U("問題2\n　あなたの答え: 誤り2-4　　正解: 正解2"));

  // Enter: another round of the same genre; Esc: back to the choice.
  QTest::keyClick(&w, Qt::Key_Return);
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kQuestion);
  EXPECT_TRUE(Label(w, "heading").endsWith(U("1 / 3問")));
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_EQ(w.screen(), PlayerWindow::Screen::kGenreChoice);
  // Closing is checked from the genre choice, the screen Esc has just led to.
  QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(told_.empty());
}

TEST_F(PlayerWindowTest, TheGenreChoiceTakesDigitsAndTheRoundLength) {
  std::unique_ptr<PlayerWindow> window = Open(PlayOptions());
  ASSERT_TRUE(window);
  PlayerWindow& w = *window;
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kGenreChoice);
  EXPECT_EQ(Button(w, "genre1"), U("1   ジャンル1   (6問)"));
  // Six questions of genre 1 and one from each of six others make 12; the empty genre 3 adds
  // nothing.
  EXPECT_EQ(Button(w, "genre0"), U("0   全ジャンル   (12問)"));
  // Only the genres with questions are listed.
  EXPECT_EQ(w.findChild<QPushButton*>("genre3"), nullptr);
  EXPECT_TRUE(w.findChild<QPushButton*>("genre4")->isEnabled());

  // A genre without questions starts nothing.
  QTest::keyClick(&w, Qt::Key_3);
  EXPECT_EQ(w.screen(), PlayerWindow::Screen::kGenreChoice);
  EXPECT_EQ(Label(w, "note"), U("ジャンル3には問題がありません"));

  // The length starts at 10, and Plus and Right each add one, which reaches the 12 questions the
  // file holds. The third step up must change nothing.
  EXPECT_EQ(Label(w, "length"), U("1回の問題数: 10問"));
  QTest::keyClick(&w, Qt::Key_Plus);
  QTest::keyClick(&w, Qt::Key_Right);
  EXPECT_EQ(Label(w, "length"), U("1回の問題数: 12問"));  // no more than all
  QTest::keyClick(&w, Qt::Key_Plus);
  EXPECT_EQ(w.round_length(), 12);
  // Eleven steps lead from 12 down to 1, and the other nine must stop there. Then plus, minus and
  // plus give 2, 1 and 2; a count that had slipped below 1 would end lower.
  for (int i = 0; i < 20; ++i) QTest::keyClick(&w, Qt::Key_Left);
  QTest::keyClick(&w, Qt::Key_Plus);
  QTest::keyClick(&w, Qt::Key_Minus);
  QTest::keyClick(&w, Qt::Key_Plus);
  EXPECT_EQ(Label(w, "length"), U("1回の問題数: 2問"));

  // 0: all genres mixed; the genre of each question is named.
  QTest::keyClick(&w, Qt::Key_0);
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kQuestion);
  EXPECT_TRUE(Label(w, "heading").endsWith(U("1 / 2問")));
  // The note about the empty genre must not outlive the start of a round.
  EXPECT_EQ(Label(w, "note"), QString());
}

TEST_F(PlayerWindowTest, ClicksAnswerAndTextsShowAsTheFileHoldsThem) {
  PlayOptions options;
  // The text has "&", which a button would take for a shortcut mark, and "<b>", which a label
  // could take for rich text. Both have to show as plain characters, and the half-width kana must
  // survive the conversion to CP932 and back.
  options.genre = 3;  // genre 4: "Q 4 ｶﾅ & <b>"
  options.seed = 1;
  std::unique_ptr<PlayerWindow> window = Open(options);
  ASSERT_TRUE(window);
  PlayerWindow& w = *window;
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kQuestion);
  EXPECT_EQ(Label(w, "question"), U("Q 4 ｶﾅ & <b>"));
  // No count is given, so the default length applies, yet the genre has one question and the round
  // is cut to that.
  EXPECT_EQ(Label(w, "heading"), U("ジャンル4　　1 / 1問"));
  // The choice that is "A" is the correct one, wherever it stands.
  int correct = -1;
  for (int place = 1; place <= 5; ++place) {
    if (Button(w, ("choice" + std::to_string(place)).c_str()).endsWith("A"))
      correct = place;
  }
  ASSERT_NE(correct, -1);
  // Any place but the correct one will do: 1, or 2 when the correct one stands at 1.
  const int wrong = correct == 1 ? 2 : 1;
  QTest::mouseClick(
      w.findChild<QPushButton*>(QStringLiteral("choice%1").arg(wrong)),
      Qt::LeftButton);
  EXPECT_EQ(Label(w, "verdict"), U("× 不正解"));
  QTest::keyClick(&w, Qt::Key_Space);
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kResult);
  EXPECT_EQ(Label(w, "score"), U("1問中0問正解"));
  // Which wrong letter was clicked depends on the order, so only the text before and after it is
  // compared.
  const QString missed = Text<QPlainTextEdit>(w, "missed");
  EXPECT_TRUE(missed.startsWith(U("Q 4 ｶﾅ & <b>\n　あなたの答え: ")));
  EXPECT_TRUE(missed.endsWith(U("　　正解: A")));
}

TEST_F(PlayerWindowTest, AllGenresNameTheGenreOfAMissedQuestion) {
  PlayOptions options;
  // The round takes all twelve questions, so every filled genre comes up in it.
  options.genre = kAllGenres;
  options.count = 12;
  options.seed = 9;
  std::unique_ptr<PlayerWindow> window = Open(options);
  ASSERT_TRUE(window);
  for (int i = 0; i < 12; ++i) {
    // Always the first place: some of twelve answers are wrong.
    QTest::keyClick(window.get(), Qt::Key_1);
    // The Space after the twelfth answer leads to the result instead of another question.
    QTest::keyClick(window.get(), Qt::Key_Space);
  }
  ASSERT_EQ(window->screen(), PlayerWindow::Screen::kResult);
  const QString missed = Text<QPlainTextEdit>(*window, "missed");
  // In a round of one genre the missed text starts with the question itself; only a mixed round
  // needs the genre in front.
  EXPECT_TRUE(missed.startsWith(U("[ジャンル"))) << missed.toStdString();
}

// Uses EXPECT because the ASSERT macros return without a value, which a function with a result
// cannot do.
QPushButton* ButtonNamed(PlayerWindow& w, const QString& name) {
  QPushButton* button = w.findChild<QPushButton*>(name);
  EXPECT_NE(button, nullptr) << name.toStdString();
  return button;
}

// The mouse alone: a genre, the answers, "次へ" or a click on the question,
// and the result's three buttons. No key is pressed.
TEST_F(PlayerWindowTest, ARoundPlaysWithTheMouseAlone) {
  PlayOptions options;
  options.count = 3;
  options.seed = 42;
  std::unique_ptr<PlayerWindow> window = Open(options);
  ASSERT_TRUE(window);
  PlayerWindow& w = *window;
  QTest::mouseClick(ButtonNamed(w, "genre1"), Qt::LeftButton);
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kQuestion);
  // The question screen keeps one "next" button for the whole round and only hides and shows it,
  // so this pointer stays good from question to question.
  QPushButton* next = ButtonNamed(w, "next");
  EXPECT_FALSE(next->isVisible());  // nothing to go on to before the answer
  // A label leaves the press to its parent, the question screen, which lets it pass while there is
  // no answer. The same click after an answer goes on, as checked below.
  QTest::mouseClick(w.findChild<QLabel*>("question"), Qt::LeftButton);
  EXPECT_EQ(Label(w, "question"), U("問題1"));

  // Question 1: the correct place 4, then "次へ".
  QTest::mouseClick(ButtonNamed(w, "choice4"), Qt::LeftButton);
  // The answer brings the button up, and as the default button it is also the one Enter would
  // press.
  ASSERT_TRUE(next->isVisible());
  EXPECT_TRUE(next->isDefault());
  EXPECT_EQ(next->text(), U("次へ"));
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(Label(w, "question"), U("問題2"));
  // Question 2: a wrong place, then a click on the question text.
  QTest::mouseClick(ButtonNamed(w, "choice1"), Qt::LeftButton);
  QTest::mouseClick(w.findChild<QLabel*>("question"), Qt::LeftButton);
  EXPECT_EQ(Label(w, "question"), U("問題4"));
  // Question 3: a click on the verdict line goes on as well.
  QTest::mouseClick(ButtonNamed(w, "choice3"), Qt::LeftButton);
  QTest::mouseClick(w.findChild<QLabel*>("verdict"), Qt::LeftButton);
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kResult);
  EXPECT_EQ(Label(w, "score"), U("3問中2問正解"));

  // "もう一度": the same genre and count; with a seed, the same order.
  QTest::mouseClick(ButtonNamed(w, "again"), Qt::LeftButton);
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kQuestion);
  EXPECT_EQ(Label(w, "heading"), U("ジャンル1　　1 / 3問"));
  // A fixed seed starts the generator afresh for every round, so question 1 comes first again with
  // its correct choice at place 4.
  EXPECT_EQ(Label(w, "question"), U("問題1"));
  EXPECT_EQ(Button(w, "choice4"), U("4.  正解1"));
  // The score does not matter here; the loop only has to reach the result screen.
  for (int i = 0; i < 3; ++i) {
    QTest::mouseClick(ButtonNamed(w, "choice1"), Qt::LeftButton);
    QTest::mouseClick(ButtonNamed(w, "next"), Qt::LeftButton);
  }
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kResult);
  QTest::mouseClick(ButtonNamed(w, "genreChoice"), Qt::LeftButton);
  EXPECT_EQ(w.screen(), PlayerWindow::Screen::kGenreChoice);

  // The mixed round keeps the count of 3, so three answers end it as well.
  QTest::mouseClick(ButtonNamed(w, "genre0"), Qt::LeftButton);
  for (int i = 0; i < 3; ++i) {
    QTest::mouseClick(ButtonNamed(w, "choice2"), Qt::LeftButton);
    QTest::mouseClick(ButtonNamed(w, "next"), Qt::LeftButton);
  }
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kResult);
  QTest::mouseClick(ButtonNamed(w, "quit"), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
}

// Without a seed "もう一度" draws a new round from where the last one left
// the generator.
TEST_F(PlayerWindowTest, AgainWithoutASeedDrawsAnew) {
  PlayOptions options;
  // Six is the whole of genre 1, so the rounds hold the same questions and can differ only in
  // their order and that of the choices.
  options.count = 6;
  std::unique_ptr<PlayerWindow> window = Open(options);
  ASSERT_TRUE(window);
  PlayerWindow& w = *window;
  std::vector<QString> rounds;
  for (int round = 0; round < 4; ++round) {
    if (round == 0)
      QTest::mouseClick(ButtonNamed(w, "genre1"), Qt::LeftButton);
    else
      QTest::mouseClick(ButtonNamed(w, "again"), Qt::LeftButton);
    QString order;
    for (int i = 0; i < 6; ++i) {
      // Question orders alone number 6! = 720, so three more rounds equal to the first have a
      // chance of 1 in 720 cubed, about 2.7e-9. The first choice's text lowers it further.
      order += Label(w, "question") + Button(w, "choice1");
      QTest::mouseClick(ButtonNamed(w, "choice1"), Qt::LeftButton);
      QTest::mouseClick(ButtonNamed(w, "next"), Qt::LeftButton);
    }
    rounds.push_back(order);
  }
  // Four rounds of six questions all alike by chance: odds below 1e-8.
  EXPECT_FALSE(rounds[0] == rounds[1] && rounds[1] == rounds[2] &&
               rounds[2] == rounds[3]);
}

// The place (1..5) of the choice "正解k", the correct one in this fixture.
int CorrectPlace(PlayerWindow& w) {
  // Works for genre 1 only, where no wrong choice contains "正解". It may be called after the answer
  // too, since the mark "○ 正解" is added to the correct button alone.
  for (int place = 1; place <= kChoiceCount; ++place) {
    auto* button =
        w.findChild<QPushButton*>(QStringLiteral("choice%1").arg(place));
    if (button && button->text().contains(QString::fromUtf8("正解")))
      return place;
  }
  return -1;
}

TEST_F(PlayerWindowTest, RunningOutOfTimeCountsAsWrong) {
  PlayOptions options;
  options.genre = 0;
  options.count = 2;
  // The limit is in seconds, the shortest whole one, to keep the wait brief.
  options.time_limit = 1;
  std::unique_ptr<PlayerWindow> window = Open(options);
  ASSERT_TRUE(window);
  PlayerWindow& w = *window;
  auto* bar = w.findChild<QProgressBar*>("timeLeft");
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->isVisible());
  // The seconds left are rounded up, so the bar still reads 1 when a few milliseconds have already
  // gone by.
  EXPECT_EQ(bar->format(), U("残り 1秒"));
  // The order is random here, so the question and the correct place are noted before the time runs
  // out and compared afterwards.
  const QString first = Label(w, "question");
  const int correct = CorrectPlace(w);
  ASSERT_NE(correct, -1);
  // qWaitFor keeps the event loop running, without which the window's timer could not fire. Five
  // seconds leave room for a slow machine.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Label(w, "verdict") == U("× 時間切れ"); }, 5000));
  EXPECT_EQ(Label(w, "runningScore"), U("0問正解 / 1問"));
  const QString correct_name = QStringLiteral("choice%1").arg(correct);
  EXPECT_TRUE(Text<QPushButton>(w, correct_name.toUtf8().constData())
                  .endsWith(U("　○ 正解")));
  // The digit keys have consecutive codes, so Key_0 + 3 is Key_3.
  QTest::keyClick(&w, Qt::Key_0 + correct);  // too late: nothing
  EXPECT_EQ(Label(w, "verdict"), U("× 時間切れ"));
  QTest::keyClick(&w, Qt::Key_Space);
  // Answered in time, the next question's clock stops with it.
  QTest::keyClick(&w, Qt::Key_0 + CorrectPlace(w));
  EXPECT_EQ(Label(w, "verdict"), U("○ 正解"));
  // Longer than the limit of one second: a clock still running would replace the verdict with "×
  // 時間切れ" in this time.
  QTest::qWait(1300);
  EXPECT_EQ(Label(w, "verdict"), U("○ 正解"));
  QTest::keyClick(&w, Qt::Key_Space);
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kResult);
  EXPECT_EQ(Label(w, "score"), U("2問中1問正解"));
  // Drops the two characters "問題", so "問題4" leaves "4", the number its correct choice carries too.
  const QString number = first.mid(2);  // "問題k"
  EXPECT_EQ(Text<QPlainTextEdit>(w, "missed"),
            first + U("\n　あなたの答え: (時間切れ)　　正解: 正解") + number);

  // The genre stays set, so the question screen is the one showing, and the bar is hidden for want
  // of a limit and not because its screen is.
  options.time_limit.reset();
  std::unique_ptr<PlayerWindow> untimed = Open(options);
  EXPECT_FALSE(untimed->findChild<QProgressBar*>("timeLeft")->isVisible());
}

// Every text on every screen stands whole in a window that fits the free
// area, from 800x600 up.
TEST_F(PlayerWindowTest, EachScreenFitsTheFreeAreaWithNoTextCut) {
  // A long question and long choices, so the texts have to wrap.
  Document document;
  // 58 full-width characters are 116 bytes in CP932, and the 14 of a choice are 28.
  const std::string long_text = Sjis(U("長").repeated(58));
  std::string item = long_text;
  for (int c = 0; c < 5; ++c) item += "\n" + Sjis(U("選").repeated(14));
  document.List(0).InsertStrings(0, {item});
  // Replaces the file SetUp wrote. This document has a single question, so one answer is enough to
  // reach the result.
  PutFile(path_, BuildQuizData(document, ScanQuizDataType(document)));

  // The last area does not start at the origin, so a window placed from its size alone would stand
  // outside it.
  for (const QRect available : {QRect(0, 0, 800, 600), QRect(0, 0, 1024, 600),
                                QRect(100, 30, 1600, 1000)}) {
    SCOPED_TRACE(available.width());
    PlayOptions options;
    options.seed = 1;
    options.time_limit = 60;
    std::unique_ptr<PlayerWindow> window = Open(options);
    ASSERT_TRUE(window);
    PlayerWindow& w = *window;
    // Fits the window to the area of this case instead of the screen the test happens to run on.
    w.FitInto(available);
    EXPECT_TRUE(available.contains(w.geometry())) << w.geometry().width();
    // Shrinking the type is a way to make the texts fit, but 9 points is the least accepted.
    EXPECT_GE(w.font().pointSizeF(), 9.0);
    const auto check_texts = [&](const char* screen) {
      // A new screen or text is laid out through posted events; measured before they run, the
      // widgets would still have their old sizes.
      QCoreApplication::processEvents();
      for (QLabel* label : w.findChildren<QLabel*>()) {
        // The labels of the screens not showing are found as well, and their sizes mean nothing.
        if (!label->isVisible() || label->text().isEmpty()) continue;
        // The height a wrapped label needs depends on the width it was given; one that does not
        // wrap has a fixed size, and its width is checked too.
        const int needed = label->wordWrap()
                               ? label->heightForWidth(label->width())
                               : label->sizeHint().height();
        EXPECT_GE(label->height(), needed)
            << screen << " " << label->objectName().toStdString();
        if (!label->wordWrap())
          EXPECT_GE(label->width(), label->sizeHint().width())
              << screen << " " << label->objectName().toStdString();
      }
      for (QPushButton* button : w.findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        EXPECT_GE(button->width(), button->sizeHint().width())
            << screen << " " << button->objectName().toStdString();
      }
    };
    check_texts("genre choice");
    QTest::keyClick(&w, Qt::Key_1);
    // Answers before measuring, because the marks make the choice texts longer and the verdict and
    // the button to go on take room as well.
    QTest::keyClick(&w, Qt::Key_2);
    check_texts("question");
    QTest::keyClick(&w, Qt::Key_Space);
    check_texts("result");
  }
}

TEST_F(PlayerWindowTest, QtsOwnTextsAreJapanese) {
  // Qt allows one application object in a process, so the test borrows the one already running.
  QApplication& app = *static_cast<QApplication*>(QCoreApplication::instance());
  PlayOptions options;
  // A missing file makes RunPlayer return with status 1. The texts are looked up after that, so
  // the translations must be installed even for a refused file and stay in place after the call.
  options.path = dir_.File("MISSING.KZQ");
  EXPECT_EQ(
      RunPlayer(app, options, [](const std::string&, const std::string&) {}),
      1);
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"),
            U("Look in:"));
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"),
            U("File &name:"));
}

struct RefusedCase {
  const char* name;
  std::string bytes;  // the file's content; "" for no file at all
  const char* message;
};

TEST_F(PlayerWindowTest, ARefusedFileIsToldAndEndsWithStatusOne) {
  // The two files that exist, of 2048 and 100 bytes, get the same message about the format; the
  // one that does not gets the message about opening.
  const RefusedCase cases[] = {
      {"DAMAGED.KZQ", std::string(8 * 256, 'x'), "ファイル形式が違います"},
      {"SHORT.KZQ", std::string(100, '\0'), "ファイル形式が違います"},
      {"MISSING.KZQ", "", "ファイルが開けません"},
  };
  QApplication& app = *static_cast<QApplication*>(QCoreApplication::instance());
  for (const RefusedCase& c : cases) {
    const std::string path = dir_.File(c.name);
    // No bytes means no file is made, which is the missing case itself.
    if (!c.bytes.empty()) PutFile(path, c.bytes);
    PlayOptions options;
    options.path = path;
    options.delete_input = true;
    std::vector<std::string> told;
    const int status = RunPlayer(
        app, options, [&](const std::string& t, const std::string& m) {
          told.push_back(t + "|" + m);
        });
    // EXPECT lets the remaining cases run after a failure, and the name tells which one it was.
    EXPECT_EQ(status, 1) << c.name;
    // Comparing the whole list also proves that the message came once and not twice.
    EXPECT_EQ(told,
              std::vector<std::string>{std::string("エラー|") + c.message +
                                       "\nファイル名:" + path});
    // A refused file is not taken, even with --delete-input.
    EXPECT_EQ(std::filesystem::exists(path), !c.bytes.empty());
  }
}

TEST_F(PlayerWindowTest, DeleteInputRemovesTheFileOnceRead) {
  PlayOptions options;
  options.delete_input = true;
  std::unique_ptr<PlayerWindow> window = Open(options);
  ASSERT_TRUE(window);
  // The window holds the quiz in memory, so the file can go while the player is still on the genre
  // choice.
  EXPECT_FALSE(std::filesystem::exists(path_));
  EXPECT_EQ(window->screen(), PlayerWindow::Screen::kGenreChoice);
}

}  // namespace
}  // namespace vexlorm
