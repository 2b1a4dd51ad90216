// The main window as the author meets it: the menu, the keys, the genre
// switches, the layout of the bars and the single instance.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/qt_single_instance.h"
#include "commands/commands.h"
#include "document/genre_list_view.h"
#include "gui/support/gui_fixture.h"
#include "ui/selector_bar.h"

using namespace vexlorm;

// Builds a real MainWindow through GuiFixture and checks its menu, shortcuts, genre switching, bar
// layout, stored window rectangle and list drawing against the document and settings behind it. Qt
// Test runs the private slots in declaration order, and each one builds its own fixture or
// temporary directory, so no state passes between them. The dialog test hands its callback to
// WhenModalOpens before it dispatches the command, because the modal dialog runs inside that
// dispatch. The later slots leave the window aside: they set SingleInstance objects against each
// other on a private socket path, and the last starts the built program as separate processes.
class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void MenuBarIsMenu1000();
  void LoadDataItemOnlyWithCanReadKzq();
  void AcceleratorsAreBoundToTheirCommands();
  void AltDigitsAndKeypadSwitchGenres();
  void GreyedCommandIgnoresItsKeys();
  void ComboBoxSwitchesGenreAndStatusFollows();
  void GenreMenuChecksCurrentGenre();
  void HiddenBarsGiveTheListTheirPlace();
  void EnvironmentDialogRelaysOutAtOnce();
  void AnchorZeroUsesDefaultPlace();
  void EveryCommandStoresWindowRectangle();
  void ListDrawsSelectionAndFollowsCaret();
  void SecondClaimActivatesFirst();
  void StaleSocketIsReplaced();
  void GarbageOnSocketIsDropped();
  void SecondProcessExitsAndFirstStays();
};

namespace {

// The menu as the window built it: "title|item|item|-|item..." per popup.
QStringList MenuLines(MainWindow& window) {
  QStringList lines;
  for (QAction* top : window.menuBar()->actions()) {
    QString line = top->text();
    // top->menu() is used without a null test, so each entry of the menu bar must carry a popup.
    for (QAction* a : top->menu()->actions()) {
      // A submenu is not descended into: it adds only ">" and its text, with no command number,
      // just as the expected lines are built from the table.
      if (a->menu()) {
        line += "|>" + a->text();
        continue;
      }
      // The object name of an action is its command number in decimal, so an item reads like
      // "1411=text" and a wrong binding shows up as well as a wrong caption.
      line += "|" + (a->isSeparator() ? QString("-")
                                      : a->objectName() + "=" + a->text());
    }
    lines << line;
  }
  return lines;
}

// Geometry is relative to the parent widget, so the result can be compared directly with the
// heights of the bars stacked above the list.
int ListTop(MainWindow& window) {
  return window.CurrentListView()->geometry().top();
}

}  // namespace

// Writes the MainMenu() table in the same line format as MenuLines and compares the two lists
// whole, so a missing, extra or misplaced item fails as surely as a changed text.
void MainWindowTest::MenuBarIsMenu1000() {
  GuiFixture f;
  QStringList expected;
  for (const MenuPopupDef& popup : MainMenu()) {
    QString line = QString::fromUtf8(popup.title);
    for (const MenuItemDef& item : popup.items) {
      if (item.submenu) {
        line += "|>" + QString::fromUtf8(item.text);
        continue;
      }
      // Command 0 marks a separator in the table. Submenus have been handled before this test, so
      // their command value plays no part.
      if (item.command == 0) {
        line += "|-";
        continue;
      }
      QString text = QString::fromUtf8(item.text);
      line += "|" + QString::number(item.command) + "=" + text;
    }
    expected << line;
  }
  QStringList actual = MenuLines(f.window());
  // The genre items are rewritten from the default names at the first
  // ClearDocument: "&1 ジャンル1\tAlt+1".
  for (int g = 1; g <= 8; ++g) {
    // For g = 1 this turns "1411=ジャンル&1" into "1411=&1 ジャンル1", with the Alt+1 part unchanged.
    // Index 3 is the fourth popup, so moving the genre menu in the table means changing it here.
    expected[3].replace(
        QString("%1=ジャンル&%2\tAlt+%2").arg(1410 + g).arg(g),
        QString("%1=&%2 ジャンル%2\tAlt+%2").arg(1410 + g).arg(g));
  }
  QCOMPARE(actual, expected);
  // Spot-check the resource texts themselves, not only the table.
  QCOMPARE(f.window().Action(CM_MAKEDATA)->text(),
           QString("けざもデータ(*.KZQ)の作成(&M)...\tF5"));
  QCOMPARE(f.window().Action(CM_EDITQUESTION)->text(),
           QString("問題の修正(&R)...\tEnt"));
  QCOMPARE(f.window().menuBar()->actions().at(0)->text(), QString("ﾌｧｲﾙ(&F)"));
  // Under the fixture's default settings the item is absent, not greyed: Action returns null for
  // it. The next test covers the other case.
  QVERIFY(!f.window().Action(CM_LOADDATA));
}

void MainWindowTest::LoadDataItemOnlyWithCanReadKzq() {
  Settings settings;
  // The setting goes in before the fixture builds the window, so the menu is built with it.
  settings.can_read_kzq = 1;
  GuiFixture f(settings);
  QMenu* file = f.window().menuBar()->actions().at(0)->menu();
  QList<QAction*> items = file->actions();
  int import_at = items.indexOf(f.window().Action(CM_IMPORT));
  // indexOf gives -1 when the import item is missing and 0 when it comes first. Requiring more
  // than 0 rules out both, which keeps import_at - 1 a valid index.
  QVERIFY(import_at > 0);
  QCOMPARE(items.at(import_at - 1)->objectName(), QString::number(CM_LOADDATA));
  QCOMPARE(items.at(import_at - 1)->text(),
           QString("けざもデータの読み込み(&U)..."));
}

void MainWindowTest::AcceleratorsAreBoundToTheirCommands() {
  GuiFixture f;
  struct Expect {
    int command;
    QList<QKeySequence> keys;
  };
  const QList<Expect> table = {
      {CM_FIND, {QKeySequence("Ctrl+F")}},
      {CM_REPLACE, {QKeySequence("Ctrl+R")}},
      // The desktop's shortcuts follow the accelerators.
      {CM_FINDPREV, {QKeySequence("Ctrl+P"), QKeySequence("Shift+F3")}},
      {CM_FINDNEXT, {QKeySequence("Ctrl+N"), QKeySequence("F3")}},
      {CM_CUT, {QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")}},
      {CM_COPY, {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")}},
      {CM_PASTE, {QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")}},
      {CM_DELETE, {QKeySequence("Del")}},
      {CM_HELPCONTENTS, {QKeySequence("F1")}},
      {CM_MAKEDATA, {QKeySequence("F5")}},
      {CM_TESTPLAY, {QKeySequence("F6")}},
      {CM_ADDQUESTION, {QKeySequence("Ins")}},
      {CM_NEW, {}},
      {CM_OPEN, {QKeySequence("Ctrl+O")}},
      {CM_SAVE, {QKeySequence("Ctrl+S")}},
      {CM_SAVEAS, {QKeySequence("Ctrl+Shift+S")}},
      {CM_EXIT, {QKeySequence("Ctrl+Q")}},
      {CM_SELECTALL, {QKeySequence("Ctrl+A")}},
      {CM_RECENT1, {}},
  };
  // The lists are compared in order, and Qt shows the first shortcut in the menu, so the
  // accelerator must precede the desktop's extra key. An empty list demands that the command has
  // no shortcut at all.
  for (const Expect& e : table) {
    QAction* action = f.window().Action(e.command);
    QVERIFY(action);
    QCOMPARE(action->shortcuts(), e.keys);
  }
}

void MainWindowTest::AltDigitsAndKeypadSwitchGenres() {
  GuiFixture f;
  FillGenre(f.document(), 2, 3);
  QLabel* status = f.window().Selector()->status();
  // The view is fetched afresh for each key, since every genre has its own list and only the
  // current one is visible. Alt+3 selects index 2, because genres count from zero.
  QTest::keyClick(f.window().CurrentListView(), Qt::Key_3, Qt::AltModifier);
  QCOMPARE(f.document().current_genre(), 2);
  QCOMPARE(status->text(), QString("#0001  問題数 3問  総問題数 3問 "));
  QVERIFY(f.window().ListView(2)->isVisible());
  QVERIFY(!f.window().ListView(0)->isVisible());
  // The same kind of digit as the numeric keypad sends it, with the keypad modifier set. The genre
  // reached is empty, so its own count falls to 0 while the total stays at 3 and the position
  // still reads #0001.
  QTest::keyClick(f.window().CurrentListView(), Qt::Key_8,
                  Qt::AltModifier | Qt::KeypadModifier);
  QCOMPARE(f.document().current_genre(), 7);
  QCOMPARE(status->text(), QString("#0001  問題数 0問  総問題数 3問 "));
  QCOMPARE(f.window().Selector()->combo()->currentIndex(), 7);
  QTest::keyClick(f.window().CurrentListView(), Qt::Key_1, Qt::AltModifier);
  QCOMPARE(f.document().current_genre(), 0);
}

void MainWindowTest::GreyedCommandIgnoresItsKeys() {
  GuiFixture f;
  f.window().EnableCommand(CM_GENRE1 + 4, false, false);
  QTest::keyClick(f.window().CurrentListView(), Qt::Key_5, Qt::AltModifier);
  QCOMPARE(f.document().current_genre(), 0);
  // Enabling the command again and repeating the key shows that the shortcut works, so the first
  // check cannot pass merely because nothing was bound to Alt+5.
  f.window().EnableCommand(CM_GENRE1 + 4, true, false);
  QTest::keyClick(f.window().CurrentListView(), Qt::Key_5, Qt::AltModifier);
  QCOMPARE(f.document().current_genre(), 4);
}

void MainWindowTest::ComboBoxSwitchesGenreAndStatusFollows() {
  GuiFixture f;
  FillGenre(f.document(), 5, 2);
  QComboBox* combo = f.window().Selector()->combo();
  QCOMPARE(combo->count(), 8);
  QCOMPARE(combo->itemText(5), QString("ジャンル6"));
  // The activated signal stands for a choice made by the user. Changing the index from code would
  // not send it, so the test emits it directly.
  emit combo->activated(5);
  QCOMPARE(f.document().current_genre(), 5);
  QVERIFY(f.window().ListView(5)->isVisible());
  // Choosing a genre also moves the keyboard focus out of the combo box and into the list of that
  // genre.
  QCOMPARE(QApplication::focusWidget(), f.window().ListView(5));
  QCOMPARE(f.window().Selector()->status()->text(),
           QString("#0001  問題数 2問  総問題数 2問 "));
}

void MainWindowTest::GenreMenuChecksCurrentGenre() {
  GuiFixture f;
  f.window().DispatchCommand(CM_GENRE1 + 3);
  // Qt sends aboutToShow just before a menu opens. The test emits it by hand, so that the check
  // marks can be brought up to date without a popup on the screen.
  emit f.window().GenreMenu()->aboutToShow();
  for (int g = 0; g < 8; ++g)
    QCOMPARE(f.window().Action(CM_GENRE1 + g)->isChecked(), g == 3);
  // A second switch shows that the old mark is cleared and marks do not pile up.
  f.window().DispatchCommand(CM_GENRE1 + 6);
  emit f.window().GenreMenu()->aboutToShow();
  QVERIFY(f.window().Action(CM_GENRE1 + 6)->isChecked());
  QVERIFY(!f.window().Action(CM_GENRE1 + 3)->isChecked());
}

void MainWindowTest::HiddenBarsGiveTheListTheirPlace() {
  GuiFixture f;
  const int bar = f.window().Selector()->BarHeight();
  QCOMPARE(f.window().Toolbar()->geometry(),
           QRect(0, 0, f.window().centralWidget()->width(), 22));
  QCOMPARE(f.window().Selector()->geometry().top(), 22);
  // Toolbar, selector and list are stacked: the list starts at 22 plus the selector's height,
  // which is measured because it is not a fixed number here.
  QCOMPARE(ListTop(f.window()), 22 + bar);
  f.workspace().settings.buttons = 0;
  // The fields of the settings are plain data. After changing them directly the test calls
  // Relayout to have the bars hidden and the list moved up.
  f.window().Relayout();
  QVERIFY(!f.window().Toolbar()->isVisible());
  QCOMPARE(f.window().Selector()->geometry().top(), 0);
  QCOMPARE(ListTop(f.window()), bar);
  f.workspace().settings.genre_selector = 0;
  f.window().Relayout();
  QVERIFY(!f.window().Selector()->isVisible());
  QCOMPARE(f.window().CurrentListView()->geometry(),
           f.window().centralWidget()->rect());
  // Hidden, not destroyed: the names and the selection follow the genre.
  f.window().DispatchCommand(CM_GENRE1 + 2);
  QCOMPARE(f.window().Selector()->combo()->currentIndex(), 2);
  QCOMPARE(f.window().Selector()->combo()->count(), 8);
}

void MainWindowTest::EnvironmentDialogRelaysOutAtOnce() {
  GuiFixture f;
  bool saw_dialog = false;
  // Registered ahead of the dispatch below, which is when the dialog opens. The result is kept in
  // saw_dialog, so a callback that never ran also fails the test.
  WhenModalOpens([&](QWidget* dialog) {
    saw_dialog = dialog->objectName() == "17000";
    auto* buttons = dialog->findChild<QCheckBox*>("17002");
    auto* selector = dialog->findChild<QCheckBox*>("17003");
    QVERIFY(buttons && buttons->isChecked() && selector &&
            selector->isChecked());
    buttons->setChecked(false);
    dialog->findChild<QPushButton*>("1")->click();
  });
  f.window().DispatchCommand(CM_SETUP);
  QApplication::processEvents();
  QVERIFY(saw_dialog);
  QCOMPARE(f.workspace().settings.buttons, 0);
  // Only the toolbar's box was cleared, so the selector stays visible and moves up to the top
  // edge.
  QCOMPARE(f.window().Selector()->geometry().top(), 0);
  QVERIFY(!f.window().Toolbar()->isVisible());

  // Cancel leaves everything as it was.
  WhenModalOpens([&](QWidget* dialog) {
    dialog->findChild<QCheckBox*>("17003")->setChecked(false);
    dialog->findChild<QPushButton*>("2")->click();
  });
  f.window().DispatchCommand(CM_SETUP);
  QApplication::processEvents();
  // The box was unchecked before Cancel was clicked, so a value of 1 shows that the dialog writes
  // its boxes to the settings only when accepted.
  QCOMPARE(f.workspace().settings.genre_selector, 1);
  QVERIFY(f.window().Selector()->isVisible());
}

void MainWindowTest::AnchorZeroUsesDefaultPlace() {
  Settings saved;
  saved.anchor = 0;
  saved.x = 11;
  saved.y = 22;
  saved.w = 333;
  saved.h = 244;
  GuiFixture plain(saved);
  // The saved rectangle is filled in although anchor is 0, so only the anchor flag can explain why
  // its size is not used.
  QVERIFY(plain.window().size() != QSize(333, 244));
  saved.anchor = 1;
  GuiFixture anchored(saved);
  // The stored rectangle is that of the outer frame, so it is compared with frameGeometry and not
  // with geometry.
  QCOMPARE(anchored.window().frameGeometry(), QRect(11, 22, 333, 244));
}

void MainWindowTest::EveryCommandStoresWindowRectangle() {
  GuiFixture f;
  f.window().resize(510, 320);
  QApplication::processEvents();
  // Zeroing the width first means that only a fresh store by the command can make the comparison
  // below succeed.
  f.workspace().settings.w = 0;
  f.window().DispatchCommand(CM_GENRE1 + 1);
  QCOMPARE(f.workspace().settings.w, f.window().frameGeometry().width());
  QCOMPARE(f.workspace().settings.h, f.window().frameGeometry().height());
  // Resizing without a command changes nothing stored.
  f.window().resize(520, 330);
  QApplication::processEvents();
  QVERIFY(f.workspace().settings.w != f.window().frameGeometry().width());
}

void MainWindowTest::ListDrawsSelectionAndFollowsCaret() {
  GuiFixture f;
  FillGenre(f.document(), 0, 300);
  GenreListView* view = f.window().CurrentListView();
  QApplication::processEvents();
  // Of 300 rows, row 250 starts out of sight, so the list has to scroll before the whole row can
  // lie within the viewport.
  f.document().SelectSingleItem(0, 250);
  QApplication::processEvents();
  const QRect row = view->visualRect(view->model()->index(250, 0));
  QVERIFY(view->viewport()->rect().contains(row));
  const QColor highlight =
      view->palette().color(QPalette::Active, QPalette::Highlight);
  const QColor base = view->palette().color(QPalette::Base);
  QImage shot = view->viewport()->grab().toImage();
  // Four pixels in from the right edge at half height, to sample the background of the row and not
  // its text.
  const QPoint inside(row.right() - 4, row.center().y());
  QCOMPARE(shot.pixelColor(inside), highlight);
  // Moving the selection repaints the old row as unselected.
  f.document().SelectSingleItem(0, 249);
  QApplication::processEvents();
  shot = view->viewport()->grab().toImage();
  QCOMPARE(shot.pixelColor(inside), base);
  const QRect above = view->visualRect(view->model()->index(249, 0));
  QCOMPARE(shot.pixelColor(QPoint(above.right() - 4, above.center().y())),
           highlight);
  // A text replaced in place is drawn at once.
  f.document().List(0).SetText(249, "Changed\nA\nB\nC\nD\nE");
  // The line breaks of an entry appear in the row as a wide slash with spaces around it: the
  // question first, then its five answers.
  QCOMPARE(view->model()->index(249, 0).data().toString(),
           QString("Changed  ／ A  ／ B  ／ C  ／ D  ／ E"));
}

void MainWindowTest::SecondClaimActivatesFirst() {
  QTemporaryDir dir;
  const QString path = dir.path() + "/instance.socket";
  SingleInstance first(path);
  QVERIFY(first.Claim());
  QSignalSpy activated(&first, &SingleInstance::ActivationRequested);
  SingleInstance second(path);
  // The refused claim is also the message to the first instance.
  QVERIFY(!second.Claim());
  // The spy was set up before the second claim. The signal is waited for, since the first instance
  // lives in this same thread and answers when the event loop runs.
  QVERIFY(activated.wait(3000));
}

void MainWindowTest::StaleSocketIsReplaced() {
  QTemporaryDir dir;
  const QString path = dir.path() + "/instance.socket";
  {
    // A crashed instance leaves its socket file behind.
    SingleInstance crashed(path);
    QVERIFY(crashed.Claim());
  }
  QFile stale(path);
  // The destructor may have removed the socket file. A plain file then takes its place, so that
  // something occupies the path in either case.
  if (!stale.exists()) {
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
  }
  SingleInstance next(path);
  QVERIFY(next.Claim());
  // A third claim must be refused, which shows that the new owner really listens and did not just
  // clear the path.
  SingleInstance third(path);
  QVERIFY(!third.Claim());
}

void MainWindowTest::GarbageOnSocketIsDropped() {
  QTemporaryDir dir;
  const QString path = dir.path() + "/instance.socket";
  SingleInstance first(path);
  QVERIFY(first.Claim());
  QSignalSpy activated(&first, &SingleInstance::ActivationRequested);
  // Three kinds of junk: a full line with the wrong words, a flood without a line end, and three
  // zero bytes. The last needs an explicit length, since a plain C string would end at its first
  // zero.
  for (const QByteArray& junk : {QByteArray("hello\n"), QByteArray(100000, 'x'),
                                 QByteArray("\0\0\0", 3)}) {
    QLocalSocket socket;
    socket.connectToServer(path);
    QVERIFY(socket.waitForConnected(1000));
    socket.write(junk);
    socket.waitForBytesWritten(1000);
    // A line, or more than a message may hold, is read and dropped by the
    // server; bytes without a line end can never activate.
    if (junk.contains('\n') || junk.size() > kMaxInstanceMessage)
      QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
    // Closes the connection from this side, which matters for the zero bytes: they are too short
    // to be dropped and have no line end, so the server may still be waiting for more.
    socket.abort();
  }
  QCOMPARE(activated.count(), 0);
  // The server still answers a real second start.
  SingleInstance second(path);
  QVERIFY(!second.Claim());
  QVERIFY(activated.wait(3000));
}

void MainWindowTest::SecondProcessExitsAndFirstStays() {
  QTemporaryDir runtime;
  // The runtime directory is made private to its owner, as the XDG rules demand of it.
  QFile::setPermissions(runtime.path(),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // All three XDG paths point into the temporary directory, so the processes neither meet a
  // running editor nor touch the user's own settings.
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  env.insert("XDG_CONFIG_HOME", runtime.path() + "/config");
  env.insert("XDG_STATE_HOME", runtime.path() + "/state");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  const QString program = QStringLiteral(VEXLORM_TEST_BINARY_DIR "/vexlorm");
  QProcess first;
  first.setProcessEnvironment(env);
  first.start(program, {});
  QVERIFY(first.waitForStarted());
  // Wait until the first instance listens.
  const QString socket_path =
      runtime.path() +
      QString("/vexlorm-%1.socket").arg(static_cast<qulonglong>(getuid()));
  // Polls up to 100 times at 50 ms, about five seconds, because a started process is not yet a
  // listening one.
  for (int i = 0; i < 100 && !QFile::exists(socket_path); ++i) QTest::qWait(50);
  QVERIFY(QFile::exists(socket_path));
  QProcess second;
  second.setProcessEnvironment(env);
  second.start(program, {runtime.path() + "/never-opened.KZX"});
  QVERIFY(second.waitForFinished(10000));
  QCOMPARE(second.exitStatus(), QProcess::NormalExit);
  QCOMPARE(second.exitCode(), 0);
  // The second process ended normally with code 0, and the first must have survived the meeting.
  QCOMPARE(first.state(), QProcess::Running);
  // On Unix kill() cannot be caught, so the first process has no chance to tidy up its socket
  // file.
  first.kill();
  first.waitForFinished();
  // After the first is killed, the next start becomes the first.
  QProcess third;
  third.setProcessEnvironment(env);
  third.start(program, {});
  QVERIFY(third.waitForStarted());
  // Here false is the good result: after 1.5 seconds the process is still running, whereas a start
  // that found a living instance would have exited.
  QVERIFY(!third.waitForFinished(1500));
  third.kill();
  third.waitForFinished();
}

// Supplies main with a QApplication. The .moc file is included below because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
