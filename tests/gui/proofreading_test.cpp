// The proofreading windows in the real window: the duplicates and problems
// lists and their jumps, and the proof sheet's print preview.
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include "commands/commands.h"
#include "document/genre_list_view.h"
#include "gui/support/gui_fixture.h"
#include "proof/proof_list_window.h"
#include "proof/proof_preview_dialog.h"
#include "proof/proof_sheet_items.h"
#include "proof/proof_sheet_printing.h"
#include "source/source_file.h"

using namespace vexlorm;

class ProofreadingTest : public QObject {
  Q_OBJECT
 private slots:
  void DuplicatesWindowListsGroupsAndJumps();
  void AJumpLandsOnItsQuestionAfterADeleteAbove();
  void TheWindowsFollowTheDocumentOncePerTurn();
  void OpeningOrANewDocumentClearsTheWindows();
  void ProblemsWindowGroupsByGenreAndJumps();
  void PreviewShowsThePagesOneByOne();
  void PrintingPrintsEveryPageAndACancelIsTold();
};

namespace {

std::string Item(const std::string& question, const std::string& answer = "A") {
  return question + "\n" + answer + "\nB\nC\nD\nE";
}

// The list as it reads: each heading, then its rows indented, each row's
// cells between "|".
QStringList Rows(QTreeWidget* list) {
  QStringList rows;
  const auto cells_of = [list](QTreeWidgetItem* item) {
    QStringList cells;
    for (int c = 0; c < list->columnCount(); ++c) cells << item->text(c);
    while (!cells.isEmpty() && cells.back().isEmpty()) cells.removeLast();
    return cells.join("|");
  };
  for (int g = 0; g < list->topLevelItemCount(); ++g) {
    QTreeWidgetItem* heading = list->topLevelItem(g);
    rows << cells_of(heading);
    for (int r = 0; r < heading->childCount(); ++r)
      rows << "  " + cells_of(heading->child(r));
  }
  return rows;
}

QTreeWidgetItem* RowItem(QTreeWidget* list, int group, int row) {
  QTreeWidgetItem* heading = list->topLevelItem(group);
  return heading ? heading->child(row) : nullptr;
}

void Activate(QTreeWidget* list, QTreeWidgetItem* item) {
  list->setCurrentItem(item);
  QTest::keyClick(list, Qt::Key_Return);
}

QStringList Headers(QTreeWidget* list) {
  QStringList headers;
  for (int c = 0; c < list->columnCount(); ++c)
    headers << list->headerItem()->text(c);
  return headers;
}

// Selects question `index` of the current genre alone and deletes it, as
// the author does.
void DeleteQuestion(GuiFixture& f, int index) {
  f.document().SelectSingleItem(-1, index);
  f.window().DispatchCommand(CM_DELETE);
}

}  // namespace

void ProofreadingTest::DuplicatesWindowListsGroupsAndJumps() {
  GuiFixture f;
  Document& doc = f.document();
  doc.List(0).InsertStrings(
      0, {Item("Tokyo"), Item("Other"), Item("Kyoto", "Heian")});
  doc.List(2).InsertStrings(
      0, {Item("x"), Item("y"), Item("TOKYO"), Item("kyoto", "Nara")});

  f.window().DispatchCommand(CM_FINDDUPLICATES);
  ProofListWindow* window = f.window().DuplicatesWindow();
  QVERIFY(window);
  QVERIFY(window->isVisible());
  QCOMPARE(window->windowTitle(),
           QString("重複問題の検索 - 重複 1組 2問、矛盾 1組 2問"));
  QTreeWidget* list = window->list();
  QCOMPARE(Headers(list), QStringList({"ジャンル", "番号", "問題文", "正解"}));
  // A conflict shows each question's correct answer.
  QCOMPARE(Rows(list), QStringList({"重複 2問", "  ジャンル1|1|Tokyo|A",
                                    "  ジャンル3|3|TOKYO|A", "矛盾 2問",
                                    "  ジャンル1|3|Kyoto|Heian",
                                    "  ジャンル3|4|kyoto|Nara"}));
  QCOMPARE(list->currentItem(), RowItem(list, 0, 0));

  // Enter on a row shows its question as find does; on a heading, nothing.
  Activate(list, RowItem(list, 0, 1));
  QCOMPARE(doc.current_genre(), 2);
  QVERIFY(f.window().ListView(2)->isVisible());
  QCOMPARE(doc.List(2).Caret(), 2);
  QCOMPARE(doc.List(2).SelectedIndices(), std::vector<int>{2});
  Activate(list, list->topLevelItem(1));
  QCOMPARE(doc.current_genre(), 2);

  // A double click jumps too.
  QTreeWidgetItem* first = RowItem(list, 1, 0);
  list->scrollToItem(first);
  const QPoint at = list->visualItemRect(first).center();
  // A person's double click begins with a click; Qt's view waits for it.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(doc.current_genre(), 2);  // a single click does not jump
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(doc.current_genre(), 0);
  QCOMPARE(doc.List(0).SelectedIndices(), std::vector<int>{2});
}

// The row names its question by the entry, not by the number it had: after
// a delete above it the jump still lands on it, before the window's refresh
// and after; once it is deleted itself, the jump says so.
void ProofreadingTest::AJumpLandsOnItsQuestionAfterADeleteAbove() {
  GuiFixture f;
  Document& doc = f.document();
  doc.List(5).InsertStrings(
      0, {Item("a"), Item("b"), Item("Same"), Item("c"), Item("same")});
  f.window().DispatchCommand(CM_FINDDUPLICATES);
  QTreeWidget* list = f.window().DuplicatesWindow()->list();
  QCOMPARE(Rows(list), QStringList({"重複 2問", "  ジャンル6|3|Same|A",
                                    "  ジャンル6|5|same|A"}));

  f.window().DispatchCommand(CM_GENRE1 + 5);
  DeleteQuestion(f, 0);  // "a", above both
  // Within the same turn, before the refresh: the rows still say 3 and 5.
  QCOMPARE(RowItem(list, 0, 1)->text(1), QString("5"));
  Activate(list, RowItem(list, 0, 1));
  QCOMPARE(doc.List(5).SelectedIndices(), std::vector<int>{3});
  QCOMPARE(doc.List(5).Text(3), Item("same"));

  QCoreApplication::processEvents();  // the refresh
  QCOMPARE(Rows(list), QStringList({"重複 2問", "  ジャンル6|2|Same|A",
                                    "  ジャンル6|4|same|A"}));
  // The caret stayed on the row of the same question.
  QCOMPARE(list->currentItem(), RowItem(list, 0, 1));
  Activate(list, RowItem(list, 0, 0));
  QCOMPARE(doc.List(5).SelectedIndices(), std::vector<int>{1});
  QCOMPARE(doc.List(5).Text(1), Item("Same"));

  // Moved down past another: still found.
  f.window().DispatchCommand(CM_MOVEDOWN);
  QCOMPARE(doc.List(5).Text(2), Item("Same"));
  Activate(list, RowItem(list, 0, 0));
  QCOMPARE(doc.List(5).SelectedIndices(), std::vector<int>{2});

  // Deleted itself, with the row still listed in this turn.
  DeleteQuestion(f, 2);
  const std::size_t told = f.host.messages.size();
  Activate(list, RowItem(list, 0, 0));
  QCOMPARE(f.host.messages.size(), told + 1);
  QCOMPARE(f.host.LastMessageText(),
           std::string(
               "この問題はもうありません\n(一覧を作ったあとで削除されました)"));
  QCOMPARE(doc.List(5).SelectedIndices(), std::vector<int>{2});  // unmoved
  // And the refresh takes the group away: nothing repeats now.
  QCoreApplication::processEvents();
  QCOMPARE(Rows(list), QStringList({"重複した問題はありません"}));
  QCOMPARE(f.window().DuplicatesWindow()->windowTitle(),
           QString("重複問題の検索"));
}

// Many changes in one turn of the event loop bring one refresh, after it.
void ProofreadingTest::TheWindowsFollowTheDocumentOncePerTurn() {
  GuiFixture f;
  Document& doc = f.document();
  doc.List(0).InsertStrings(0, {Item("one"), Item("two"), Item("ONE")});
  f.window().DispatchCommand(CM_FINDDUPLICATES);
  f.window().DispatchCommand(CM_CHECKSET);
  QTreeWidget* duplicates = f.window().DuplicatesWindow()->list();
  QTreeWidget* problems = f.window().SetProblemsWindow()->list();
  const QStringList before = Rows(problems);
  QCOMPARE(before.front(), QString("ジャンル2 ジャンル2 (1件)"));

  // Paste "two" twice: a new group, and genre 2's problem stays.
  doc.SelectSingleItem(-1, 1);
  f.window().DispatchCommand(CM_COPY);
  for (int i = 0; i < 2; ++i) f.window().DispatchCommand(CM_PASTE);
  QCOMPARE(Rows(duplicates).size(), 3);  // not yet
  QCoreApplication::processEvents();
  QCOMPARE(Rows(duplicates).size(), 7);
  QCOMPARE(f.window().DuplicatesWindow()->windowTitle(),
           QString("重複問題の検索 - 重複 2組 5問"));
  QCOMPARE(Rows(problems), before);

  // Undo, a change through the history, is followed as well.
  f.window().DispatchCommand(CM_UNDO);
  f.window().DispatchCommand(CM_UNDO);
  QCoreApplication::processEvents();
  QCOMPARE(Rows(duplicates).size(), 3);

  // A closed window is left alone; shown again, it lists afresh.
  f.window().DuplicatesWindow()->close();
  f.window().DispatchCommand(CM_PASTE);
  QCoreApplication::processEvents();
  QCOMPARE(Rows(duplicates).size(), 3);
  f.window().DispatchCommand(CM_FINDDUPLICATES);
  QCOMPARE(Rows(duplicates).size(), 6);
}

void ProofreadingTest::OpeningOrANewDocumentClearsTheWindows() {
  GuiFixture f;
  Document& doc = f.document();
  doc.List(0).InsertStrings(0, {Item("one"), Item("ONE")});
  f.window().DispatchCommand(CM_FINDDUPLICATES);
  f.window().DispatchCommand(CM_CHECKSET);
  doc.SetModified(false);
  f.window().DispatchCommand(CM_NEW);
  const QStringList cleared = {
      "別の文書になりました。もう一度検索すると一覧が出ます"};
  for (ProofListWindow* window :
       {f.window().DuplicatesWindow(), f.window().SetProblemsWindow()}) {
    QCOMPARE(Rows(window->list()), cleared);
    // Activating the note goes nowhere.
    Activate(window->list(), window->list()->topLevelItem(0));
  }
  QCOMPARE(f.window().DuplicatesWindow()->windowTitle(),
           QString("重複問題の検索"));
  // Edits of the new document leave them cleared until the next search.
  doc.List(0).InsertStrings(0, {Item("two"), Item("TWO")});
  doc.SelectSingleItem(-1, 0);
  f.window().DispatchCommand(CM_COPY);
  f.window().DispatchCommand(CM_PASTE);
  QCoreApplication::processEvents();
  QCOMPARE(Rows(f.window().DuplicatesWindow()->list()), cleared);

  // Opening a source file clears them the same way.
  f.window().DispatchCommand(CM_FINDDUPLICATES);
  QCOMPARE(Rows(f.window().DuplicatesWindow()->list()).front(),
           QString("重複 3問"));
  const QString path = f.TempPath("OTHER.KZX");
  Document other;
  other.List(1).InsertStrings(0, {Item("x")});
  doc.SetModified(false);
  ScriptedHost writer;
  QCOMPARE(SaveSource(other, writer, path.toStdString()), SaveResult::kSaved);
  f.host.file_dialog_answers.push_back(path.toStdString());
  f.window().DispatchCommand(CM_OPEN);
  QCOMPARE(doc.QuestionCount(1), 1);
  QCOMPARE(Rows(f.window().DuplicatesWindow()->list()), cleared);
}

void ProofreadingTest::ProblemsWindowGroupsByGenreAndJumps() {
  GuiFixture f;
  for (int g = 0; g < kGenreCount; ++g) FillGenre(f.document(), g, 2);
  f.window().DispatchCommand(CM_CHECKSET);
  QCOMPARE(f.host.LastMessageText(), std::string("問題は見つかりませんでした"));
  QVERIFY(!f.window().SetProblemsWindow());

  f.document().List(4).DeleteString(0);
  f.document().List(4).DeleteString(0);
  f.document().List(1).SetText(1,
                               "Q\n" + std::string(29, 'x') + "\nB\nC\nD\nE");
  f.window().DispatchCommand(CM_CHECKSET);
  ProofListWindow* window = f.window().SetProblemsWindow();
  QVERIFY(window);
  QCOMPARE(window->windowTitle(), QString("問題のチェック - 2件"));
  QCOMPARE(Headers(window->list()), QStringList({"問題"}));
  const QStringList rows = Rows(window->list());
  QCOMPARE(rows.size(), 4);
  QCOMPARE(rows[0], QString("ジャンル2 ジャンル2 (1件)"));
  QCOMPARE(rows[2], QString("ジャンル5 ジャンル5 (1件)"));
  Activate(window->list(), RowItem(window->list(), 1, 0));
  QCOMPARE(f.document().current_genre(), 4);
  Activate(window->list(), RowItem(window->list(), 0, 0));
  QCOMPARE(f.document().current_genre(), 1);
  QCOMPARE(f.document().List(1).SelectedIndices(), std::vector<int>{1});
}

// Dark pixels of a page as the preview paints it: some, for a page that
// shows the questions.
int InkOf(const QImage& image) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++ink;
  return ink;
}

void ProofreadingTest::PreviewShowsThePagesOneByOne() {
  GuiFixture f;
  FillGenre(f.document(), 0, 3);
  QString where;
  int ink = 0;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    QCOMPARE(dialog->objectName(), QString("printpreview"));
    where = dialog->findChild<QLabel*>("where")->text();
    ink = InkOf(static_cast<ProofPreviewDialog*>(dialog)->RenderPage(0, 300));
    dialog->close();
  });
  f.window().DispatchCommand(CM_PRINTPREVIEW);
  QCOMPARE(where, QString("1 / 1 ページ"));
  QVERIFY2(ink > 300, qPrintable(QString::number(ink)));

  // A set that does not fit one page: turned by the buttons and the keys.
  FillGenre(f.document(), 1, 200);
  QStringList seen;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    auto* label = dialog->findChild<QLabel*>("where");
    seen << label->text();
    QTest::mouseClick(dialog->findChild<QPushButton*>("next"), Qt::LeftButton);
    seen << label->text();
    QTest::keyClick(dialog, Qt::Key_End);
    seen << label->text();
    auto* preview = static_cast<ProofPreviewDialog*>(dialog);
    ink = InkOf(preview->RenderPage(preview->page(), 300));
    dialog->close();
  });
  f.window().DispatchCommand(CM_PRINTPREVIEW);
  QCOMPARE(seen.size(), 3);
  QVERIFY(seen[0].startsWith("1 / "));
  const QString last = seen[0].mid(4).section(' ', 0, 0);
  QVERIFY(last.toInt() > 1);
  QCOMPARE(seen[1], QString("2 / %1 ページ").arg(last));
  QCOMPARE(seen[2], QString("%1 / %1 ページ").arg(last));
  QVERIFY(ink > 300);
}

// Printing goes to a PDF file as to any printer: every page; a cancel in
// the middle stops it and says so.
void ProofreadingTest::PrintingPrintsEveryPageAndACancelIsTold() {
  GuiFixture f;
  FillGenre(f.document(), 2, 300);
  const ProofSheetItems items =
      MakeProofSheetItems(f.document(), "SET.KZX", "2027-01-02");
  const QString path = f.TempPath("sheet.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  int pages = 0;
  QCOMPARE(PrintPages(&f.window(), items, printer, &pages),
           PrintOutcome::kPrinted);
  QVERIFY(pages > 1);
  if (QFile::exists("/usr/bin/pdfinfo")) {
    QProcess info;
    info.start("/usr/bin/pdfinfo", {path});
    QVERIFY(info.waitForFinished(10000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(
        out.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(pages))),
        qPrintable(out));
  }

  // A large set, cancelled while it is laid out.
  for (int g = 0; g < kGenreCount; ++g) FillGenre(f.document(), g, 4000);
  const ProofSheetItems large =
      MakeProofSheetItems(f.document(), "SET.KZX", "2027-01-02");
  QString told;
  bool cancelled = false;
  WhenModalOpens(
      [&](QWidget* progress) {
        cancelled = progress->objectName() == "printprogress";
        WhenModalOpens([&](QWidget* box) {
          CloseAtEnd guard{box};
          told = static_cast<QMessageBox*>(box)->text();
          box->close();
        });
        static_cast<QProgressDialog*>(progress)->cancel();
      },
      20000);
  QPrinter second(QPrinter::HighResolution);
  second.setOutputFormat(QPrinter::PdfFormat);
  second.setOutputFileName(f.TempPath("large.pdf"));
  QCOMPARE(PrintPages(&f.window(), large, second), PrintOutcome::kCancelled);
  QVERIFY(cancelled);
  QCOMPARE(told, QString("印刷を中止しました"));
}

QTEST_MAIN(ProofreadingTest)
#include "proofreading_test.moc"
