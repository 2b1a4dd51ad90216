// The question clipboard format between two processes on a real X server:
// a copy made in the editor pastes in another program and the other way
// round. The offscreen platform keeps the clipboard inside one process, so
// this program starts its own Xvfb before the application exists and runs on
// the xcb platform.
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "app/main_window.h"
#include "commands/commands.h"
#include "document/genre_list_view.h"
#include "editor/workspace.h"
#include "gui/support/gui_fixture.h"
#include "gui/support/x_server.h"
#include "platform/cp932_convert.h"

using namespace vexlorm;

namespace {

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
  void RowsCopiedFromASheetPasteAsQuestionsAndUndoAtOnce();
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

// A spreadsheet program puts its rows on the clipboard as plain text with
// tabs between the cells.
void EditingClipboardTest::RowsCopiedFromASheetPasteAsQuestionsAndUndoAtOnce() {
  QApplication::clipboard()->clear();
  RealEditor editor;
  FillGenre(editor.workspace.document, 0, 2);
  editor.workspace.document.SelectSingleItem(0, 1);
  QProcess peer;
  QVERIFY(StartServingPeer(peer, "text",
                           "問題\t正解\t誤答1\t誤答2\t誤答3\t誤答4\n"
                           "日本一高い山は？\t富士山\t北岳\t奥穂高岳\t間ノ岳\t"
                           "槍ヶ岳\nP2\tA\tB\tC\tD\tE\n"));
  editor.Notify();
  QVERIFY(editor.window->Action(CM_PASTE)->isEnabled());
  editor.window->DispatchCommand(CM_PASTE);
  StopPeer(peer);
  const ListBox& list = editor.workspace.document.List(0);
  QCOMPARE(list.Count(), 5);
  QCOMPARE(
      list.Text(1),
      Utf8ToCp932("日本一高い山は？\n富士山\n北岳\n奥穂高岳\n間ノ岳\n槍ヶ岳")
          .value());
  QCOMPARE(list.Text(2), std::string("P2\nA\nB\nC\nD\nE"));
  QCOMPARE(list.Caret(), 3);
  editor.window->DispatchCommand(CM_UNDO);
  QCOMPARE(list.Count(), 3);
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
