// Save does not write over a source file that another program changed since
// it was loaded or last saved without asking first.
#include <QTest>
#include <string>

#include "commands/commands.h"
#include "gui/support/gui_fixture.h"
#include "support/temp_directory.h"

using namespace vexlorm;

// Qt Test runs each private slot as a test, except that the one ending in _data supplies the rows
// for its namesake.
class ChangedOnDiskTest : public QObject {
  Q_OBJECT
 private slots:
  void SaveAsksBeforeOverwritingAnotherProgramsChange_data();
  void SaveAsksBeforeOverwritingAnotherProgramsChange();
  void OurOwnSavesAskNothing();
  void FileMadeUnderANewNameBeforeTheFirstSave();
};

namespace {

// Genre 1 holds one question with its five choices, genres 2 to 8 a count of 0.
const std::string kOneQuestionFile =
    "KZX - Source file for 'KEZAMO' - 1.00\n\n\n"
    "G1\n1\nQ\nA\nB\nC\nD\nE\n"
    "G2\n0\nG3\n0\nG4\n0\nG5\n0\nG6\n0\nG7\n0\nG8\n0\n";
// Longer than the loaded file by its last line, so the two differ in size and not just in time. It
// must stay below kOneQuestionFile, which has to be initialized first.
const std::string kOtherProgramsFile = kOneQuestionFile + "written elsewhere\n";

// Puts the question at the top of genre 1 and sets the modified flag, so that a later check for a
// cleared flag proves a save took place.
void AddQuestion(Document& document, const std::string& question) {
  document.List(0).InsertString(0, question + "\nA\nB\nC\nD\nE");
  document.SetModified(true);
}

// Looks for the whole entry with its choices, so a question saved without them does not count.
bool Holds(const std::string& path, const std::string& question) {
  return GetFile(path).find(question + "\nA\nB\nC\nD\nE\n") !=
         std::string::npos;
}

std::string Question(const std::string& path) {
  return path + "は他のプログラムによって変更されています。\n上書きしますか？";
}

}  // namespace

// Both ways of loading a file crossed with both answers, as each way has to record the file's
// state for Save to compare with. The answer travels as an int and is cast back in the test.
void ChangedOnDiskTest::SaveAsksBeforeOverwritingAnotherProgramsChange_data() {
  QTest::addColumn<bool>("opened");  // by Open, else from the command line
  QTest::addColumn<int>("answer_number");
  QTest::newRow("command line, はい") << false << int(MessageResult::kYes);
  QTest::newRow("command line, いいえ") << false << int(MessageResult::kNo);
  QTest::newRow("Open, はい") << true << int(MessageResult::kYes);
  QTest::newRow("Open, いいえ") << true << int(MessageResult::kNo);
}

void ChangedOnDiskTest::SaveAsksBeforeOverwritingAnotherProgramsChange() {
  QFETCH(bool, opened);
  QFETCH(int, answer_number);
  const auto answer = static_cast<MessageResult>(answer_number);
  GuiFixture f;
  const std::string path = f.TempPath("Q.KZX").toStdString();
  PutFile(path, kOneQuestionFile);
  if (opened) {
    // The answer for the file dialog has to be waiting before the command that opens it.
    f.host.file_dialog_answers = {path};
    f.window().DispatchCommand(CM_OPEN);
  } else {
    f.window().StartWith(path);
  }
  QCOMPARE(f.document().source_path, path);
  AddQuestion(f.document(), "mine");
  // Written after the load and behind the window's back, as another program would do it.
  PutFile(path, kOtherProgramsFile);

  f.host.message_answers = {answer};
  f.window().DispatchCommand(CM_SAVE);
  // Asked once only, whichever answer follows.
  QCOMPARE(f.host.messages.size(), std::size_t{1});
  const MessageBoxRequest& asked = f.host.messages[0];
  QCOMPARE(asked.title, std::string("Vexlorm"));
  QCOMPARE(asked.text, Question(path));
  QCOMPARE(asked.icon, MessageIcon::kWarning);
  QCOMPARE(asked.buttons, MessageButtons::kYesNo);
  // Yes replaces the other program's file and clears the modified flag. No leaves that file byte
  // for byte as it was and the document still modified, so neither side's work is lost.
  if (answer == MessageResult::kYes) {
    QVERIFY(Holds(path, "mine"));
    QVERIFY(!f.document().modified());
  } else {
    QCOMPARE(GetFile(path), kOtherProgramsFile);
    QVERIFY(f.document().modified());
  }
}

void ChangedOnDiskTest::OurOwnSavesAskNothing() {
  GuiFixture f;
  const std::string path = f.TempPath("Q.KZX").toStdString();
  PutFile(path, kOneQuestionFile);
  f.window().StartWith(path);
  // From the second save on, the file differs from the one loaded only through our own writing, so
  // each save has to renew what the next one compares with.
  for (const char* question : {"first", "second", "third"}) {
    AddQuestion(f.document(), question);
    f.window().DispatchCommand(CM_SAVE);
    QVERIFY(!f.document().modified());
    QVERIFY(Holds(path, question));
  }
  // Save As to a new name, then Save there.
  const std::string other = f.TempPath("OTHER.KZX").toStdString();
  f.host.file_dialog_answers = {other};
  f.window().DispatchCommand(CM_SAVEAS);
  AddQuestion(f.document(), "fourth");
  f.window().DispatchCommand(CM_SAVE);
  QVERIFY(Holds(other, "fourth"));
  // None of the five saves, Save As included, may have asked.
  QVERIFY(f.host.messages.empty());
}

// A name from the command line that names no file yet: a file that appears
// there before the first save is another program's.
void ChangedOnDiskTest::FileMadeUnderANewNameBeforeTheFirstSave() {
  GuiFixture f;
  const std::string path = f.TempPath("NEW.KZX").toStdString();
  f.window().StartWith(path);
  QCOMPARE(f.document().source_path, path);
  // The failed load may have shown messages already, so the save's question is counted from here.
  const std::size_t shown = f.host.messages.size();  // "ファイルが開けません"
  AddQuestion(f.document(), "mine");
  PutFile(path, kOtherProgramsFile);
  f.host.message_answers = {MessageResult::kNo};
  f.window().DispatchCommand(CM_SAVE);
  QCOMPARE(f.host.messages.size(), shown + 1);
  QCOMPARE(f.host.messages.back().text, Question(path));
  QCOMPARE(GetFile(path), kOtherProgramsFile);
  QVERIFY(f.document().modified());
}

// Supplies main() with the application object the windows need. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(ChangedOnDiskTest)
#include "changed_on_disk_test.moc"
