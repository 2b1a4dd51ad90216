// Undo and redo in the real main window: keys, the Edit menu's greying, a
// dialog's own Ctrl+Z, and moving questions by key and by dragging.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "commands/commands.h"
#include "document/genre_list_view.h"
#include "gui/support/gui_fixture.h"

using namespace vexlorm;

// Each slot builds its own GuiFixture, so it starts with an empty undo history and an unmodified
// document.
class UndoTest : public QObject {
  Q_OBJECT
 private slots:
  void DeleteThenCtrlZGreysTheMenu();
  void CtrlZInADialogBoxUndoesTheTyping();
  void AltDownAndDraggingMoveTheSelection();
};

namespace {

// Gives the first two characters of each question, enough to tell "Q0" to "Q9" apart. The list's
// last row is not a question and is left out: three questions make four rows, and the loop stops
// after index 2. A list with no questions gives an empty vector.
std::vector<std::string> Questions(const Document& document, int genre) {
  std::vector<std::string> out;
  const ListBox& list = document.List(genre);
  for (int i = 0; i + 1 < list.Count(); ++i)
    out.emplace_back(list.Text(i).substr(0, 2));
  return out;
}

}  // namespace

void UndoTest::DeleteThenCtrlZGreysTheMenu() {
  GuiFixture f;
  FillGenre(f.document(), 0, 3);
  f.document().SelectSingleItem(0, 1);
  GenreListView* view = f.window().CurrentListView();
  // Sent by hand because the selection was changed in the document and not through the view; it
  // brings the state of the menu actions up to date.
  emit view->Notified();
  QAction* undo = f.window().Action(CM_UNDO);
  QAction* redo = f.window().Action(CM_REDO);
  QVERIFY(undo && redo);
  QVERIFY(!undo->isEnabled());
  QVERIFY(!redo->isEnabled());
  // The two stand at the top of the Edit popup, a separator after them.
  QMenu* edit = f.window().menuBar()->actions().at(1)->menu();
  QCOMPARE(edit->actions().at(0), undo);
  QCOMPARE(edit->actions().at(1), redo);
  QVERIFY(edit->actions().at(2)->isSeparator());
  QCOMPARE(undo->text(), QString::fromUtf8("元に戻す(&U)\tCtrl+Z"));

  QTest::keyClick(view, Qt::Key_Delete);
  QCOMPARE(Questions(f.document(), 0), (std::vector<std::string>{"Q0", "Q2"}));
  QVERIFY(undo->isEnabled());
  QVERIFY(!redo->isEnabled());

  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Questions(f.document(), 0),
           (std::vector<std::string>{"Q0", "Q1", "Q2"}));
  // Undo restores more than the text: the caret and the selection return to the deleted row, and
  // the document counts as unmodified again.
  QCOMPARE(f.document().List(0).Caret(), 1);
  QVERIFY(f.document().List(0).IsSelected(1));
  QVERIFY(!f.document().modified());
  QVERIFY(!undo->isEnabled());
  QVERIFY(redo->isEnabled());
  // Greyed, its keys do nothing.
  QTest::keyClick(view, Qt::Key_Backspace, Qt::AltModifier);
  QCOMPARE(f.document().QuestionCount(0), 3);

  // Runs through the other keys: Ctrl+Shift+Z redoes the deletion (3 to 2 questions),
  // Alt+Backspace undoes it (2 to 3), and Ctrl+Y redoes it once more (3 to 2).
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(f.document().QuestionCount(0), 2);
  QTest::keyClick(view, Qt::Key_Backspace, Qt::AltModifier);
  QCOMPARE(f.document().QuestionCount(0), 3);
  QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(f.document().QuestionCount(0), 2);
}

void UndoTest::CtrlZInADialogBoxUndoesTheTyping() {
  GuiFixture f;
  FillGenre(f.document(), 0, 2);
  f.document().SelectSingleItem(0, 0);
  GenreListView* view = f.window().CurrentListView();
  // Gives the main window something to undo. If the dialog's Ctrl+Z reached it, the deleted
  // question would come back and the count of 1 would change.
  QTest::keyClick(view, Qt::Key_Delete);
  const int questions = f.document().QuestionCount(0);
  QString after_undo;
  // Set up before the Insert key below, because that key press returns only after the dialog has
  // closed.
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    QLineEdit* box = dialog->findChild<QLineEdit*>("10002");
    box->setFocus();
    QTest::keyClicks(box, "abc");
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    // Copied while the box still exists and before the dialog is closed. One Ctrl+Z takes back all
    // three typed letters.
    after_undo = box->text();
    // 戻る asks whether to discard what was typed.
    WhenModalOpens(
        [](QWidget* question) { QTest::keyClick(question, Qt::Key_Y); });
    // The answer to the question has to be arranged before this click, which does not return until
    // the question is closed.
    dialog->findChild<QPushButton*>("2")->click();
  });
  QTest::keyClick(view, Qt::Key_Insert);
  QCOMPARE(after_undo, QString());
  // The main window's undo did not run behind the dialog.
  QCOMPARE(f.document().QuestionCount(0), questions);
  // The deletion is still waiting to be undone, so the dialog's Ctrl+Z did not use up the main
  // window's step.
  QVERIFY(f.window().editor().history().CanUndo());
}

void UndoTest::AltDownAndDraggingMoveTheSelection() {
  GuiFixture f;
  FillGenre(f.document(), 0, 4);
  // Gives the list room for its rows, whose on-screen rectangles are used as mouse positions
  // below.
  f.window().resize(600, 400);
  f.document().SelectSingleItem(0, 0);
  GenreListView* view = f.window().CurrentListView();
  emit view->Notified();
  QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
  QCOMPARE(Questions(f.document(), 0),
           (std::vector<std::string>{"Q1", "Q0", "Q2", "Q3"}));
  QCOMPARE(f.document().List(0).Caret(), 1);
  // Q0 is now in row 1 and has a row above it, so moving up is possible.
  QVERIFY(f.window().Action(CM_MOVEUP)->isEnabled());

  // Drag the selected Q0 (row 1) below Q3 (row 3).
  QWidget* port = view->viewport();
  const QRect from = view->visualRect(view->model()->index(1, 0));
  const QRect onto = view->visualRect(view->model()->index(3, 0));
  QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from.center());
  // Built by hand so that the left button is given as held, which makes the move a drag. The point
  // lies a quarter of the row's height below the centre of row 3, in its lower half, and so means
  // "after Q3" and not "before it".
  QMouseEvent move(QEvent::MouseMove,
                   QPointF(onto.center() + QPoint(0, onto.height() / 4)),
                   port->mapToGlobal(QPointF(onto.center())), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(port, &move);
  QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier,
                      onto.center() + QPoint(0, onto.height() / 4));
  QCOMPARE(Questions(f.document(), 0),
           (std::vector<std::string>{"Q1", "Q2", "Q3", "Q0"}));
  // The selection travels with the question: Q0 is still the selected one, now in row 3.
  QVERIFY(f.document().List(0).IsSelected(3));

  // The drag is one undo step and the Alt+Down move another. The first Ctrl+Z brings back the
  // order before the drag, the second the original order, and with it the unmodified state.
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Questions(f.document(), 0),
           (std::vector<std::string>{"Q1", "Q0", "Q2", "Q3"}));
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(Questions(f.document(), 0),
           (std::vector<std::string>{"Q0", "Q1", "Q2", "Q3"}));
  QVERIFY(!f.document().modified());

  // A press on a selected row released without dragging is a plain click.
  f.document().List(0).SetAllSelected(true);
  QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier,
                    view->visualRect(view->model()->index(2, 0)).center());
  // All rows were selected before the click, so the single index 2 shows that the click narrowed
  // the selection to the row it hit.
  QCOMPARE(f.document().List(0).SelectedIndices(), std::vector<int>{2});
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
