// Making quiz data through the real main window: dialog 13000, its name
// checks, the generator and the start of the quiz driver.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTest>
#include <filesystem>

#include "app/qt_host.h"
#include "commands/commands.h"
#include "gui/support/gui_fixture.h"
#include "platform/byte_file.h"
#include "quiz_data/quiz_data_writer.h"
#include "quiz_data/quiz_driver_start.h"
#include "source/source_file.h"
#include "support/temp_directory.h"
#include "ui/selector_bar.h"

using namespace vexlorm;

// Dispatches the make-data command of a real main window, works the dialog it opens and then
// checks the files, document fields, messages and started programs that result. The dialog runs
// inside DispatchCommand, so a test first registers a callback with WhenModalOpens, which copies
// what the dialog shows into local variables and clicks a button; the checks follow once the
// dispatch has returned. Widgets are found by their numeric object names. The fixture's host
// records messages and program starts and gives prepared answers, except in the one test that
// starts a real program through QtHost.
class MakeDataTest : public QObject {
  Q_OBJECT
 private slots:
  void ProposesDerivedNamesAndMakesTheFile();
  void UntitledDocumentOpensWithEmptyBoxes();
  void UneditedPlayerNameKeepsItsBytes();
  void RefusedNamesKeepTheDialogOpen();
  void ProposalInAFolderShiftJisCannotSpellIsAccepted();
  void ProposalInAFolderNamedInCodePage932KeepsItsBytes();
  void MakeAndRunStartsTheDriverEvenAfterCancel();
  void QtHostHandsThePathToARealDriver();
  void LoadDataReplacesTheDocumentAndNamesTheWindow();
  void RelativeLine2GoesBesideTheSourceAndTheDialogSaysWhere();
  void UntitledRelativeNameIsTheStartFoldersAndKeptWhole();
  void GreyedMakeDataSaysWhy();
};

namespace {

// Finds an edit box by object name: "13001" is the quiz data path, "13002" the player data name.
// It yields null for an unknown name, and the callers use the result unchecked.
QLineEdit* Box(QWidget* dialog, const char* id) {
  return dialog->findChild<QLineEdit*>(id);
}
QPushButton* Button(QWidget* dialog, const char* id) {
  return dialog->findChild<QPushButton*>(id);
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  // The marker text sets a file that cannot be opened apart from one that is empty, and it shows
  // up plainly in a failed comparison.
  return file.open(QIODevice::ReadOnly) ? file.readAll()
                                        : QByteArray("<missing>");
}

void FillAll(Document& document) {
  // One question in each genre is the least that enables the make-data command; the last test
  // shows it greyed without them.
  for (int g = 0; g < kGenreCount; ++g) FillGenre(document, g, 1);
}

}  // namespace

void MakeDataTest::ProposesDerivedNamesAndMakesTheFile() {
  GuiFixture f;
  FillAll(f.document());
  const QString source = f.TempPath("spring.KZX");
  // Only the path is set, and no source file exists on disk. The proposals come from this string:
  // spring.KZX gives spring.KZQ in the same folder and the bare name spring.KZD.
  f.document().source_path = source.toStdString();
  QString caption, path_text, player_text, focus;
  QStringList buttons;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    caption = dialog->windowTitle();
    path_text = Box(dialog, "13001")->text();
    player_text = Box(dialog, "13002")->text();
    focus =
        dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
    for (const char* id : {"13003", "1", "2"})
      buttons << Button(dialog, id)->text();
    Button(dialog, "1")->click();
  });
  // Returns after the dialog has closed, so the captured variables are filled in from here on.
  f.window().DispatchCommand(CM_MAKEDATA);
  QCOMPARE(caption, QString("けざもデータの作成"));
  QCOMPARE(path_text, f.TempPath("spring.KZQ"));
  QCOMPARE(player_text, QString("spring.KZD"));
  QCOMPARE(focus, QString("13001"));
  QCOMPARE(buttons, (QStringList{"作成後実行(&R)", "作成", "取消"}));
  // The questions are ASCII: the half-width warning, then extended data.
  QCOMPARE(f.host.messages.size(), std::size_t{1});
  QCOMPARE(f.host.messages[0].buttons, MessageButtons::kOkCancel);
  const QByteArray file = FileBytes(f.TempPath("spring.KZQ"));
  // The file is 16 blocks of 256 bytes, 4096 in all.
  QCOMPARE(file.size(), 256 * 16);
  // The player name fills 12 bytes from offset 22, padded with spaces: ten letters and two blanks
  // here. The mark checked next starts right behind it, at 34.
  QCOMPARE(file.mid(22, 12), QByteArray("spring.KZD  "));
  QCOMPARE(file.mid(34, 8), QByteArray("KZAMOQDX"));
  QCOMPARE(f.document().quiz_data_path, f.TempPath("spring.KZQ").toStdString());
  QCOMPARE(f.document().player_data_file_name, std::string("spring.KZD"));
  // Making the file stores both names in the document yet does not count as a change to save.
  QVERIFY(!f.document().modified());
  QVERIFY(f.host.started_programs.empty());
}

void MakeDataTest::UntitledDocumentOpensWithEmptyBoxes() {
  GuiFixture f;
  FillAll(f.document());
  // A path is stored but the document has no source file, and the boxes must still come up empty.
  // Cancel then leaves the stored path alone.
  f.document().quiz_data_path = f.TempPath("old.KZQ").toStdString();
  // Starting from a text that is not empty shows that the callback ran and really read empty
  // boxes.
  QString path_text = "unset", player_text = "unset";
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    path_text = Box(dialog, "13001")->text();
    player_text = Box(dialog, "13002")->text();
    Button(dialog, "2")->click();
  });
  f.window().DispatchCommand(CM_MAKEDATA);
  QCOMPARE(path_text, QString());
  QCOMPARE(player_text, QString());
  QCOMPARE(f.document().quiz_data_path, f.TempPath("old.KZQ").toStdString());
  QVERIFY(f.host.messages.empty());
  QVERIFY(!QFile::exists(f.TempPath("old.KZQ")));
}

void MakeDataTest::UneditedPlayerNameKeepsItsBytes() {
  GuiFixture f;
  FillAll(f.document());
  f.document().source_path = f.TempPath("spring.KZX").toStdString();
  // The stored path wins over the name derived from spring.KZX, which is why the finished file is
  // looked for under kept.KZQ.
  f.document().quiz_data_path = f.TempPath("kept.KZQ").toStdString();
  // 0x87 0x90 comes back from Unicode as 0x81 0xE0; untouched, it stays.
  f.document().player_data_file_name = "\x87\x90.KZD";
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    Button(dialog, "1")->click();
  });
  f.window().DispatchCommand(CM_MAKEDATA);
  QCOMPARE(f.document().player_data_file_name, std::string("\x87\x90.KZD"));
  // Two raw bytes and ".KZD" make six, so six spaces fill up the field of 12.
  QCOMPARE(FileBytes(f.TempPath("kept.KZQ")).mid(22, 12),
           QByteArray("\x87\x90.KZD      "));
}

void MakeDataTest::RefusedNamesKeepTheDialogOpen() {
  GuiFixture f;
  FillAll(f.document());
  QStringList shown;
  bool open_after_refusals = false;
  const QString typed_path = f.TempPath("lower case.KZQ");
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    auto attempt = [&](const QString& path, const QString& player) {
      Box(dialog, "13001")->setText(path);
      Box(dialog, "13002")->setText(player);
      Button(dialog, "1")->click();
      // Notes the text on top after each try. The three expected texts differ, so a refusal that
      // showed no message would repeat the one before and fail the comparison.
      shown << QString::fromStdString(
          f.host.messages.empty() ? std::string() : f.host.LastMessageText());
    };
    attempt(f.TempPath("a.TXT"), "C:\\Q\\A.KZD");  // both wrong: message 1
    // The player name is valid now, so the wrong extension of the path is what gets reported.
    attempt(f.TempPath("a.TXT"), "A.KZD");
    // "PLAYERNAME.KZD" is 14 bytes long, two over the limit.
    attempt(typed_path, "PLAYERNAME.KZD");
    open_after_refusals = dialog->isVisible();
    // This answer is for the half-width warning, which comes only once the names have passed.
    f.host.message_answers = {MessageResult::kOk};
    Box(dialog, "13002")->setText("player.kzd");
    Button(dialog, "1")->click();
  });
  f.window().DispatchCommand(CM_MAKEDATA);
  QCOMPARE(
      shown,
      (QStringList{"プレーヤーデータファイル名にはパスを指定できません",
                   "けざもデータファイル名の拡張子は.KZQにしてください",
                   "プレーヤーデータファイル名は12バイト以内にしてください"}));
  QVERIFY(open_after_refusals);
  QCOMPARE(f.host.messages[0].title, std::string("けざもデータの作成"));
  // The message belongs to the open dialog and not to the main window behind it.
  QCOMPARE(f.host.messages[0].owner, MessageOwner::kActiveDialog);
  // Stored as typed: no forced capitals.
  QCOMPARE(f.document().quiz_data_path, typed_path.toStdString());
  QCOMPARE(f.document().player_data_file_name, std::string("player.kzd"));
  QVERIFY(QFile::exists(typed_path));
}

// No code page 932 form for the folder: the proposal is taken, and the
// source file can keep it; any other name there is refused.
void MakeDataTest::ProposalInAFolderShiftJisCannotSpellIsAccepted() {
  GuiFixture f;
  FillAll(f.document());
  const QString folder = f.TempPath("josé");
  QVERIFY(QDir().mkdir(folder));
  const std::string source = (folder + "/spring.KZX").toStdString();
  f.document().source_path = source;
  const QString proposed = folder + "/spring.KZQ";
  QString path_text, player_text;
  QStringList shown;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    path_text = Box(dialog, "13001")->text();
    player_text = Box(dialog, "13002")->text();
    auto attempt = [&](const QString& path, const QString& player) {
      Box(dialog, "13001")->setText(path);
      Box(dialog, "13002")->setText(player);
      // The count is taken before the click, so "accepted" means that this click added no message.
      // The half-width warning comes later and does not disturb it.
      const std::size_t before = f.host.messages.size();
      Button(dialog, "1")->click();
      shown << (f.host.messages.size() > before
                    ? QString::fromStdString(f.host.LastMessageText())
                    : QString("accepted"));
    };
    attempt(folder + "/autumn.KZQ", "spring.KZD");
    // The proposed path with another player name is refused too: only the untouched pair gets
    // through.
    attempt(proposed, "other.KZD");
    attempt(proposed, "spring.KZD");
  });
  f.window().DispatchCommand(CM_MAKEDATA);
  QCOMPARE(path_text, proposed);
  QCOMPARE(player_text, QString("spring.KZD"));
  QCOMPARE(shown, (QStringList{"けざもデータファイル名に使えない文字があります",
                               "けざもデータファイル名に使えない文字があります",
                               "accepted"}));
  QVERIFY(!QFile::exists(folder + "/autumn.KZQ"));
  QCOMPARE(FileBytes(proposed).mid(22, 12), QByteArray("spring.KZD  "));
  QCOMPARE(f.document().quiz_data_path, proposed.toStdString());
  QCOMPARE(f.document().player_data_file_name, std::string("spring.KZD"));

  // The source file keeps the pair as an empty line 2.
  QCOMPARE(SaveSource(f.document(), f.host, source), SaveResult::kSaved);
  QVERIFY(FileBytes(QString::fromStdString(source))
              .startsWith("KZX - Source file for 'KEZAMO' - 1.00\n\n"
                          "spring.KZD\n"));
}

// A folder whose name is code page 932 bytes (not UTF-8): the box shows a
// picture of the name, and an unedited proposal makes the file under the
// very bytes of the source file's folder.
void MakeDataTest::ProposalInAFolderNamedInCodePage932KeepsItsBytes() {
  GuiFixture f;
  FillAll(f.document());
  const std::string folder =
      f.TempPath("").toStdString() + "/\x83\x4e\x83\x43\x83\x59";
  // std::filesystem takes the bytes as they are. A QString path would have to decode and encode
  // them again, and these bytes are not valid UTF-8.
  QVERIFY(std::filesystem::create_directory(folder));
  f.document().source_path = folder + "/spring.KZX";
  QString path_text;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    path_text = Box(dialog, "13001")->text();
    Button(dialog, "1")->click();
  });
  f.window().DispatchCommand(CM_MAKEDATA);
  // The box shows the bytes decoded as クイズ, while the checks below compare the stored path and the
  // file byte for byte.
  QVERIFY(path_text.endsWith(QString::fromUtf8("/クイズ/spring.KZQ")));
  QCOMPARE(f.document().quiz_data_path, folder + "/spring.KZQ");
  QVERIFY(std::filesystem::exists(folder + "/spring.KZQ"));
}

void MakeDataTest::MakeAndRunStartsTheDriverEvenAfterCancel() {
  Settings settings;
  // The quotes keep the space inside the program's path. What follows them becomes the first
  // argument, and the quiz file is added as the last.
  settings.quiz_driver = "'/opt/quiz driver/virq' --window";
  GuiFixture f(settings);
  FillAll(f.document());
  f.document().source_path = f.TempPath("spring.KZX").toStdString();
  // Cancelling the warning stops the file from being written, yet the driver is still started with
  // the path the file would have had.
  f.host.message_answers = {MessageResult::kCancel};  // the half-width warning
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    Button(dialog, "13003")->click();
  });
  f.window().DispatchCommand(CM_MAKEDATA);
  QVERIFY(!QFile::exists(f.TempPath("spring.KZQ")));
  QCOMPARE(f.host.started_programs.size(), std::size_t{1});
  QCOMPARE(f.host.started_programs[0].program,
           std::string("/opt/quiz driver/virq"));
  QCOMPARE(f.host.started_programs[0].arguments,
           (std::vector<std::string>{"--window",
                                     f.TempPath("spring.KZQ").toStdString()}));
}

void MakeDataTest::QtHostHandsThePathToARealDriver() {
  QTemporaryDir dir;
  const QString record = dir.path() + "/args";
  QtHost host(nullptr);
  const std::string driver = "'" VEXLORM_TEST_BINARY_DIR
                             "/tests/record_args' '" +
                             record.toStdString() + "'";
  // Quotes, a semicolon and shell substitutions must reach the driver as one unchanged argument,
  // which would fail if a shell read the command line.
  const std::string path = "/q/it's a \"quiz\"; $(touch x) | `id`.KZQ";
  QVERIFY(StartQuizDriver(host, driver, path));
  // The recording program runs on its own, so the file is polled until it appears. The expected
  // bytes are the path and one closing zero, which shows that it arrived whole and undivided.
  QTRY_COMPARE(FileBytes(record), QByteArray::fromStdString(path + '\0'));
  // A driver that is not there starts nothing and shows nothing.
  QVERIFY(!StartQuizDriver(host, "/nonexistent/virq", path));
}

void MakeDataTest::LoadDataReplacesTheDocumentAndNamesTheWindow() {
  Settings settings;
  settings.can_read_kzq = 1;
  GuiFixture f(settings);
  // A second document, tied to no window, supplies the file to load.
  Document made;
  FillAll(made);
  FillGenre(made, 2, 2);
  made.quiz_data_path = f.TempPath("made.KZQ").toStdString();
  QVERIFY(GenerateQuizData(made, 0, f.host) == GenerateResult::kWritten);

  // Five questions, a source path and genre 4 give the window's document a state that differs from
  // the file, so each leftover would be noticed below.
  FillGenre(f.document(), 0, 5);
  f.document().source_path = f.TempPath("old.KZX").toStdString();
  f.document().SwitchGenre(4);
  f.host.file_dialog_answers.push_back(made.quiz_data_path);
  f.window().DispatchCommand(CM_LOADDATA);

  QCOMPARE(f.window().windowTitle(), QString("Vexlorm - made.KZQ"));
  // The name comes back padded with spaces, as it is kept in a field of fixed width in the quiz
  // data.
  QCOMPARE(f.window().Selector()->combo()->itemText(0),
           QString("ジャンル1       "));
  QCOMPARE(f.window().Selector()->combo()->currentIndex(), 0);
  QCOMPARE(f.document().current_genre(), 0);
  QCOMPARE(f.document().List(2).Entries(), made.List(2).Entries());
  QCOMPARE(f.document().QuestionCount(0), 1);
  // Quiz data is not a source file, so the loaded document has no source path and counts as
  // unchanged.
  QVERIFY(f.document().source_path.empty());
  QVERIFY(!f.document().modified());
}

void MakeDataTest::RelativeLine2GoesBesideTheSourceAndTheDialogSaysWhere() {
  GuiFixture f;
  QVERIFY(QDir().mkpath(f.TempPath("data/out")));
  std::string text =
      "KZX - Source file for 'KEZAMO' - 1.00\nout/rel.KZQ\nREL.KZD\n";
  // Each genre is written as its name, its number of questions and then one question with five
  // answers.
  for (int g = 0; g < kGenreCount; ++g)
    text += "G" + std::to_string(g) + "\n1\nQ\nA\nB\nC\nD\nE\n";
  const std::string source = f.TempPath("data/rel.KZX").toStdString();
  PutFile(source, text);
  f.host.file_dialog_answers = {source};
  f.window().DispatchCommand(CM_OPEN);
  const std::string written = f.TempPath("data/out/rel.KZQ").toStdString();
  QString box, where;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    box = Box(dialog, "13001")->text();
    where = dialog->findChild<QLabel*>("13004")->text();
    Button(dialog, "1")->click();
  });
  f.window().DispatchCommand(CM_MAKEDATA);
  QCOMPARE(box, QString("out/rel.KZQ"));
  QCOMPARE(where, "作成先: " + QString::fromStdString(written));
  QVERIFY(QFile::exists(QString::fromStdString(written)));
  QCOMPARE(f.window().Selector()->status()->text(),
           QString::fromStdString(written) + "を作成しました");
  // Line 2 keeps its relative bytes: no change to save.
  QCOMPARE(f.document().quiz_data_path, std::string("out/rel.KZQ"));
  QVERIFY(!f.document().modified());
  // The note gives way to the counts once the author moves on.
  f.document().SelectSingleItem(0, 1);
  f.window().editor().ListNotified();
  QVERIFY(f.window().Selector()->status()->text().startsWith("#0002"));
}

void MakeDataTest::UntitledRelativeNameIsTheStartFoldersAndKeptWhole() {
  GuiFixture f;
  FillAll(f.document());
  QVERIFY(QDir().mkpath(f.TempPath("start")));
  const QString before = QDir::currentPath();
  // The current directory belongs to the whole process. It is put back right after the command,
  // ahead of the comparisons, because a failed one returns from the test at once.
  QVERIFY(QDir::setCurrent(f.TempPath("start")));
  // Read back from Qt after the change, so the expected path has the same spelling as the one Qt
  // reports, even if the temporary path runs through a link.
  const QString whole = QDir::currentPath() + "/u.KZQ";
  QString where;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    // The label is read straight after this, without a click, so it has to follow the text in the
    // box as it changes.
    Box(dialog, "13001")->setText("u.KZQ");
    where = dialog->findChild<QLabel*>("13004")->text();
    Button(dialog, "1")->click();
  });
  f.window().DispatchCommand(CM_MAKEDATA);
  QDir::setCurrent(before);
  QCOMPARE(where, "作成先: " + whole);
  // Without a source file there is no folder to be relative to, so the document keeps the full
  // path.
  QCOMPARE(f.document().quiz_data_path, whole.toStdString());
  QVERIFY(QFile::exists(whole));
}

void MakeDataTest::GreyedMakeDataSaysWhy() {
  GuiFixture f;
  const QString why = QString::fromUtf8("全ジャンルに1問以上の問題が必要です");
  QAction* action = f.window().Action(CM_MAKEDATA);
  // The toolbar button carries the command number as its object name, like the menu action.
  QWidget* button =
      f.window().Toolbar()->findChild<QWidget*>(QString::number(CM_MAKEDATA));
  QVERIFY(button);
  QVERIFY(!action->isEnabled() && !button->isEnabled());
  QCOMPARE(button->toolTip(), why);
  QCOMPARE(action->statusTip(), why);
  // Hovered in the menu, the item's tip stands in the status line.
  action->showStatusText(&f.window());
  QCOMPARE(f.window().Selector()->status()->text(), why);
  // An empty tip is what Qt sends when the pointer leaves an item; the status line then goes back
  // to the counts.
  QStatusTipEvent left{QString()};
  QApplication::sendEvent(&f.window(), &left);
  QVERIFY(f.window().Selector()->status()->text().startsWith("#0001"));

  FillAll(f.document());
  // Brings the command states up to date at once instead of waiting for the editor to do so.
  f.window().editor().UpdateCommandStatesNow();
  QVERIFY(action->isEnabled() && button->isEnabled());
  // The reason must vanish along with the greying, on the button as well as on the menu item.
  QCOMPARE(button->toolTip(), QString());
  QCOMPARE(action->statusTip(), QString());
}

QTEST_MAIN(MakeDataTest)
#include "make_data_test.moc"
