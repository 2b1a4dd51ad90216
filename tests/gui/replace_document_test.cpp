// New, Open and loading quiz data replace the document: after "はい" at the
// save prompt they go on only once the document is saved, so no cancelled
// Save As, failed save or refused overwrite throws the author's changes
// away.
#include <QTest>
#include <string>

#include "commands/commands.h"
#include "gui/support/gui_fixture.h"
#include "platform/byte_file.h"
#include "support/temp_directory.h"

using namespace vexlorm;

// One data-driven test. Each combination of command and save outcome runs in a window of its own,
// so nothing one case leaves behind reaches the next.
class ReplaceDocumentTest : public QObject {
  Q_OBJECT
 private slots:
  void GoesOnOnlyOnceTheDocumentIsSaved();
};

namespace {

// One question in the first genre, none in the other seven. Its question line is "Q", so the "Q2"
// that the test looks for later cannot come from this file.
const std::string kOneQuestionFile =
    "KZX - Source file for 'KEZAMO' - 1.00\n\n\n"
    "G1\n1\nQ\nA\nB\nC\nD\nE\n"
    "G2\n0\nG3\n0\nG4\n0\nG5\n0\nG6\n0\nG7\n0\nG8\n0\n";
// Differs from the loaded file by its last line, so the file on disk no longer matches what the
// document was read from.
const std::string kOtherProgramsFile = kOneQuestionFile + "written elsewhere\n";

enum class Save { kAsCancelled, kAsChosen, kFails, kOverwriteRefused, kSaved };

struct Case {
  const char* name;
  // True if the document was loaded from a file and so has a path; otherwise saving goes through
  // Save As.
  bool titled;
  Save save;
  bool goes_on;
};

// The file dialog the command shows once it goes on (none for New).
const char* CommandDialogTitle(int command) {
  return command == CM_OPEN ? "問題ソースを開く" : "けざもデータの読み込み";
}

}  // namespace

void ReplaceDocumentTest::GoesOnOnlyOnceTheDocumentIsSaved() {
  const Case cases[] = {
      {"untitled, Save As cancelled", false, Save::kAsCancelled, false},
      {"untitled, Save As chosen", false, Save::kAsChosen, true},
      {"titled, save fails", true, Save::kFails, false},
      {"titled, changed on disk, overwrite refused", true,
       Save::kOverwriteRefused, false},
      {"titled, saved", true, Save::kSaved, true},
  };
  Settings settings;
  settings.can_read_kzq = 1;
  for (const int command : {CM_NEW, CM_OPEN, CM_LOADDATA}) {
    for (const Case& c : cases) {
      const QByteArray what = QByteArray::number(command) + ": " + c.name;
      GuiFixture f(settings);
      const std::string path = f.TempPath("DOC.KZX").toStdString();
      if (c.titled) {
        PutFile(path, kOneQuestionFile);
        f.window().StartWith(path);
      }
      FillGenre(f.document(), 0, 3);
      f.document().SetModified(true);
      const int questions = f.document().TotalQuestionCount();
      const QString title = f.window().windowTitle();

      // Answers the save prompt. The further answer pushed below goes to the overwrite question,
      // so the order matters.
      f.host.message_answers = {MessageResult::kYes};
      if (c.save == Save::kAsCancelled)
        f.host.file_dialog_answers = {std::nullopt};
      if (c.save == Save::kAsChosen) f.host.file_dialog_answers = {path};
      if (c.save == Save::kOverwriteRefused) {
        PutFile(path, kOtherProgramsFile);
        f.host.message_answers.push_back(MessageResult::kNo);
      }
      FileFaults::Reset();
      // The write fault covers only the dispatch: it is set after the files are prepared and
      // cleared before they are read back.
      if (c.save == Save::kFails) FileFaults::FailAt(FileOp::kWrite, 1, true);
      f.window().DispatchCommand(command);
      FileFaults::Reset();

      const bool saved = c.save == Save::kAsChosen || c.save == Save::kSaved;
      const bool written =
          GetFile(path).find("Q2\nA\nB\nC\nD\nE\n") != std::string::npos;
      QVERIFY2(written == saved, what);
      if (c.save == Save::kOverwriteRefused)
        QCOMPARE(GetFile(path), kOtherProgramsFile);
      bool went_on;
      if (command == CM_NEW) {
        // New shows no file dialog, so an emptied document is the sign that it went on.
        went_on = f.document().TotalQuestionCount() == 0;
      } else {
        // An untitled document has shown Save As first, so the last dialog's title decides, not
        // the mere fact that a dialog was shown.
        went_on =
            !f.host.file_dialogs.empty() &&
            f.host.file_dialogs.back().title == CommandDialogTitle(command);
      }
      QVERIFY2(went_on == c.goes_on, what);
      if (!c.goes_on) {
        // Everything as it was: the questions, the name, the flag, the title.
        QVERIFY2(f.document().TotalQuestionCount() == questions, what);
        QVERIFY2(f.document().modified(), what);
        QVERIFY2(f.document().source_path == (c.titled ? path : ""), what);
        QVERIFY2(f.window().windowTitle() == title, what);
      }
    }
  }
}

QTEST_MAIN(ReplaceDocumentTest)
#include "replace_document_test.moc"
