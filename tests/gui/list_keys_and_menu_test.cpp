// The genre list answers the keyboard and the mouse as lists do: a context
// menu of the Edit menu's commands, Tab between the combo box and the list,
// Ctrl+Home and Ctrl+End moving the caret with the status line, a list whose
// caret moved while it was hidden showing the caret, drops taken as copies
// only.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <functional>

#include "commands/commands.h"
#include "document/genre_list_view.h"
#include "gui/support/gui_fixture.h"
#include "ui/selector_bar.h"

using namespace vexlorm;

class ListKeysAndMenuTest : public QObject {
  Q_OBJECT
 private slots:
  void ContextMenuIsTheEditMenus_data();
  void ContextMenuIsTheEditMenus();
  void TabGoesBetweenComboBoxAndList();
  void CtrlHomeAndEndMoveCaretAndStatusTogether();
  void HiddenListShowsItsCaretWhenShown();
  void DropsAreCopiesOnly();
};

namespace {

// "text=enabled" of each item, separators as "-".
QStringList Items(const QList<QAction*>& actions) {
  QStringList lines;
  for (QAction* a : actions)
    lines << (a->isSeparator()
                  ? QString("-")
                  : a->text() + "=" + (a->isEnabled() ? "on" : "off"));
  return lines;
}

// Runs `open`, reads the popup menu it opens, closes it.
QStringList MenuOpenedBy(const std::function<void()>& open) {
  QStringList seen;
  auto* timer = new QTimer;
  timer->setInterval(10);
  int waited = 0;
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu || (waited += 10) > 5000) {
      timer->stop();
      timer->deleteLater();
      if (menu) {
        seen = Items(menu->actions());
        menu->close();
      }
    }
  });
  timer->start();
  open();
  QTest::qWait(20);
  return seen;
}

}  // namespace

void ListKeysAndMenuTest::ContextMenuIsTheEditMenus_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("right click") << "mouse";
  QTest::newRow("Shift+F10") << "shift-f10";
  QTest::newRow("Menu key") << "menu";
}

void ListKeysAndMenuTest::ContextMenuIsTheEditMenus() {
  QFETCH(QString, how);
  GuiFixture f;
  FillGenre(f.document(), 0, 3);
  f.document().SelectSingleItem(0, 1);
  f.window().editor().UpdateCommandStatesNow();
  GenreListView* list = f.window().CurrentListView();
  list->setFocus();
  const QStringList expected = Items(f.window().EditMenu()->actions());
  // A question is selected: cut, copy and delete are on.
  QVERIFY(expected.contains(QString("切り抜き(&T)\tCtrl+X=on")));
  const QStringList seen = MenuOpenedBy([&] {
    if (how == "mouse") {
      const QPoint at = list->visualRect(list->model()->index(1, 0)).center();
      QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                              list->viewport()->mapToGlobal(at));
      QApplication::sendEvent(list->viewport(), &event);
    } else if (how == "shift-f10") {
      QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    } else {
      QTest::keyClick(list, Qt::Key_Menu);
    }
  });
  QCOMPARE(seen, expected);
  // The selection is as it was.
  QCOMPARE(f.document().List(0).SelectedIndices(), std::vector<int>{1});
}

void ListKeysAndMenuTest::TabGoesBetweenComboBoxAndList() {
  GuiFixture f;
  GenreListView* list = f.window().CurrentListView();
  QComboBox* combo = f.window().Selector()->combo();
  list->setFocus();
  QCOMPARE(QApplication::focusWidget(), list);
  QTest::keyClick(list, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), combo);
  QTest::keyClick(combo, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), list);
  QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), combo);
  // In another genre the list of that genre takes it.
  f.window().DispatchCommand(CM_GENRE1 + 3);
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), f.window().ListView(3));
}

void ListKeysAndMenuTest::CtrlHomeAndEndMoveCaretAndStatusTogether() {
  GuiFixture f;
  FillGenre(f.document(), 0, 4);
  f.document().SelectSingleItem(0, 0);
  GenreListView* list = f.window().CurrentListView();
  list->setFocus();
  QLabel* status = f.window().Selector()->status();
  const struct {
    Qt::Key key;
    int caret;
    const char* shown;
  } steps[] = {{Qt::Key_End, 4, "#0005"}, {Qt::Key_Home, 0, "#0001"}};
  for (const auto& step : steps) {
    QTest::keyClick(list, step.key, Qt::ControlModifier);
    QCOMPARE(f.document().List(0).Caret(), step.caret);
    QVERIFY2(status->text().startsWith(step.shown), qPrintable(status->text()));
    // The selection stays where it was.
    QCOMPARE(f.document().List(0).SelectedIndices(), std::vector<int>{0});
  }
}

void ListKeysAndMenuTest::HiddenListShowsItsCaretWhenShown() {
  GuiFixture f;
  // Genre 2's list is hidden behind genre 1's while its caret moves, to
  // the end and then back to the middle (as a load, a paste or an undo in
  // that genre moves it); once shown, the list shows the caret's row.
  FillGenre(f.document(), 1, 500);
  GenreListView* list = f.window().ListView(1);
  QVERIFY(!list->isVisible());
  for (const int caret : {499, 250}) {
    f.document().SelectSingleItem(1, caret);
    f.document().SwitchGenre(1);
    QVERIFY(list->isVisible());
    QApplication::processEvents();
    const auto [first, last] = list->ShownRows();
    QVERIFY2(
        first <= caret && caret <= last,
        qPrintable(QString("%1 in %2..%3").arg(caret).arg(first).arg(last)));
    f.document().SwitchGenre(0);
    QVERIFY(!list->isVisible());
  }
}

void ListKeysAndMenuTest::DropsAreCopiesOnly() {
  GuiFixture f;
  GenreListView* list = f.window().CurrentListView();
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(f.TempPath("x.KZX"))});
  for (QWidget* target : {static_cast<QWidget*>(list->viewport()),
                          static_cast<QWidget*>(&f.window())}) {
    // Offered as copy or move: taken as a copy.
    QDragEnterEvent both(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime,
                         Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &both);
    QVERIFY(both.isAccepted());
    QCOMPARE(both.dropAction(), Qt::CopyAction);
    // Offered only as a move: refused.
    QDragEnterEvent move(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton,
                         Qt::NoModifier);
    move.ignore();
    QApplication::sendEvent(target, &move);
    QVERIFY(!move.isAccepted());
  }
}

QTEST_MAIN(ListKeysAndMenuTest)
#include "list_keys_and_menu_test.moc"
