// The player's window offscreen, driven by keys and clicks as a player
// would, over a quiz data file the core's writer made.
#include "player_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "document/document.h"
#include "files/quiz_data_writer.h"
#include "platform/cp932_convert.h"
#include "play/quiz.h"
#include "play_options.h"
#include "player_start.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

std::string Sjis(const QString& text) {
  return *Utf8ToCp932(text.toStdString());
}

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Genre 1 holds "問題0".."問題5" (choices "正解k", "誤りk-2".."誤りk-5"),
// genre 3 nothing, every other genre one question with half-width text.
class PlayerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Document document;
    for (int k = 0; k < 6; ++k) {
      QString item = U("問題%1\n正解%1").arg(k);
      for (int c = 2; c <= 5; ++c) item += U("\n誤り%1-%2").arg(k).arg(c);
      document.List(0).InsertStrings(k, {Sjis(item)});
    }
    for (int g = 1; g < kGenreCount; ++g) {
      if (g == 2) continue;
      document.List(g).InsertStrings(
          0, {Sjis(U("Q %1 ｶﾅ & <b>\nA\nB\nC\nD\nE").arg(g + 1))});
    }
    path_ = dir_.File("QUIZ.KZQ");
    PutFile(path_, BuildQuizData(document, ScanQuizDataType(document)));
  }

  std::unique_ptr<PlayerWindow> Open(PlayOptions options) {
    std::unique_ptr<PlayerWindow> window =
        OpenPlayer(path_, options,
                   [this](const std::string& title, const std::string& text) {
                     told_.push_back(title + "|" + text);
                   });
    if (window) window->show();
    return window;
  }

  template <typename T>
  static QString Text(PlayerWindow& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(widget, nullptr) << name;
    if (!widget) return {};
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
  std::vector<std::string> told_;
};

// Seed 42 gives questions 1, 2 and 4 of genre 1, with choice orders
// (4 3 2 0 1), (3 2 4 1 0) and (1 3 0 2 4): choice 0, the correct one,
// stands at keys 4, 5 and 3.
TEST_F(PlayerWindowTest, AWholeRoundByKeysGivesTheScoreAndTheMissed) {
  PlayOptions options;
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
  EXPECT_EQ(Button(w, "choice1"), U("1.  誤り1-5"));
  EXPECT_EQ(Button(w, "choice4"), U("4.  正解1"));
  QTest::keyClick(&w, Qt::Key_Space);  // no answer yet: nothing
  EXPECT_EQ(Label(w, "question"), U("問題1"));
  QTest::keyClick(&w, Qt::Key_4);
  EXPECT_EQ(Label(w, "verdict"), U("正解"));
  EXPECT_TRUE(Button(w, "choice4").contains(U("○")));
  QTest::keyClick(&w, Qt::Key_1);  // answered already: nothing
  EXPECT_EQ(Label(w, "verdict"), U("正解"));
  QTest::keyClick(&w, Qt::Key_Space);

  EXPECT_EQ(Label(w, "question"), U("問題2"));
  QTest::keyClick(&w, Qt::Key_1);
  EXPECT_EQ(Label(w, "verdict"), U("不正解"));
  EXPECT_TRUE(Button(w, "choice1").contains(U("×")));
  EXPECT_TRUE(Button(w, "choice5").contains(U("○")));
  QTest::keyClick(&w, Qt::Key_Return);

  EXPECT_EQ(Label(w, "question"), U("問題4"));
  QTest::keyClick(&w, Qt::Key_3, Qt::KeypadModifier);
  EXPECT_EQ(Label(w, "verdict"), U("正解"));
  QTest::keyClick(&w, Qt::Key_Enter, Qt::KeypadModifier);

  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kResult);
  EXPECT_EQ(Label(w, "score"), U("3問中2問正解"));
  EXPECT_TRUE(Label(w, "time").startsWith(U("かかった時間: ")));
  EXPECT_EQ(Label(w, "missedHeading"), U("まちがえた問題 (1問)"));
  EXPECT_EQ(Text<QPlainTextEdit>(w, "missed"),
            U("問題2\n　正解: 正解2　(答え: 誤り2-4)"));

  // Enter: another round of the same genre; Esc: back to the choice.
  QTest::keyClick(&w, Qt::Key_Return);
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kQuestion);
  EXPECT_TRUE(Label(w, "heading").endsWith(U("1 / 3問")));
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_EQ(w.screen(), PlayerWindow::Screen::kGenreChoice);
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
  EXPECT_EQ(Button(w, "genre0"), U("0   全ジャンル   (12問)"));
  // Only the genres with questions are listed.
  EXPECT_EQ(w.findChild<QPushButton*>("genre3"), nullptr);
  EXPECT_TRUE(w.findChild<QPushButton*>("genre4")->isEnabled());

  // A genre without questions starts nothing.
  QTest::keyClick(&w, Qt::Key_3);
  EXPECT_EQ(w.screen(), PlayerWindow::Screen::kGenreChoice);
  EXPECT_EQ(Label(w, "note"), U("ジャンル3には問題がありません"));

  EXPECT_EQ(Label(w, "length"), U("1回の問題数: 10問"));
  QTest::keyClick(&w, Qt::Key_Plus);
  QTest::keyClick(&w, Qt::Key_Right);
  EXPECT_EQ(Label(w, "length"), U("1回の問題数: 12問"));  // no more than all
  QTest::keyClick(&w, Qt::Key_Plus);
  EXPECT_EQ(w.round_length(), 12);
  for (int i = 0; i < 20; ++i) QTest::keyClick(&w, Qt::Key_Left);
  QTest::keyClick(&w, Qt::Key_Plus);
  QTest::keyClick(&w, Qt::Key_Minus);
  QTest::keyClick(&w, Qt::Key_Plus);
  EXPECT_EQ(Label(w, "length"), U("1回の問題数: 2問"));

  // 0: all genres mixed; the genre of each question is named.
  QTest::keyClick(&w, Qt::Key_0);
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kQuestion);
  EXPECT_TRUE(Label(w, "heading").endsWith(U("1 / 2問")));
  EXPECT_EQ(Label(w, "note"), QString());
}

TEST_F(PlayerWindowTest, ClicksAnswerAndTextsShowAsTheFileHoldsThem) {
  PlayOptions options;
  options.genre = 3;  // genre 4: "Q 4 ｶﾅ & <b>"
  options.seed = 1;
  std::unique_ptr<PlayerWindow> window = Open(options);
  ASSERT_TRUE(window);
  PlayerWindow& w = *window;
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kQuestion);
  EXPECT_EQ(Label(w, "question"), U("Q 4 ｶﾅ & <b>"));
  EXPECT_EQ(Label(w, "heading"), U("ジャンル4　　1 / 1問"));
  // The choice that is "A" is the correct one, wherever it stands.
  int correct = -1;
  for (int place = 1; place <= 5; ++place) {
    if (Button(w, ("choice" + std::to_string(place)).c_str()).endsWith("A"))
      correct = place;
  }
  ASSERT_NE(correct, -1);
  const int wrong = correct == 1 ? 2 : 1;
  QTest::mouseClick(
      w.findChild<QPushButton*>(QStringLiteral("choice%1").arg(wrong)),
      Qt::LeftButton);
  EXPECT_EQ(Label(w, "verdict"), U("不正解"));
  QTest::keyClick(&w, Qt::Key_Space);
  ASSERT_EQ(w.screen(), PlayerWindow::Screen::kResult);
  EXPECT_EQ(Label(w, "score"), U("1問中0問正解"));
  EXPECT_TRUE(Text<QPlainTextEdit>(w, "missed")
                  .startsWith(U("Q 4 ｶﾅ & <b>\n　正解: A　(答え: ")));
}

TEST_F(PlayerWindowTest, AllGenresNameTheGenreOfAMissedQuestion) {
  PlayOptions options;
  options.genre = kAllGenres;
  options.count = 12;
  options.seed = 9;
  std::unique_ptr<PlayerWindow> window = Open(options);
  ASSERT_TRUE(window);
  for (int i = 0; i < 12; ++i) {
    // Always the first place: some of twelve answers are wrong.
    QTest::keyClick(window.get(), Qt::Key_1);
    QTest::keyClick(window.get(), Qt::Key_Space);
  }
  ASSERT_EQ(window->screen(), PlayerWindow::Screen::kResult);
  const QString missed = Text<QPlainTextEdit>(*window, "missed");
  EXPECT_TRUE(missed.startsWith(U("[ジャンル"))) << missed.toStdString();
}

struct RefusedCase {
  const char* name;
  std::string bytes;  // the file's content; "" for no file at all
  const char* message;
};

TEST_F(PlayerWindowTest, ARefusedFileIsToldAndEndsWithStatusOne) {
  const RefusedCase cases[] = {
      {"DAMAGED.KZQ", std::string(8 * 256, 'x'), "ファイル形式が違います"},
      {"SHORT.KZQ", std::string(100, '\0'), "ファイル形式が違います"},
      {"MISSING.KZQ", "", "ファイルが開けません"},
  };
  QApplication& app = *static_cast<QApplication*>(QCoreApplication::instance());
  for (const RefusedCase& c : cases) {
    const std::string path = dir_.File(c.name);
    if (!c.bytes.empty()) PutFile(path, c.bytes);
    PlayOptions options;
    options.path = path;
    options.delete_input = true;
    std::vector<std::string> told;
    const int status = RunPlayer(
        app, options, [&](const std::string& t, const std::string& m) {
          told.push_back(t + "|" + m);
        });
    EXPECT_EQ(status, 1) << c.name;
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
  EXPECT_FALSE(std::filesystem::exists(path_));
  EXPECT_EQ(window->screen(), PlayerWindow::Screen::kGenreChoice);
}

}  // namespace
}  // namespace vexlorm
