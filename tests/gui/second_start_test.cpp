// A second start of the editor hands its file to the first: real processes
// on a private socket, started from different folders, and the main window
// taking a handed file as the author's own Open.
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "commands/commands.h"
#include "gui/support/gui_fixture.h"
#include "platform/byte_file.h"
#include "support/temp_directory.h"

using namespace vexlorm;

class SecondStartTest : public QObject {
  Q_OBJECT
 private slots:
  void SecondStartOpensItsFileInTheFirst();
  void OptionsEndAtTwoDashes();
  void HandedFileIsTheAuthorsOwnOpen();
  void HandedFileWaitsForTheStartAndForADialog();
};

namespace {

const QString kProgram = QStringLiteral(VEXLORM_TEST_BINARY_DIR "/vexlorm");

std::string SourceText(const std::string& question) {
  return "KZX - Source file for 'KEZAMO' - 1.00\n\n\nG1\n1\n" + question +
         "\nA\nB\nC\nD\nE\nG2\n0\nG3\n0\nG4\n0\nG5\n0\nG6\n0\nG7\n0\nG8\n0\n";
}

// A private runtime folder (the socket's), settings and recovery folders of
// their own, offscreen.
class Editors {
 public:
  Editors() {
    QFile::setPermissions(
        dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("XDG_RUNTIME_DIR", dir_.path());
    env_.insert("XDG_CONFIG_HOME", dir_.path() + "/config");
    env_.insert("XDG_STATE_HOME", dir_.path() + "/state");
    env_.insert("QT_QPA_PLATFORM", "offscreen");
    QDir(dir_.path()).mkpath("data");
    QDir(dir_.path()).mkpath("elsewhere");
  }
  ~Editors() {
    for (auto& p : processes_) {
      p->kill();
      p->waitForFinished();
    }
  }
  QString Path(const QString& name) const { return dir_.path() + "/" + name; }

  QProcess* Start(const QString& folder, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env_);
    process->setWorkingDirectory(Path(folder));
    process->start(kProgram, arguments);
    processes_.push_back(std::move(process));
    return processes_.back().get();
  }
  bool WaitForSocket() const {
    const QString socket = Path(
        QString("vexlorm-%1.socket").arg(static_cast<qulonglong>(getuid())));
    for (int i = 0; i < 200 && !QFile::exists(socket); ++i) QTest::qWait(50);
    return QFile::exists(socket);
  }
  // The INI file's text, wherever the settings folder put it.
  std::string Ini() const {
    QDirIterator it(Path("config"), {"*.INI"}, QDir::Files,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? GetFile(it.next().toStdString()) : std::string();
  }
  bool WaitForIni(const std::string& part) const {
    for (int i = 0; i < 200; ++i) {
      if (Ini().find(part) != std::string::npos) return true;
      QTest::qWait(50);
    }
    return false;
  }

 private:
  QTemporaryDir dir_;
  QProcessEnvironment env_;
  std::vector<std::unique_ptr<QProcess>> processes_;
};

}  // namespace

// The first starts on a relative name in its folder, the second on another
// relative name from elsewhere: the first opens both, under their whole
// paths, and the second only hands over and ends.
void SecondStartTest::SecondStartOpensItsFileInTheFirst() {
  Editors e;
  const std::string a = e.Path("data/A.KZX").toStdString();
  const std::string b = e.Path("data/B.KZX").toStdString();
  PutFile(a, SourceText("QA"));
  PutFile(b, SourceText("QB"));
  QProcess* first = e.Start("data", {"A.KZX"});
  QVERIFY(e.WaitForSocket());
  QVERIFY2(e.WaitForIni("[Recent]\nFile1=" + a + "\n"), e.Ini().c_str());

  QProcess* second = e.Start("elsewhere", {"../data/B.KZX"});
  QVERIFY(second->waitForFinished(10000));
  QCOMPARE(second->exitStatus(), QProcess::NormalExit);
  QCOMPARE(second->exitCode(), 0);
  QVERIFY2(e.WaitForIni("File1=" + e.Path("elsewhere").toStdString() +
                        "/../data/B.KZX\nFile2=" + a + "\n"),
           e.Ini().c_str());
  // A start without a file only brings the first to the front.
  QProcess* third = e.Start("elsewhere", {});
  QVERIFY(third->waitForFinished(10000));
  QCOMPARE(third->exitCode(), 0);
  QCOMPARE(first->state(), QProcess::Running);
}

void SecondStartTest::OptionsEndAtTwoDashes() {
  Editors e;
  const std::string dashed = e.Path("data/-v").toStdString();
  PutFile(dashed, SourceText("QV"));
  QProcess* first = e.Start("data", {"--", "-v"});
  QVERIFY(e.WaitForSocket());
  QVERIFY2(e.WaitForIni("File1=" + dashed + "\n"), e.Ini().c_str());
  // An option is refused before anything is handed over.
  QProcess* second = e.Start("data", {"--bogus"});
  QVERIFY(second->waitForFinished(10000));
  QCOMPARE(second->exitCode(), 2);
  QVERIFY(second->readAllStandardError().contains("--bogus"));
  QCOMPARE(first->state(), QProcess::Running);
}

void SecondStartTest::HandedFileIsTheAuthorsOwnOpen() {
  GuiFixture f;
  f.window().StartTakingHandedFiles();
  const std::string b = f.TempPath("B.KZX").toStdString();
  PutFile(b, SourceText("QB"));
  FillGenre(f.document(), 0, 1);
  f.document().SetModified(true);
  // Cancel keeps the document; the file is not opened.
  f.host.message_answers = {MessageResult::kCancel};
  f.window().TakeHandedFile(b);
  QTRY_COMPARE(f.host.messages.size(), std::size_t{1});
  QCOMPARE(f.host.messages[0].text,
           std::string("このデータは変更されています。保存しますか？"));
  QTest::qWait(300);
  QCOMPARE(f.window().windowTitle(), QString("Vexlorm - 無題"));
  // "いいえ": opened, and the next handed file comes after it.
  const std::string qt = f.TempPath("more.QTA").toStdString();
  PutFile(qt, "title\nQ9\nA\nB\nC\nD\nE\n");
  f.host.message_answers = {MessageResult::kNo};
  f.window().TakeHandedFile(b);
  f.window().TakeHandedFile(qt);
  QTRY_COMPARE(f.window().windowTitle(), QString("Vexlorm - B.KZX"));
  // A question text goes into the current genre at the caret, as a drop.
  QTRY_COMPARE(f.document().List(0).Count(), 3);
  QCOMPARE(f.document().List(0).Entries()[0], std::string("Q9\nA\nB\nC\nD\nE"));
}

void SecondStartTest::HandedFileWaitsForTheStartAndForADialog() {
  GuiFixture f;
  const std::string b = f.TempPath("B.KZX").toStdString();
  PutFile(b, SourceText("QB"));
  // Handed over while the start-up is not over (the recovery question):
  // kept, and opened after it.
  f.window().TakeHandedFile(b);
  QTest::qWait(300);
  QCOMPARE(f.window().windowTitle(), QString("Vexlorm - 無題"));
  f.window().StartTakingHandedFiles();
  QTRY_COMPARE(f.window().windowTitle(), QString("Vexlorm - B.KZX"));

  // While a dialog of the author's is open the file waits for it.
  f.window().DispatchCommand(CM_NEW);
  QDialog dialog(&f.window());
  dialog.setModal(true);
  dialog.show();
  f.window().TakeHandedFile(b);
  QTest::qWait(300);
  QCOMPARE(f.window().windowTitle(), QString("Vexlorm - 無題"));
  dialog.close();
  QTRY_COMPARE(f.window().windowTitle(), QString("Vexlorm - B.KZX"));
}

QTEST_MAIN(SecondStartTest)
#include "second_start_test.moc"
