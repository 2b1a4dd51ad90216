// The recent files submenu, the desktop's shortcuts, files dropped on the
// window and its lists, and Qt's own texts in Japanese, in the real main
// window.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <string>

#include "app/file_dialog_layout.h"
#include "app/qt_translations.h"
#include "commands/commands.h"
#include "document/genre_list_view.h"
#include "gui/support/gui_fixture.h"
#include "platform/byte_file.h"
#include "settings/settings.h"
#include "support/temp_directory.h"
#include "ui/selector_bar.h"

using namespace vexlorm;

// Tests of the main window that drive it the way a user or the desktop would. Apart from the last
// test, each slot builds a GuiFixture, prepares files or settings, and queues the scripted host's
// answers before the command that asks for them. It then triggers actions, sends keys or delivers
// a drop, and reads the result back from the menus, the document's lists, the window title and the
// host's messages. The last test needs no main window: it installs Qt's translations and then
// inspects a button box and a file dialog.
class RecentFilesAndDropTest : public QObject {
  Q_OBJECT
 private slots:
  void SubmenuListsFilesNewestFirstWithTips();
  void OpenedFilesSurviveTheIniFile();
  void VanishedFileIsToldAndLeavesTheMenu();
  void DesktopShortcutsRunTheirCommands();
  void DroppedSourceOpensAfterThePrompt();
  void DroppedQuestionTextGoesInAtTheDropRow();
  void SeveralFilesAreRefused();
  void QtTextsAreJapaneseAndFitTheFileDialog();
};

namespace {

// Builds a source whose first genre holds one question with the five lines A to E, while G2 to G8
// are empty. Loaded, SourceText("QA") gives List(0) the single entry "QA\nA\nB\nC\nD\nE", which
// the tests compare against. The question must be a single line, as the count and the lines after
// it are fixed.
std::string SourceText(const std::string& question) {
  return "KZX - Source file for 'KEZAMO' - 1.00\n\n\nG1\n1\n" + question +
         "\nA\nB\nC\nD\nE\nG2\n0\nG3\n0\nG4\n0\nG5\n0\nG6\n0\nG7\n0\nG8\n0\n";
}

std::string Put(GuiFixture& f, const QString& name, const std::string& text) {
  const std::string path = f.TempPath(name).toStdString();
  PutFile(path, text);
  return path;
}

// Drops `paths` at `pos` of `target` as the window system delivers a drop.
void Drop(QWidget* target, const QPoint& pos,
          const std::vector<std::string>& paths) {
  // The events keep only a pointer to this object, so it has to outlive both of them.
  QMimeData mime;
  QList<QUrl> urls;
  for (const std::string& p : paths)
    urls << QUrl::fromLocalFile(QString::fromStdString(p));
  mime.setUrls(urls);
  // The enter has to come first: QApplication remembers the widget that accepted it and hands the
  // following drop to that widget.
  QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(pos), Qt::CopyAction, &mime, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QVERIFY(drop.isAccepted());
  // The drop is handled once the window system's drop is over.
  QTest::qWait(20);
}

// Flattens the menu to one string per visible action, such as "1151=&1 B.KZX", with "-" for a
// separator. Unused recent slots are hidden actions and so leave no line.
QStringList Visible(QMenu* menu) {
  QStringList lines;
  for (QAction* a : menu->actions()) {
    if (!a->isVisible()) continue;
    lines << (a->isSeparator() ? QString("-")
                               : a->objectName() + "=" + a->text());
  }
  return lines;
}

}  // namespace

void RecentFilesAndDropTest::SubmenuListsFilesNewestFirstWithTips() {
  Settings settings;
  // Added oldest first, so the expected menu is in reverse order. The names carry the characters
  // that menu texts treat specially: a tab, which starts the shortcut column, and an ampersand,
  // which marks a mnemonic.
  settings.recent.Add("/q/6 tab\tCtrl+Q.KZX");
  settings.recent.Add("/q/old.KZX");
  settings.recent.Add("/q/春&夏.KZX");
  GuiFixture f(settings);
  QMenu* file = f.window().menuBar()->actions().at(0)->menu();
  QMenu* recent = f.window().RecentFilesMenu();
  QVERIFY(recent);
  // Between separators, before 終了.
  const QList<QAction*> items = file->actions();
  // Neighbours are checked by position: a separator on each side, then the exit command two places
  // further on.
  const int at = items.indexOf(recent->menuAction());
  QCOMPARE(items.at(at + 2), f.window().Action(CM_EXIT));
  QVERIFY(items.at(at - 1)->isSeparator() && items.at(at + 1)->isSeparator());
  QCOMPARE(recent->title(), QString("最近使ったファイル(&R)"));
  QCOMPARE(
      Visible(recent),
      (QStringList{"1151=&1 春&&夏.KZX", "1152=&2 old.KZX",
                   "1153=&3 6 tab␉Ctrl+Q.KZX", "-", "1159=一覧を消去(&C)"}));
  // The tab is a mark in the name, not a shortcut of the item.
  QVERIFY(f.window().Action(CM_RECENT1 + 2)->shortcut().isEmpty());
  // QMenu shows no tips for its actions unless this is turned on, and the full path appears only
  // in the tip.
  QVERIFY(recent->toolTipsVisible());
  QCOMPARE(f.window().Action(CM_RECENT1)->toolTip(), QString("/q/春&夏.KZX"));
  QCOMPARE(f.window().Action(CM_RECENT1 + 1)->toolTip(), QString("/q/old.KZX"));

  // Clearing hides the file items but leaves the separator and the clear item in place, so both
  // that item and the submenu's own entry must turn disabled.
  f.window().DispatchCommand(CM_RECENTCLEAR);
  QCOMPARE(Visible(recent), (QStringList{"-", "1159=一覧を消去(&C)"}));
  QVERIFY(!f.window().Action(CM_RECENTCLEAR)->isEnabled());
  QVERIFY(!recent->menuAction()->isEnabled());
}

void RecentFilesAndDropTest::OpenedFilesSurviveTheIniFile() {
  std::string ini;
  std::string a, b;
  {
    GuiFixture f;
    a = Put(f, "A.KZX", SourceText("QA"));
    b = Put(f, "B.KZX", SourceText("QB"));
    // Each open takes the next answer, A first and then B, which makes B the newest entry.
    f.host.file_dialog_answers = {a, b};
    f.window().DispatchCommand(CM_OPEN);
    f.window().DispatchCommand(CM_OPEN);
    QCOMPARE(f.window().Action(CM_RECENT1)->text(), QString("&1 B.KZX"));
    QCOMPARE(f.window().Action(CM_RECENT1 + 1)->text(), QString("&2 A.KZX"));
    // In the INI file at once, not only at exit: a run that crashes keeps
    // them.
    ini = f.workspace().settings.ini_path;
    const std::string text = GetFile(ini);
    // The newlines are part of the match, so the two entries must follow the section header
    // directly and in this order.
    QVERIFY(text.find("[Recent]\nFile1=" + b + "\nFile2=" + a + "\n") !=
            std::string::npos);
    // Clearing the list reaches the file too.
    const RecentFiles kept = f.workspace().settings.recent;
    // The list is copied before this command, since clearing empties it in memory as well as in
    // the file.
    f.window().DispatchCommand(CM_RECENTCLEAR);
    QVERIFY(GetFile(ini).find("[Recent]\nFile1=\nFile2=\n") !=
            std::string::npos);
    // Puts the list back in memory and writes it out again, because the next start below reads the
    // file alone.
    f.workspace().settings.recent = kept;
    QVERIFY(SaveRecentFiles(f.workspace().settings));

    // The next start shows them and opens one.
    Settings loaded = LoadSettings(ini);
    // The first fixture is still alive in this scope, and A.KZX and B.KZX lie under its temporary
    // path.
    GuiFixture next(loaded);
    QCOMPARE(next.window().Action(CM_RECENT1 + 1)->text(), QString("&2 A.KZX"));
    // Opening from the second slot moves the file to the front: "&2 A.KZX" becomes "&1 A.KZX".
    next.window().Action(CM_RECENT1 + 1)->trigger();
    QCOMPARE(next.window().windowTitle(), QString("Vexlorm - A.KZX"));
    QCOMPARE(next.window().Action(CM_RECENT1)->text(), QString("&1 A.KZX"));
  }
}

void RecentFilesAndDropTest::VanishedFileIsToldAndLeavesTheMenu() {
  Settings settings;
  settings.recent.Add("/nonexistent/dir/GONE.KZX");
  GuiFixture f(settings);
  f.window().Action(CM_RECENT1)->trigger();
  QCOMPARE(
      f.host.LastMessageText(),
      std::string(
          "ファイルが見つかりません\nファイル名:/nonexistent/dir/GONE.KZX"));
  // The failed open removes the entry from the settings and hides its menu item, which leaves the
  // list empty here.
  QVERIFY(!f.window().Action(CM_RECENT1)->isVisible());
  QVERIFY(f.workspace().settings.recent.empty());
}

void RecentFilesAndDropTest::DesktopShortcutsRunTheirCommands() {
  GuiFixture f;
  FillGenre(f.document(), 0, 3);
  GenreListView* list = f.window().CurrentListView();
  list->setFocus();
  // Ctrl+O asks for a file with Open's dialog.
  QTest::keyClick(list, Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(f.host.file_dialogs.size(), std::size_t{1});
  QCOMPARE(f.host.file_dialogs.back().title, std::string("問題ソースを開く"));
  QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(f.host.file_dialogs.back().title, std::string("問題ソースを保存"));
  // Ctrl+A selects every question from the list, not from the combo box.
  QComboBox* combo = f.window().Selector()->combo();
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
  // Still the one selected row: the key pressed in the combo box did not reach the list.
  QCOMPARE(f.document().CurrentList().SelectedCount(), 1);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  // Four for three questions, as the count takes in one row beyond the last question.
  QCOMPARE(f.document().CurrentList().SelectedCount(), 4);
  // F3 and Shift+F3 repeat the last find downward and upward.
  f.workspace().search.searchText = "Q";
  // Every question starts with "Q", so each find stops at the neighbouring row: from 0 down to 1,
  // then back up to 0.
  f.document().SelectSingleItem(0, 0);
  // The search text and the selection were set directly, so the command states are refreshed
  // before the keys are sent; a disabled action ignores its shortcut.
  f.window().editor().UpdateCommandStatesNow();
  QTest::keyClick(list, Qt::Key_F3);
  QCOMPARE(f.document().CurrentList().Caret(), 1);
  QTest::keyClick(list, Qt::Key_F3, Qt::ShiftModifier);
  QCOMPARE(f.document().CurrentList().Caret(), 0);
  // The menu shows the key beside a text that names none.
  QCOMPARE(f.window().Action(CM_OPEN)->shortcut(), QKeySequence("Ctrl+O"));
  QVERIFY(!f.window().Action(CM_OPEN)->text().contains('\t'));
}

void RecentFilesAndDropTest::DroppedSourceOpensAfterThePrompt() {
  GuiFixture f;
  const std::string a = Put(f, "dropped.kzx", SourceText("QA"));
  FillGenre(f.document(), 0, 1);
  // The modified flag is what makes the drop ask before it replaces the document.
  f.document().SetModified(true);
  f.host.message_answers = {MessageResult::kCancel};
  Drop(f.window().CurrentListView()->viewport(), QPoint(5, 5), {a});
  QCOMPARE(f.host.messages.size(), std::size_t{1});
  QCOMPARE(f.document().List(0).Entries()[0], std::string("Q0\nA\nB\nC\nD\nE"));

  // Answering no gives up the changes and opens the file. This drop goes to the window itself, the
  // earlier one to the list's viewport, so both are covered as targets.
  f.host.message_answers = {MessageResult::kNo};
  Drop(&f.window(), QPoint(5, 5), {a});
  QCOMPARE(f.document().List(0).Entries()[0], std::string("QA\nA\nB\nC\nD\nE"));
  QCOMPARE(f.window().windowTitle(), QString("Vexlorm - dropped.kzx"));
  QCOMPARE(f.window().Action(CM_RECENT1)->text(), QString("&1 dropped.kzx"));
}

void RecentFilesAndDropTest::DroppedQuestionTextGoesInAtTheDropRow() {
  GuiFixture f;
  FillGenre(f.document(), 0, 3);
  // The first line does not become part of the question; the six lines after it make up one entry.
  const std::string text = Put(f, "NEW.QT1", "first\nN1\nA\nB\nC\nD\nE\n");
  GenreListView* view = f.window().CurrentListView();
  // visualRect is in viewport coordinates, which is why the drop goes to the viewport. Dropped on
  // row 1, the new question takes index 1 and Q1 moves to 2.
  const QRect row1 = view->visualRect(view->model()->index(1, 0));
  Drop(view->viewport(), row1.center(), {text});
  QCOMPARE(f.document().List(0).Entries()[1], std::string("N1\nA\nB\nC\nD\nE"));
  QCOMPARE(f.document().List(0).Entries()[2], std::string("Q1\nA\nB\nC\nD\nE"));
  QCOMPARE(f.host.LastMessageText(), std::string("1問読み込みました"));
  // The caret and the status line follow, as after the menu command.
  QCOMPARE(f.document().List(0).Caret(), 2);
  // The status line counts from one, so caret 2 reads as #0003.
  QCOMPARE(f.window().Selector()->status()->text(),
           QString("#0003  問題数 4問  総問題数 4問 変更あり"));
  // Below the last question: appended.
  Drop(view->viewport(), QPoint(5, view->viewport()->height() - 2), {text});
  // Four questions were there before this drop, so the appended one has index 4. The same text may
  // go in twice.
  QCOMPARE(f.document().List(0).Entries()[4], std::string("N1\nA\nB\nC\nD\nE"));
}

void RecentFilesAndDropTest::SeveralFilesAreRefused() {
  GuiFixture f;
  const std::string a = Put(f, "A.KZX", SourceText("QA"));
  const std::string b = Put(f, "B.QT1", "x\n");
  // Drop checks that the events are accepted even here; the refusal comes afterwards, as a
  // message, and the document stays untouched.
  Drop(f.window().CurrentListView()->viewport(), QPoint(5, 5), {a, b});
  QCOMPARE(f.host.LastMessageText(),
           std::string("ドロップされたファイルは扱えません"));
  QCOMPARE(f.document().TotalQuestionCount(), 0);
  QCOMPARE(f.window().windowTitle(), QString("Vexlorm - 無題"));
}

void RecentFilesAndDropTest::QtTextsAreJapaneseAndFitTheFileDialog() {
  // Comes before any widget is made, because the standard buttons take their texts when they are
  // created.
  QVERIFY(InstallQtTranslations(*QCoreApplication::instance()));
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(),
           QString("キャンセル"));

  TempDirectory dir;
  PutFile(dir.File("a.KZX"), std::string(380, 'x'));
  PutFile(dir.File("あいうえおかきくけこさしすせそ長い名前.KZX"), "x");
  QFileDialog dialog(nullptr, "問題ソースを開く",
                     QString::fromStdString(dir.File("")));
  // A native dialog would have no Qt labels or tree view to look into.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setViewMode(QFileDialog::Detail);
  FitFileDialogColumns(dialog);
  dialog.show();
  QStringList labels;
  for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
  QVERIFY2(labels.contains("ファイル名(&N):"), qPrintable(labels.join(",")));
  QVERIFY(labels.contains("ファイルの種類:"));
  auto* tree = dialog.findChild<QTreeView*>("treeView");
  QVERIFY(tree);
  // The file system model fills in the background, so the rows are waited for before anything is
  // measured.
  QTRY_COMPARE(tree->model()->rowCount(tree->rootIndex()), 2);
  QTest::qWait(50);
  // No column is narrower than its header or its widest entry.
  QHeaderView* header = tree->header();
  // Starts at 1, so the name column is not measured.
  for (int column = 1; column < header->count(); ++column) {
    // The cast is needed because QTreeView declares sizeHintForColumn protected, while the base
    // class has it public.
    const int need = std::max(
        header->sectionSizeHint(column),
        static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(column));
    QVERIFY2(header->sectionSize(column) >= need,
             qPrintable(QString("column %1: %2 < %3")
                            .arg(column)
                            .arg(header->sectionSize(column))
                            .arg(need)));
  }
  dialog.reject();
}

QTEST_MAIN(RecentFilesAndDropTest)
#include "recent_files_and_drop_test.moc"
