// The table import's preview in the real window: what it shows of a table
// with a refused row, a note column and a line break in a cell, which of
// its buttons it offers, and what each choice imports.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <string>

#include "commands/commands.h"
#include "gui/support/gui_fixture.h"
#include "platform/cp932_convert.h"
#include "support/temp_directory.h"

using namespace vexlorm;

class TablePreviewTest : public QObject {
  Q_OBJECT
 private slots:
  void ShowsTheRowsAndImportsOnlyTheFineOnes();
  void ATableWithoutFaultsImportsWholeAndCancelChangesNothing();
  void TheAuthorChoosesTheColumnsAndTheImportReadsThem();
};

namespace {

const std::string kMixed =
    "\xEF\xBB\xBF"
    "問題,正解,誤答1,誤答2,誤答3,誤答4,ジャンル,備考\r\n"
    "鎌倉幕府を開いたのは？,源頼朝,足利尊氏,徳川家康,平清盛,織田信長,2,メモ\r\n"
    "二の二倍は？,4,5,6,7,,2,\r\n"
    "\"改行の\nある問題\",A,B,C,D,E,2,\r\n";

template <typename T>
T* Child(QWidget* dialog, const char* name) {
  return dialog->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

void TablePreviewTest::ShowsTheRowsAndImportsOnlyTheFineOnes() {
  GuiFixture f;
  const std::string path = f.TempPath("teacher.csv").toStdString();
  PutFile(path, kMixed);
  f.host.file_dialog_answers = {path};
  bool seen = false;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd closer{dialog};
    QCOMPARE(dialog->objectName(), QString("18000"));
    QCOMPARE(Child<QLabel>(dialog, "18008")->text(),
             QString::fromUtf8("（読み取り: UTF-8）"));
    QTableWidget* rows = Child<QTableWidget>(dialog, "18002");
    QCOMPARE(rows->rowCount(), 2);
    QCOMPARE(rows->item(0, 2)->text(),
             QString::fromUtf8("鎌倉幕府を開いたのは？"));
    QCOMPARE(rows->item(1, 2)->text(), QString::fromUtf8("改行の ある問題"));
    QCOMPARE(rows->item(1, 0)->text(), QString("4"));
    QCOMPARE(Child<QLabel>(dialog, "18003")->text(),
             QString::fromUtf8("読み込める行: 2　読み込めない行: 1"));
    QListWidget* refused = Child<QListWidget>(dialog, "18004");
    QCOMPARE(refused->count(), 1);
    QVERIFY(refused->item(0)->text().startsWith(
        QString::fromUtf8("3行: 選択肢文長エラー")));
    QCOMPARE(Child<QLabel>(dialog, "18007")->text(),
             QString::fromUtf8("読まない列: 備考\n"
                               "セルの中の改行を空白にする行: 4"));
    QVERIFY(!Child<QPushButton>(dialog, "18005")->isEnabled());
    QPushButton* fine = Child<QPushButton>(dialog, "18006");
    QVERIFY(fine->isEnabled());
    // Taken for Shift-JIS the UTF-8 bytes are not characters: no row is fine.
    QComboBox* encoding = Child<QComboBox>(dialog, "18001");
    encoding->setCurrentIndex(1);
    QVERIFY(!fine->isEnabled());
    encoding->setCurrentIndex(0);
    QVERIFY(fine->isEnabled());
    if (qEnvironmentVariableIsSet("VEXLORM_SHOT")) {
      dialog->grab().save(qEnvironmentVariable("VEXLORM_SHOT"));
    }
    seen = true;
    fine->click();
  });
  f.window().DispatchCommand(CM_IMPORT);
  QVERIFY(seen);
  const ListBox& list = f.document().List(1);
  QCOMPARE(list.Count(), 3);
  QCOMPARE(list.Text(1), Utf8ToCp932("改行の ある問題\nA\nB\nC\nD\nE").value());
  QCOMPARE(
      QString::fromUtf8(f.host.LastMessageText()),
      QString::fromUtf8("2問読み込みました（UTF-8）\n\n"
                        "読み込まなかった行（1行）:\n3行: 選択肢文長エラー\n\n"
                        "改行を空白にした行: 4"));
}

void TablePreviewTest::
    ATableWithoutFaultsImportsWholeAndCancelChangesNothing() {
  GuiFixture f;
  const std::string path = f.TempPath("fine.csv").toStdString();
  // A line break in a cell is offered as a space: the row is fine.
  PutFile(path, "1,Q1,A,B,C,D,E\n1,\"Q\n2\",A,B,C,D,E\n");
  for (const char* button : {"2", "18005"}) {
    f.host.file_dialog_answers = {path};
    WhenModalOpens([&](QWidget* dialog) {
      CloseAtEnd closer{dialog};
      QVERIFY(Child<QPushButton>(dialog, "18005")->isEnabled());
      QVERIFY(!Child<QPushButton>(dialog, "18006")->isEnabled());
      Child<QPushButton>(dialog, button)->click();
    });
    f.window().DispatchCommand(CM_IMPORT);
    QCOMPARE(f.document().List(0).Count(), std::string(button) == "2" ? 1 : 3);
  }
}

// A sheet whose header names no column: the author picks each one, and the
// import reads the table as the preview last showed it.
void TablePreviewTest::TheAuthorChoosesTheColumnsAndTheImportReadsThem() {
  GuiFixture f;
  const std::string path = f.TempPath("own.csv").toStdString();
  PutFile(path, "1,Answer,Question,B,C,D,E\n3,A2,Q2,B,C,D,E\n");
  f.host.file_dialog_answers = {path};
  bool seen = false;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd closer{dialog};
    QComboBox* question = Child<QComboBox>(dialog, "18011");
    QComboBox* answer = Child<QComboBox>(dialog, "18012");
    QComboBox* genre = Child<QComboBox>(dialog, "18010");
    QCOMPARE(question->currentText(), QString::fromUtf8("列2"));
    QCOMPARE(genre->itemText(0), QString::fromUtf8("なし"));
    QCOMPARE(question->findText(QString::fromUtf8("なし")), -1);
    QTableWidget* rows = Child<QTableWidget>(dialog, "18002");
    QCOMPARE(rows->item(0, 2)->text(), QString("Answer"));
    question->setCurrentIndex(2);  // 列3
    answer->setCurrentIndex(1);    // 列2
    QCOMPARE(rows->item(0, 2)->text(), QString("Question"));
    QCOMPARE(rows->item(0, 3)->text(), QString("Answer"));
    genre->setCurrentIndex(0);  // なし: into the current genre
    QCOMPARE(rows->item(1, 1)->text(), QString::fromUtf8("いまのジャンル"));
    // Time to look at the dialog on a display.
    QTest::qWait(qEnvironmentVariableIntValue("VEXLORM_SHOT_WAIT"));
    seen = true;
    Child<QPushButton>(dialog, "18005")->click();
  });
  f.window().DispatchCommand(CM_IMPORT);
  QVERIFY(seen);
  const ListBox& list = f.document().List(0);
  QCOMPARE(list.Count(), 3);
  QCOMPARE(list.Text(0), std::string("Question\nAnswer\nB\nC\nD\nE"));
  QCOMPARE(list.Text(1), std::string("Q2\nA2\nB\nC\nD\nE"));
  QCOMPARE(f.document().List(2).Count(), 1);  // nothing went to genre 3
}

QTEST_MAIN(TablePreviewTest)
#include "table_preview_test.moc"
