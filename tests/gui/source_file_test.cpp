// The question source file through the real main window: the save prompt's
// three answers on New, Open and close, the command line's file, and import
// into the current genre.
#include <QFile>
#include <QTest>

#include "commands/commands.h"
#include "gui/support/gui_fixture.h"
#include "platform/byte_file.h"
#include "question_text/text_import.h"

using namespace vexlorm;

// Each test scripts the host's answers, runs one command through the real window, and then
// compares the document, the window title, the recorded prompts and the bytes on disk. The answers
// must be queued first, because the command asks its questions while DispatchCommand or close() is
// still running. The table-driven tests build a new fixture for every case, so neither a modified
// document nor a temporary file reaches the next one. Question counts tell the documents apart:
// Edit leaves three questions, kOneQuestionFile holds one, and an emptied document has none.
class SourceFileWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void NewFollowsThePromptsAnswer();
  void OpenFollowsThePromptsAnswer();
  void CloseKeepsRunningUnlessTheChangesAreSafe();
  void CommandLineFileIsOpenedAtStart();
  void CommandLineFileThatFailsToLoad();
  void ImportGoesIntoTheCurrentGenre();
  void ImportOfAnOversizedFileChangesNothing();
};

namespace {

bool Exists(const std::string& path) {
  return QFile::exists(QString::fromStdString(path));
}

// A file that cannot be opened reads as empty, the same as a file of no bytes, so callers compare
// the result with known non-empty contents.
QByteArray FileBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held, and the bytes are on disk on return because the QFile closes as it
// goes out of scope. A failed QVERIFY returns from this helper only; the calling test goes on with
// the failure recorded.
void WriteFile(const std::string& path, const QByteArray& bytes) {
  QFile file(QString::fromStdString(path));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A modified document with three questions in genre 0.
void Edit(GuiFixture& f, const std::string& source_path) {
  FillGenre(f.document(), 0, 3);
  f.document().source_path = source_path;
  // The flag is set by hand so that the save prompt does not hang on whether filling a genre marks
  // the document.
  f.document().SetModified(true);
}

// After the heading come eight genres, each a name, a question count and that many questions of
// six lines: the text and five choices. Only G1 has a question, so a load must give a total of 1
// and the name "G1" for genre 0.
const QByteArray kOneQuestionFile =
    "KZX - Source file for 'KEZAMO' - 1.00\n\n\n"
    "G1\n1\nQ\nA\nB\nC\nD\nE\n"
    "G2\n0\nG3\n0\nG4\n0\nG5\n0\nG6\n0\nG7\n0\nG8\n0\n";

}  // namespace

void SourceFileWindowTest::NewFollowsThePromptsAnswer() {
  struct Case {
    const char* name;
    bool titled;
    MessageResult answer;
    bool cleared;
    bool saved;
  };
  const Case cases[] = {
      // Yes on an untitled document asks for a name; a cancelled Save As
      // keeps the document and stops the command.
      {"untitled, Yes, Save As cancelled", false, MessageResult::kYes, false,
       false},
      {"titled, Yes", true, MessageResult::kYes, true, true},
      {"titled, No", true, MessageResult::kNo, true, false},
      {"titled, Cancel", true, MessageResult::kCancel, false, false},
  };
  for (const Case& c : cases) {
    GuiFixture f;
    // Nothing is written here beforehand, so the file exists after the command only if the
    // prompt's answer led to a save.
    const std::string path = f.TempPath("NEW.KZX").toStdString();
    Edit(f, c.titled ? path : "");
    // No file dialog answer is queued, which is what makes the untitled case's Save As a cancelled
    // one.
    f.host.message_answers = {c.answer};
    f.window().DispatchCommand(CM_NEW);
    QVERIFY2(f.host.messages.size() == 1, c.name);
    // The prompt names a titled document by its full path, an untitled one by a fixed phrase.
    QCOMPARE(f.host.messages[0].text,
             (c.titled ? path : std::string("このデータ")) +
                 "は変更されています。保存しますか？");
    QCOMPARE(f.document().TotalQuestionCount(), c.cleared ? 0 : 3);
    QCOMPARE(f.document().modified(), !c.cleared);
    // The path is empty either because New cleared it or because there never was one; after Cancel
    // on a titled document it must still be there.
    QCOMPARE(f.document().source_path.empty(), c.cleared || !c.titled);
    QCOMPARE(Exists(path), c.saved);
    if (c.cleared)
      QCOMPARE(f.window().windowTitle(), QString("Vexlorm - 無題"));
    // Only the untitled Yes asks for a file name.
    QCOMPARE(f.host.file_dialogs.size(),
             std::size_t(!c.titled && c.answer == MessageResult::kYes));
  }
}

void SourceFileWindowTest::OpenFollowsThePromptsAnswer() {
  const MessageResult answers[] = {MessageResult::kYes, MessageResult::kNo,
                                   MessageResult::kCancel};
  for (MessageResult answer : answers) {
    GuiFixture f;
    const std::string current = f.TempPath("CURRENT.KZX").toStdString();
    const std::string other = f.TempPath("OTHER.KZX").toStdString();
    WriteFile(other, kOneQuestionFile);
    Edit(f, current);
    f.host.message_answers = {answer};
    // Queued for Cancel too, so an empty file_dialogs there shows that the command stopped at the
    // prompt and not for want of an answer.
    f.host.file_dialog_answers = {other};
    f.window().DispatchCommand(CM_OPEN);
    QCOMPARE(Exists(current), answer == MessageResult::kYes);
    if (answer == MessageResult::kCancel) {
      QVERIFY(f.host.file_dialogs.empty());
      QCOMPARE(f.document().TotalQuestionCount(), 3);
      QVERIFY(f.document().modified());
      continue;
    }
    // One dialog in the Yes case as well: the save went to the current name without a Save As.
    QCOMPARE(f.host.file_dialogs.size(), std::size_t{1});
    QCOMPARE(f.host.file_dialogs[0].title, std::string("問題ソースを開く"));
    QCOMPARE(f.document().source_path, other);
    // A total of 1, not 3 + 1 = 4, shows that Open replaces the document and does not add to it.
    QCOMPARE(f.document().TotalQuestionCount(), 1);
    QCOMPARE(f.document().GenreName(0), std::string("G1"));
    QVERIFY(!f.document().modified());
    QCOMPARE(f.window().windowTitle(), QString("Vexlorm - OTHER.KZX"));
  }
}

void SourceFileWindowTest::CloseKeepsRunningUnlessTheChangesAreSafe() {
  struct Case {
    const char* name;
    bool titled;
    MessageResult answer;
    bool fail_save;
    bool closes;
  };
  const Case cases[] = {
      {"untitled, Yes, Save As cancelled", false, MessageResult::kYes, false,
       false},
      {"titled, Yes, save fails", true, MessageResult::kYes, true, false},
      {"titled, Yes", true, MessageResult::kYes, false, true},
      {"titled, No", true, MessageResult::kNo, false, true},
      {"titled, Cancel", true, MessageResult::kCancel, false, false},
  };
  for (const Case& c : cases) {
    GuiFixture f;
    const std::string path = f.TempPath("CLOSE.KZX").toStdString();
    // The old contents make both outcomes visible: a save changes them, and a save that fails must
    // leave them whole.
    WriteFile(path, "old");
    Edit(f, c.titled ? path : "");
    f.host.message_answers = {c.answer};
    FileFaults::Reset();
    if (c.fail_save) FileFaults::FailAt(FileOp::kWrite, 1, true);
    const bool closed = f.window().close();
    // The faults are not part of the fixture, so they are cleared before the checks: a failing
    // check returns at once and would leave the fault set for the tests that follow.
    FileFaults::Reset();
    QVERIFY2(closed == c.closes, c.name);
    QCOMPARE(f.window().isVisible(), !c.closes);
    // With Yes and a failing write this is false, so the file must still read "old", the document
    // must stay modified and the window must stay open.
    const bool saved =
        c.titled && c.answer == MessageResult::kYes && !c.fail_save;
    QCOMPARE(FileBytes(path) == "old", !saved);
    // After No the window closes over a document that is still modified and keeps its three
    // questions; unlike New, closing does not empty it.
    QCOMPARE(f.document().modified(), !saved);
    QCOMPARE(f.document().TotalQuestionCount(), 3);
  }
}

void SourceFileWindowTest::CommandLineFileIsOpenedAtStart() {
  GuiFixture f;
  const std::string path = f.TempPath("START.KZX").toStdString();
  WriteFile(path, kOneQuestionFile);
  f.window().StartWith(path);
  QCOMPARE(f.document().source_path, path);
  QCOMPARE(f.document().TotalQuestionCount(), 1);
  QCOMPARE(f.window().windowTitle(), QString("Vexlorm - START.KZX"));
  QVERIFY(f.host.messages.empty());
}

void SourceFileWindowTest::CommandLineFileThatFailsToLoad() {
  // A name that is no file yet becomes the new document's name.
  {
    GuiFixture f;
    const std::string path = f.TempPath("NEW.KZX").toStdString();
    f.window().StartWith(path);
    QCOMPARE(f.document().source_path, path);
    QCOMPARE(f.window().windowTitle(), QString("Vexlorm - NEW.KZX"));
    // The name is taken over, yet the user is still told once that there was no file to load.
    QCOMPARE(f.host.messages.size(), std::size_t{1});
  }
  // A damaged file is refused and kept out of reach of a later Save.
  {
    GuiFixture f;
    const std::string path = f.TempPath("BAD.KZX").toStdString();
    WriteFile(path, "not a source file\n");
    f.window().StartWith(path);
    QVERIFY(f.document().source_path.empty());
    QCOMPARE(f.window().windowTitle(), QString("Vexlorm - 無題"));
    // The default genre name shows that no part of the refused file stayed in the document.
    QCOMPARE(f.document().GenreName(0), DefaultGenreName(0));
    QCOMPARE(FileBytes(path), QByteArray("not a source file\n"));
  }
}

void SourceFileWindowTest::ImportGoesIntoTheCurrentGenre() {
  GuiFixture f;
  const std::string path = f.TempPath("Q.QT1").toStdString();
  WriteFile(path, "title\nQ1\nA\nB\nC\nD\nE\n");
  // Picks the third genre, index 2, so that an import which ignored the choice and went to genre 0
  // would be noticed.
  f.window().DispatchCommand(CM_GENRE1 + 2);
  f.host.file_dialog_answers = {path};
  f.window().DispatchCommand(CM_IMPORT);
  QCOMPARE(f.document().QuestionCount(2), 1);
  QCOMPARE(f.document().QuestionCount(0), 0);
  QCOMPARE(f.workspace().import_path, path);
  QCOMPARE(f.host.LastMessageText(), std::string("1問読み込みました"));
  QVERIFY(f.document().modified());
}

void SourceFileWindowTest::ImportOfAnOversizedFileChangesNothing() {
  GuiFixture f;
  Edit(f, "");
  const std::vector<std::string> before =
      f.document().List(0).Entries().Strings();
  // A hole one byte past the limit: no disk space, no memory.
  const std::string path = f.TempPath("HUGE.QT1").toStdString();
  QFile huge(QString::fromStdString(path));
  QVERIFY(huge.open(QIODevice::WriteOnly));
  QVERIFY(huge.resize(kQuestionTextSizeLimit + 1));
  huge.close();
  f.host.file_dialog_answers = {path};
  f.window().DispatchCommand(CM_IMPORT);
  QCOMPARE(f.host.LastMessageText(),
           "ファイルが大きすぎます\nファイル名:" + path);
  QCOMPARE(f.document().List(0).Entries(), before);
  QVERIFY(f.document().modified());

  // The window goes on: the next import works.
  WriteFile(path, "title\nQ1\nA\nB\nC\nD\nE\n");
  // The same name now holds a single small question, since WriteFile truncated the hole.
  f.host.file_dialog_answers = {path};
  f.window().DispatchCommand(CM_IMPORT);
  QCOMPARE(f.host.LastMessageText(), std::string("1問読み込みました"));
  // Three questions from Edit plus the imported one: the import adds to the genre, and the refused
  // one before it added nothing.
  QCOMPARE(f.document().QuestionCount(0), 4);
}

QTEST_MAIN(SourceFileWindowTest)
#include "source_file_test.moc"
