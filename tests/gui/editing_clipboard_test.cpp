// The question clipboard format between two processes on a real X server:
// a copy made in the editor pastes in another program and the other way
// round. The offscreen platform keeps the clipboard inside one process, so
// this program starts its own Xvfb before the application exists and runs on
// the xcb platform.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <string>

#include "commands/commands.h"
#include "app/main_window.h"
#include "editor/workspace.h"
#include "document/genre_list_view.h"
#include "gui/support/gui_fixture.h"

using namespace vexlorm;

namespace {

bool XvfbInstalled() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t colon = dirs.find(':', start);
    if (colon == std::string::npos) colon = dirs.size();
    const std::string candidate = dirs.substr(start, colon - start) + "/Xvfb";
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = colon + 1;
  }
  return false;
}

// One Xvfb on a free display number for the life of the program.
class XvfbServer {
 public:
  XvfbServer() {
    installed_ = XvfbInstalled();
    if (!installed_) return;
    for (int attempt = 0; attempt < 20 && !running_; ++attempt) {
      const int display = 100 + (getpid() + attempt * 37) % 800;
      const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
      if (access(lock.c_str(), F_OK) == 0 || access(socket.c_str(), F_OK) == 0)
        continue;
      const std::string name = ":" + std::to_string(display);
      pid_ = fork();
      if (pid_ == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
          dup2(null, STDOUT_FILENO);
          dup2(null, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", name.c_str(), "-nolisten", "tcp", "-screen", "0",
               "1024x768x24", static_cast<char*>(nullptr));
        _exit(127);
      }
      if (pid_ < 0) return;
      for (int wait = 0; wait < 100; ++wait) {
        if (access(socket.c_str(), F_OK) == 0) {
          running_ = true;
          display_ = name;
          break;
        }
        if (waitpid(pid_, nullptr, WNOHANG) == pid_)
          break;  // it gave up (display taken)
        usleep(50 * 1000);
      }
      if (!running_) Stop();
    }
  }
  ~XvfbServer() { Stop(); }

  bool installed() const { return installed_; }
  bool running() const { return running_; }
  const std::string& display() const { return display_; }

 private:
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

  bool installed_ = false;
  bool running_ = false;
  std::string display_;
  pid_t pid_ = -1;
};

XvfbServer* g_xvfb = nullptr;

const char kPeer[] = VEXLORM_TEST_BINARY_DIR "/tests/qt_clipboard_peer";

// The editor with its own Qt host (the real clipboard) on a fresh document.
struct RealEditor {
  RealEditor() {
    workspace.settings.ini_path = (temp.path() + "/Vexlorm.INI").toStdString();
    window = std::make_unique<MainWindow>(workspace);
    window->show();
    QApplication::processEvents();
  }
  ~RealEditor() {
    workspace.document.SetModified(false);  // closing asks nothing
    window.reset();
  }
  void Notify() { emit window->CurrentListView()->Notified(); }

  QTemporaryDir temp;
  Workspace workspace;
  std::unique_ptr<MainWindow> window;
};

// Starts the peer serving `block` (or a plain text) and waits until it owns
// the clipboard.
bool StartServingPeer(QProcess& peer, const char* mode,
                      const QByteArray& block) {
  peer.start(kPeer, {mode});
  if (!peer.waitForStarted(5000)) return false;
  peer.write(block);
  peer.closeWriteChannel();
  QByteArray out;
  for (int waited = 0; waited < 10000 && !out.contains("ready"); waited += 20) {
    QTest::qWait(20);
    out += peer.readAllStandardOutput();
  }
  return out.contains("ready");
}

void StopPeer(QProcess& peer) {
  if (peer.state() != QProcess::NotRunning) {
    peer.kill();
    peer.waitForFinished(5000);
  }
}

}  // namespace

class EditingClipboardTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void CopyHerePastesInAnotherProgram();
  void CopyInAnotherProgramPastesHere();
  void AnotherProgramReplacingTheClipboardGreysPasteAtTheNextNotification();
};

void EditingClipboardTest::init() {
  if (!g_xvfb->installed()) QSKIP("Xvfb is not installed");
  QVERIFY2(g_xvfb->running(), "Xvfb did not start");
}

void EditingClipboardTest::CopyHerePastesInAnotherProgram() {
  RealEditor editor;
  FillGenre(editor.workspace.document, 0, 5);
  ListBox& list = editor.workspace.document.List(0);
  list.SetAllSelected(false);
  list.SetSelected(1, true);
  list.SetSelected(3, true);
  editor.window->DispatchCommand(CM_COPY);
  QVERIFY(editor.window->Action(CM_PASTE)->isEnabled());

  QProcess peer;
  peer.start(kPeer, {"read"});
  QVERIFY(peer.waitForStarted(5000));
  // This process serves the data while the peer asks: keep its events going.
  QTRY_VERIFY_WITH_TIMEOUT(peer.state() == QProcess::NotRunning, 15000);
  QCOMPARE(peer.exitCode(), 0);
  // Each entry followed by CR, then the terminating NUL.
  QCOMPARE(peer.readAllStandardOutput(),
           QByteArray("Q1\nA\nB\nC\nD\nE\rQ3\nA\nB\nC\nD\nE\r\0", 27));
}

void EditingClipboardTest::CopyInAnotherProgramPastesHere() {
  QApplication::clipboard()->clear();
  RealEditor editor;
  editor.Notify();
  QVERIFY(!editor.window->Action(CM_PASTE)->isEnabled());

  QProcess peer;
  // "問題" in code page 932, then a second question; the block ends in NUL.
  const QByteArray block(
      "\x96\xE2\x91\xE8\nA\nB\nC\nD\nE\r\rP2\nA\nB\nC\nD\nE\r\0", 30);
  QVERIFY(StartServingPeer(peer, "write", block));
  editor.Notify();
  QVERIFY(editor.window->Action(CM_PASTE)->isEnabled());
  editor.window->DispatchCommand(CM_PASTE);
  StopPeer(peer);
  const ListBox& list = editor.workspace.document.List(0);
  QCOMPARE(list.Count(), 3);
  QCOMPARE(list.Text(0), std::string("\x96\xE2\x91\xE8\nA\nB\nC\nD\nE"));
  QCOMPARE(list.Text(1), std::string("P2\nA\nB\nC\nD\nE"));
  QVERIFY(editor.workspace.document.modified());
}

void EditingClipboardTest::
    AnotherProgramReplacingTheClipboardGreysPasteAtTheNextNotification() {
  RealEditor editor;
  FillGenre(editor.workspace.document, 0, 1);
  editor.workspace.document.SelectSingleItem(0, 0);
  editor.window->DispatchCommand(CM_COPY);
  QVERIFY(editor.window->Action(CM_PASTE)->isEnabled());

  QProcess peer;
  QVERIFY(StartServingPeer(peer, "text", "plain text"));
  // Still enabled until the list's next notification; a paste finds nothing.
  QVERIFY(editor.window->Action(CM_PASTE)->isEnabled());
  editor.window->DispatchCommand(CM_PASTE);
  QCOMPARE(editor.workspace.document.List(0).Count(), 2);
  editor.Notify();
  QVERIFY(!editor.window->Action(CM_PASTE)->isEnabled());
  StopPeer(peer);
}

int main(int argc, char** argv) {
  XvfbServer xvfb;
  g_xvfb = &xvfb;
  if (xvfb.running()) {
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
  QApplication app(argc, argv);
  EditingClipboardTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "editing_clipboard_test.moc"
