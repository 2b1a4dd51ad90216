// The proofreading windows in the real window: the duplicates and problems
// lists and their jumps, and the proof sheet's print preview.
#include <QApplication>
#include <QHeaderView>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTreeWidget>

#include "commands/commands.h"
#include "document/genre_list_view.h"
#include "gui/support/gui_fixture.h"
#include "proof/proof_list_window.h"

using namespace vexlorm;

class ProofreadingTest : public QObject {
  Q_OBJECT
 private slots:
  void DuplicatesWindowListsTheRowsAndJumps();
  void ProblemsWindowJumpsToTheGenre();
  void PreviewOfASmallSetIsOnePage();
};

namespace {

std::string Item(const std::string& question) {
  return question + "\nA\nB\nC\nD\nE";
}

// The list's rows, each as its cells between "|".
QStringList Rows(QTreeWidget* list) {
  QStringList rows;
  for (int r = 0; r < list->topLevelItemCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < list->columnCount(); ++c)
      cells << list->topLevelItem(r)->text(c);
    rows << cells.join("|");
  }
  return rows;
}

QStringList Headers(QTreeWidget* list) {
  QStringList headers;
  for (int c = 0; c < list->columnCount(); ++c)
    headers << list->headerItem()->text(c);
  return headers;
}

// The pages the open preview dialog shows.
int PreviewPages(QWidget* dialog) {
  auto* preview = dialog->findChild<QPrintPreviewWidget*>();
  if (!preview) return -1;
  preview->updatePreview();
  return preview->pageCount();
}

}  // namespace

void ProofreadingTest::DuplicatesWindowListsTheRowsAndJumps() {
  GuiFixture f;
  Document& doc = f.document();
  doc.List(0).InsertStrings(0, {Item("Tokyo"), Item("Other")});
  doc.List(2).InsertStrings(0, {Item("x"), Item("y"), Item("TOKYO")});

  f.window().DispatchCommand(CM_FINDDUPLICATES);
  ProofListWindow* window = f.window().DuplicatesWindow();
  QVERIFY(window);
  QVERIFY(window->isVisible());
  QCOMPARE(window->windowTitle(), QString("重複問題の検索"));
  QTreeWidget* list = window->list();
  QCOMPARE(Headers(list), QStringList({"ジャンル", "番号", "種類", "問題文"}));
  QCOMPARE(Rows(list),
           QStringList({"ジャンル1|1|重複|Tokyo", "ジャンル3|3|重複|TOKYO"}));

  // Enter on the second row shows its question as find does.
  list->setCurrentItem(list->topLevelItem(1));
  QTest::keyClick(list, Qt::Key_Return);
  QCOMPARE(doc.current_genre(), 2);
  QVERIFY(f.window().ListView(2)->isVisible());
  QCOMPARE(doc.List(2).Caret(), 2);
  QCOMPARE(doc.List(2).SelectedIndices(), std::vector<int>{2});

  // Opened again: the same window, filled anew.
  doc.List(1).InsertStrings(0, {Item("tokyo")});
  f.window().DispatchCommand(CM_FINDDUPLICATES);
  QCOMPARE(f.window().DuplicatesWindow(), window);
  QCOMPARE(list->topLevelItemCount(), 3);
  QCOMPARE(list->topLevelItem(1)->text(0), QString("ジャンル2"));

  // A double click jumps too.
  QTreeWidgetItem* first = list->topLevelItem(0);
  const QPoint at = list->visualItemRect(first).center();
  // A person's double click begins with a click; Qt's view waits for it.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(doc.current_genre(), 2);  // a single click does not jump
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(doc.current_genre(), 0);
  QCOMPARE(doc.List(0).Caret(), 0);

  // Once nothing repeats: the message, the window left as it was.
  doc.List(0).DeleteString(0);
  doc.List(1).DeleteString(0);
  f.window().DispatchCommand(CM_FINDDUPLICATES);
  QCOMPARE(f.host.LastMessageText(), std::string("重複した問題はありません"));
}

void ProofreadingTest::ProblemsWindowJumpsToTheGenre() {
  GuiFixture f;
  for (int g = 0; g < kGenreCount; ++g) FillGenre(f.document(), g, 2);
  f.window().DispatchCommand(CM_CHECKSET);
  QCOMPARE(f.host.LastMessageText(), std::string("問題は見つかりませんでした"));
  QVERIFY(!f.window().SetProblemsWindow());

  f.document().List(4).DeleteString(0);
  f.document().List(4).DeleteString(0);
  f.window().DispatchCommand(CM_CHECKSET);
  ProofListWindow* window = f.window().SetProblemsWindow();
  QVERIFY(window);
  QCOMPARE(window->windowTitle(), QString("問題のチェック"));
  QCOMPARE(Headers(window->list()), QStringList({"問題"}));
  QCOMPARE(window->list()->topLevelItemCount(), 1);
  QTest::keyClick(window->list(), Qt::Key_Return);
  QCOMPARE(f.document().current_genre(), 4);
}

void ProofreadingTest::PreviewOfASmallSetIsOnePage() {
  GuiFixture f;
  FillGenre(f.document(), 0, 3);
  int pages = -1;
  QString title;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    title = dialog->objectName();
    pages = PreviewPages(dialog);
    dialog->close();
  });
  f.window().DispatchCommand(CM_PRINTPREVIEW);
  QCOMPARE(title, QString("printpreview"));
  QCOMPARE(pages, 1);

  // A set that does not fit one page is laid out on several.
  FillGenre(f.document(), 1, 200);
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    pages = PreviewPages(dialog);
    dialog->close();
  });
  f.window().DispatchCommand(CM_PRINTPREVIEW);
  QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
}

QTEST_MAIN(ProofreadingTest)
#include "proofreading_test.moc"
