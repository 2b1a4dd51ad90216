// The player on real screens: its frame, title bar included, inside the free
// area of a 1024x600 screen and of a 1600x1000 one, a round played with
// clicks alone, and the editor's F6 starting it on a set whose only filled
// genre is genre 1.
//
// Each screen is an Xvfb of its own with openbox, so the frames are real;
// a child run of this program plays on it. Without Xvfb and openbox the
// tests are skipped.
#include <stdlib.h>
#include <sys/stat.h>

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "commands/commands.h"
#include "document/document.h"
#include "editor/workspace.h"
#include "gui/support/x_server.h"
#include "play/quiz.h"
#include "play_options.h"
#include "player_start.h"
#include "player_window.h"
#include "quiz_data/quiz_data_writer.h"
#include "support/temp_directory.h"

using namespace vexlorm;

namespace {

constexpr char kChildRun[] = "VEXLORM_PLAYER_CHILD_RUN";

int Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  return 1;
}

// Genre 1 alone holds questions: "Qk" with the correct choice "Rk".
Document GenreOneOnly() {
  Document document;
  for (int k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k);
    document.List(0).InsertStrings(
        k, {"Q" + n + "\nR" + n + "\nW" + n + "b\nW" + n + "c\nW" + n + "d\nW" +
            n + "e"});
  }
  return document;
}

bool Click(PlayerWindow& w, const QString& name) {
  auto* button = w.findChild<QPushButton*>(name);
  if (!button || !button->isVisible()) return false;
  QTest::mouseClick(button, Qt::LeftButton);
  return true;
}

// On the child's screen: the frame inside the free area once the window
// manager has framed it, then a whole round by clicks.
int PlayByClicks() {
  TempDirectory dir;
  const std::string path = dir.File("ONE.KZQ");
  const Document document = GenreOneOnly();
  PutFile(path, BuildQuizData(document, ScanQuizDataType(document)));
  PlayOptions options;
  options.count = 4;
  std::unique_ptr<PlayerWindow> window =
      OpenPlayer(path, options, [](const std::string&, const std::string& m) {
        std::fprintf(stderr, "told: %s\n", m.c_str());
      });
  if (!window) return Fail("no window");
  PlayerWindow& w = *window;
  w.show();
  if (!QTest::qWaitForWindowExposed(&w, 5000)) return Fail("never shown");
  if (!QTest::qWaitFor([&] { return w.frameGeometry() != w.geometry(); }, 5000))
    return Fail("never framed");
  const QRect available = w.QWidget::screen()->availableGeometry();
  const bool inside = QTest::qWaitFor(
      [&] { return available.contains(w.frameGeometry()); }, 3000);
  const QRect frame = w.frameGeometry();
  std::fprintf(stderr, "free area %dx%d+%d+%d, frame %dx%d+%d+%d\n",
               available.width(), available.height(), available.x(),
               available.y(), frame.width(), frame.height(), frame.x(),
               frame.y());
  if (!inside) return Fail("the frame runs off the free area");

  if (w.findChild<QPushButton*>("genre2")) return Fail("an empty genre listed");
  if (!Click(w, "genre1")) return Fail("no genre 1");
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 4; ++i) {
      if (!Click(w, "choice1")) return Fail("no choice 1");
      // Every other question goes on by a click on its text.
      if (i % 2 == 0) {
        if (!Click(w, "next")) return Fail("no 次へ");
      } else {
        QTest::mouseClick(w.findChild<QLabel*>("question"), Qt::LeftButton);
      }
    }
    if (w.screen() != PlayerWindow::Screen::kResult)
      return Fail("the clicks did not end the round");
    if (round == 0 && !Click(w, "again")) return Fail("no もう一度");
  }
  if (!Click(w, "genreChoice")) return Fail("no ジャンル選択");
  if (w.screen() != PlayerWindow::Screen::kGenreChoice)
    return Fail("ジャンル選択 did not go back");
  if (!Click(w, "genre0")) return Fail("no 全ジャンル");
  for (int i = 0; i < 4; ++i) {
    Click(w, "choice2");
    Click(w, "next");
  }
  if (!Click(w, "quit")) return Fail("no 終了");
  return w.isVisible() ? Fail("終了 left the window open") : 0;
}

// The editor with a set whose only questions are in genre 1: F6 is
// enabled and starts the real player, whose window then shows.
int TestPlayFromTheEditor() {
  TempDirectory dir;
  const std::string runtime = dir.File("run");
  ::mkdir(runtime.c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  Workspace workspace;
  MainWindow window(workspace);
  // The player beside the editor of the build, not beside this program.
  workspace.executable_directory = VEXLORM_TEST_BINARY_DIR;
  window.show();
  window.StartWith(std::string());
  Document& document = window.editor().document();
  document.List(0).InsertStrings(0, {"Q\nA\nB\nC\nD\nE"});
  window.editor().UpdateCommandStatesNow();
  QAction* test_play = window.Action(CM_TESTPLAY);
  if (!test_play || !test_play->isEnabled()) return Fail("F6 is greyed");
  test_play->trigger();
  QString found;
  const bool shown = QTest::qWaitFor(
      [&] {
        QProcess search;
        search.start("xdotool", {"search", "--onlyvisible", "--name",
                                 QString::fromUtf8("^Vexlorm Player - ")});
        search.waitForFinished(3000);
        found = QString::fromUtf8(search.readAllStandardOutput()).trimmed();
        return !found.isEmpty();
      },
      10000);
  if (!shown) return Fail("no player window after F6");
  const QString id = found.split('\n').first();
  QProcess::execute("xdotool", {"key", "--window", id, "ctrl+q"});
  return 0;
}

// Starts a child run on a screen of its own; its status, and its words.
int OnScreen(const char* screen, const char* run, QString* said) {
  XvfbServer x(XvfbServer::WindowManager::kOpenbox, screen);
  if (!x.running()) return -1;
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", QString::fromStdString(x.display()));
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert(kChildRun, run);
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {});
  const bool finished = child.waitForFinished(60000);
  *said = QString::fromUtf8(child.readAllStandardError());
  if (!finished) {
    child.kill();
    child.waitForFinished(5000);
    return -2;
  }
  return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
}

}  // namespace

class PlayerOnScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void FitsAndPlaysByClicks_data() {
    QTest::addColumn<QString>("screen");
    QTest::newRow("1024x600") << "1024x600x24";
    QTest::newRow("1600x1000") << "1600x1000x24";
    QTest::newRow("800x600") << "800x600x24";
  }
  void FitsAndPlaysByClicks() {
    QFETCH(QString, screen);
    QString said;
    const int status = OnScreen(screen.toUtf8().constData(), "play", &said);
    if (status == -1) QSKIP("Xvfb with openbox is not available");
    qInfo("%s", qPrintable(said));
    QCOMPARE(status, 0);
  }

  void F6PlaysASetWithOnlyGenreOne() {
    QString said;
    const int status = OnScreen("1024x768x24", "editor", &said);
    if (status == -1) QSKIP("Xvfb with openbox is not available");
    qInfo("%s", qPrintable(said));
    QCOMPARE(status, 0);
  }
};

int main(int argc, char** argv) {
  if (const char* run = getenv(kChildRun)) {
    QApplication app(argc, argv);
    return std::string(run) == "editor" ? TestPlayFromTheEditor()
                                        : PlayByClicks();
  }
  QApplication app(argc, argv);
  PlayerOnScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "player_on_screen_test.moc"
