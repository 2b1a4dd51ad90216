// File names are bytes: a name from the command line that is not UTF-8
// opens and saves under its own bytes, the title shows it decoded, and a
// name that cannot be opened, or that lost its bytes, never becomes the
// name a later Save writes to.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/qt_host.h"
#include "commands/commands.h"
#include "gui/support/gui_fixture.h"
#include "support/temp_directory.h"

using namespace vexlorm;

// Checks that a path stays the same bytes from the command line to the file system, and that
// decoding is for display only. Two tests run once per row of their _data slot, which QTest pairs
// by name, and work through the fixture's recording host. The last one uses a real QtHost and a
// real file dialog, since the loss of bytes happens there. Each test works in its own temporary
// directory and lists it at the end, so a file written under a wrong name shows up.
class FileNameBytesTest : public QObject {
  Q_OBJECT
 private slots:
  void CommandLineNameOpensAndSavesUnderItsBytes_data();
  void CommandLineNameOpensAndSavesUnderItsBytes();
  void ExistingFileThatCannotBeOpenedIsNotAdopted_data();
  void ExistingFileThatCannotBeOpenedIsNotAdopted();
  void FileDialogThatCannotGiveTheBytesBackIsRefused();
};

namespace {

// A header, then eight genres as a name line, a question count and the questions at six lines
// each. G1 says 1 and has one; the others say 0 and have none.
const std::string kOneQuestionFile =
    "KZX - Source file for 'KEZAMO' - 1.00\n\n\n"
    "G1\n1\nQ\nA\nB\nC\nD\nE\n"
    "G2\n0\nG3\n0\nG4\n0\nG5\n0\nG6\n0\nG7\n0\nG8\n0\n";

// Gives the names as raw bytes, undecoded. The iteration order is unspecified, so comparing the
// result directly suits directories with a single entry.
std::vector<std::string> Names(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  return names;
}

// Inserts ahead of whatever the list holds. The flag is set by hand because the list is changed
// directly here and not through a command.
void AddQuestion(Document& document) {
  ListBox& list = document.List(0);
  list.InsertString(0, "added\nA\nB\nC\nD\nE");
  document.SetModified(true);
}

}  // namespace

void FileNameBytesTest::CommandLineNameOpensAndSavesUnderItsBytes_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<QString>("title");
  QTest::newRow("code page 932") << QByteArray("\x96\xE2\x91\xE8.KZX")
                                 << QString::fromUtf8("Vexlorm - 問題.KZX");
  // Half-width katakana take one byte each, so four bytes become four characters. None of them can
  // start a UTF-8 sequence.
  QTest::newRow("code page 932 half-width")
      << QByteArray("\xB8\xB2\xBD\xDE.KZX")
      << QString::fromUtf8("Vexlorm - ｸｲｽﾞ.KZX");
  // These bytes would also decode as code page 932, for example 0xE3 0x82 as a kanji and 0xAF as a
  // half-width kana. The row fixes that UTF-8 wins when both fit.
  QTest::newRow("UTF-8") << QByteArray("クイズ.KZX")
                         << QString::fromUtf8("Vexlorm - クイズ.KZX");
  // Valid in neither encoding: each bad byte shows as one U+FFFD in the title, yet the file still
  // opens and saves.
  QTest::newRow("neither") << QByteArray("\x80\xFF.KZX")
                           << QString::fromUtf8("Vexlorm - \uFFFD\uFFFD.KZX");
}

void FileNameBytesTest::CommandLineNameOpensAndSavesUnderItsBytes() {
  QFETCH(QByteArray, name);
  QFETCH(QString, title);
  TempDirectory dir;
  const std::string path = dir.File(name.toStdString());
  PutFile(path, kOneQuestionFile);
  GuiFixture f;
  f.window().StartWith(path);
  QCOMPARE(f.document().source_path, path);
  QCOMPARE(f.document().TotalQuestionCount(), 1);
  QCOMPARE(f.window().windowTitle(), title);
  QVERIFY(f.host.messages.empty());

  AddQuestion(f.document());
  f.window().DispatchCommand(CM_SAVE);
  // Save already has a name to write to, so it must not ask for one.
  QVERIFY(f.host.file_dialogs.empty());
  QVERIFY(!f.document().modified());
  // Written back under the same bytes, and under no other name.
  QCOMPARE(Names(dir.path()), std::vector<std::string>{name.toStdString()});
  QVERIFY(GetFile(path).find("added\nA\nB\nC\nD\nE\n") != std::string::npos);
}

void FileNameBytesTest::ExistingFileThatCannotBeOpenedIsNotAdopted_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("loop of links") << "loop";
  QTest::newRow("directory") << "directory";
  QTest::newRow("no read permission") << "unreadable";
}

void FileNameBytesTest::ExistingFileThatCannotBeOpenedIsNotAdopted() {
  QFETCH(QString, kind);
  TempDirectory dir;
  const std::string path = dir.File("Q.KZX");
  if (kind == "loop") {
    // The link's target is its own name, taken relative to its directory, so opening it fails
    // although the entry exists.
    QCOMPARE(::symlink("Q.KZX", path.c_str()), 0);
  } else if (kind == "directory") {
    QVERIFY(QDir().mkdir(QString::fromStdString(path)));
  } else {
    // Root ignores the permission bits, so mode 0 would not stop the open.
    if (::geteuid() == 0)
      QSKIP(
          "root reads every file; CommandLineSourceTest tries this in a "
          "child without root's rights");
    PutFile(path, kOneQuestionFile);
    QCOMPARE(::chmod(path.c_str(), 0), 0);
  }
  struct stat before;
  // lstat looks at the entry itself. stat would follow the self-link and fail.
  QCOMPARE(::lstat(path.c_str(), &before), 0);

  // Both ways in, the command line and the Open command, each with a fresh window and document.
  for (const bool from_open : {false, true}) {
    GuiFixture f;
    if (from_open) {
      f.host.file_dialog_answers = {path};
      f.window().DispatchCommand(CM_OPEN);
    } else {
      f.window().StartWith(path);
    }
    QVERIFY(!f.host.messages.empty());
    QCOMPARE(f.host.messages.back().title, std::string("エラー"));
    QVERIFY(f.document().source_path.empty());
    QCOMPARE(f.window().windowTitle(), QString::fromUtf8("Vexlorm - 無題"));
    // Save has no name and asks for one; cancelled, it writes nothing.
    AddQuestion(f.document());
    // The Open pass has already recorded one dialog, so the check below counts from here and not
    // from zero.
    const std::size_t dialogs = f.host.file_dialogs.size();
    f.window().DispatchCommand(CM_SAVE);
    QCOMPARE(f.host.file_dialogs.size(), dialogs + 1);
    QCOMPARE(f.host.file_dialogs.back().title, std::string("問題ソースを保存"));
    QVERIFY(f.document().modified());
  }
  struct stat after;
  QCOMPARE(::lstat(path.c_str(), &after), 0);
  // The same inode and mode show that the entry was not replaced by a new file or had its
  // permissions changed.
  QCOMPARE(after.st_ino, before.st_ino);
  QCOMPARE(after.st_mode, before.st_mode);
  QCOMPARE(Names(dir.path()), std::vector<std::string>{"Q.KZX"});
}

// The Qt dialog shows a name that is not UTF-8 with U+FFFD in its place and
// hands back that spelling, which names another file or none. Save As of
// such a document proposes the spelling; accepting it is refused.
void FileNameBytesTest::FileDialogThatCannotGiveTheBytesBackIsRefused() {
  TempDirectory dir;
  const std::string path = dir.File("\x96\xE2.KZX");
  PutFile(path, kOneQuestionFile);
  QWidget owner;
  QtHost host(&owner);
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kSave;
  request.title = "問題ソースを保存";
  request.path = path;
  request.filters = {{"問題ソース(*.KZX)", "*.KZX"}};
  QString proposed, refusal;
  WhenModalOpens([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    // Read before accepting. value(0) gives an empty string when nothing is selected, which then
    // fails the ending check below.
    proposed = dialog->selectedFiles().value(0);
    // Queued before accept(), so that it is ready for the refusal box whenever that opens.
    WhenModalOpens([&](QWidget* box) {
      if (auto* message = qobject_cast<QMessageBox*>(box)) {
        refusal = message->text();
        message->accept();
      }
    });
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)
        ->accept();  // QFileDialog::accept checks the name
  });
  QVERIFY(!host.RunFileDialog(request));
  // 0x96 and 0xE2 each turn into one U+FFFD, so the original bytes cannot be recovered from this
  // spelling.
  QVERIFY2(proposed.endsWith(QString::fromUtf8("/\uFFFD\uFFFD.KZX")),
           qPrintable(proposed));
  QCOMPARE(refusal, QString::fromUtf8(
                        "ファイル名に使えない文字があります\nファイル名:") +
                        proposed);
  // No file with the replacement spelling was created, and the original keeps its name and
  // content.
  QCOMPARE(Names(dir.path()), std::vector<std::string>{"\x96\xE2.KZX"});
  QCOMPARE(GetFile(path), kOneQuestionFile);
}

QTEST_MAIN(FileNameBytesTest)
#include "file_name_bytes_test.moc"
