// A killed editor's work comes back: the real program under Xvfb with
// openbox, driven with xdotool as a person would (Delete on the first
// question of a set given on the command line), with its own state,
// configuration and runtime directories. After SIGKILL the copy the timer
// wrote is offered at the next start; after SIGTERM the program writes a
// fresh copy itself before it ends. Answering はい and saving writes the
// changed set to the original file. Every box the start can show ends the
// program on SIGTERM, SIGINT and SIGHUP alike, with 128 + the signal, and a
// copy it was about keeps its bytes under a kept name.
#include <signal.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "document/document.h"
#include "gui/support/x_server.h"
#include "recovery/recovery_store.h"
#include "source/source_file.h"
#include "support/scripted_host.h"

using namespace vexlorm;

namespace {

XvfbServer* g_x = nullptr;

std::string Item(const std::string& question) {
  return question + "\nA\nB\nC\nD\nE";
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Polls `done` until it holds or `ms` have passed.
bool WaitUntil(const std::function<bool()>& done, int ms = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QTest::qWait(50);
  }
  return true;
}

}  // namespace

class RecoveryProcessTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void KilledEditorsWorkComesBackAndSavesToItsFile();
  void TerminatedEditorWritesAFreshCopyBeforeItEnds();
  void EscapeLeavesTheQuestionUnansweredAndTheCopyKept();
  void ASecondEditorSaysItKeepsNoCopies();
  void EverySignalEndsEveryStartUpBox_data();
  void EverySignalEndsEveryStartUpBox();

 private:
  void Start(const QStringList& arguments = {},
             const QString& state_home = QString(),
             const QString& runtime = QString());
  // xdotool with `arguments`; its standard output.
  QByteArray XDo(const QStringList& arguments);
  // The program's visible windows titled exactly `title`.
  QStringList Windows(const QString& title);
  bool Key(const QString& window, const QString& keys);
  // The change: the first question of genre 1 deleted in the real window.
  void DeleteFirstQuestion();
  // The next start: the question answered はい, then File > Save.
  void RestoreAndSave();
  void Stop(int signal_number);

  QString Folder() const { return dir_->path() + "/state/Vexlorm/recovery"; }
  QString CopyPath() const { return Folder() + "/Vexlorm.recovery"; }

  std::unique_ptr<QTemporaryDir> dir_;
  QString source_;
  QByteArray expected_;  // the set after the change, as a save writes it
  std::unique_ptr<QProcess> editor_;
};

void RecoveryProcessTest::initTestCase() {
  if (!g_x->installed() || QStandardPaths::findExecutable("xdotool").isEmpty())
    QSKIP("Xvfb, openbox or xdotool is not installed");
  QVERIFY2(g_x->running(), "Xvfb with openbox did not start");
}

void RecoveryProcessTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  QVERIFY(QDir(dir_->path()).mkdir("runtime"));
  QVERIFY(QFile::setPermissions(
      dir_->path() + "/runtime",
      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  source_ = dir_->path() + "/SET.KZX";
  ScriptedHost host;
  Document set;
  set.List(0).InsertStrings(0, {Item("Q1"), Item("Q2"), Item("Q3")});
  QVERIFY(SaveSource(set, host, source_.toStdString()) == SaveResult::kSaved);
  // What the change comes to, saved the editor's way: loaded, then saved.
  Document changed;
  QVERIFY(LoadSource(changed, host, source_.toStdString()) ==
          SourceLoadResult::kLoaded);
  changed.List(0).DeleteString(0);
  const std::string expected_path = (dir_->path() + "/EXPECTED").toStdString();
  QVERIFY(SaveSource(changed, host, expected_path) == SaveResult::kSaved);
  expected_ = ReadAll(QString::fromStdString(expected_path));
  QVERIFY(expected_ != ReadAll(source_));
}

void RecoveryProcessTest::cleanup() {
  if (editor_ && editor_->state() != QProcess::NotRunning) {
    editor_->kill();
    editor_->waitForFinished();
  }
  editor_.reset();
  dir_.reset();
}

void RecoveryProcessTest::Start(const QStringList& arguments,
                                const QString& state_home,
                                const QString& runtime) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", QString::fromStdString(g_x->display()));
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("XDG_STATE_HOME",
             state_home.isEmpty() ? dir_->path() + "/state" : state_home);
  env.insert("XDG_CONFIG_HOME", dir_->path() + "/config");
  env.insert("XDG_RUNTIME_DIR",
             runtime.isEmpty() ? dir_->path() + "/runtime" : runtime);
  editor_ = std::make_unique<QProcess>();
  editor_->setProcessEnvironment(env);
  editor_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  editor_->start(QStringLiteral(VEXLORM_TEST_BINARY_DIR "/vexlorm"),
                 arguments.isEmpty() ? QStringList{source_} : arguments);
  QVERIFY(editor_->waitForStarted());
}

QByteArray RecoveryProcessTest::XDo(const QStringList& arguments) {
  QProcess xdotool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", QString::fromStdString(g_x->display()));
  xdotool.setProcessEnvironment(env);
  xdotool.start("xdotool", arguments);
  if (!xdotool.waitForFinished(10000)) {
    xdotool.kill();
    xdotool.waitForFinished();
  }
  return xdotool.readAllStandardOutput();
}

QStringList RecoveryProcessTest::Windows(const QString& title) {
  const QByteArray found = XDo({"search", "--onlyvisible", "--pid",
                                QString::number(editor_->processId()), "--name",
                                "^" + QRegularExpression::escape(title) + "$"});
  return QString::fromUtf8(found).split('\n', Qt::SkipEmptyParts);
}

bool RecoveryProcessTest::Key(const QString& window, const QString& keys) {
  XDo({"windowactivate", "--sync", window});
  XDo({"key", "--clearmodifiers", keys});
  return true;
}

void RecoveryProcessTest::DeleteFirstQuestion() {
  QStringList windows;
  QVERIFY(WaitUntil(
      [&] { return !(windows = Windows("Vexlorm - SET.KZX")).isEmpty(); }));
  // Delete, then Ctrl+F: the find dialog showing means the key before it
  // was handled too. The dialog stays open; the program ends under it.
  Key(windows.first(), "Delete");
  Key(windows.first(), "ctrl+f");
  QVERIFY(WaitUntil([&] { return !Windows("検索").isEmpty(); }));
}

void RecoveryProcessTest::Stop(int signal_number) {
  ::kill(static_cast<pid_t>(editor_->processId()), signal_number);
  QVERIFY(editor_->waitForFinished(20000));
}

void RecoveryProcessTest::RestoreAndSave() {
  Start();
  // The question box is the second window titled "Vexlorm" beside the main
  // window; はい(&Y) answers it. The restored set shows its name.
  QVERIFY(WaitUntil([&] { return Windows("Vexlorm").size() == 2; }));
  QStringList main;
  QVERIFY(WaitUntil([&] {
    if (Windows("Vexlorm").size() == 2) XDo({"key", "y"});
    return !(main = Windows("Vexlorm - SET.KZX")).isEmpty();
  }));
  // Restored, not saved yet.
  QVERIFY(ReadAll(source_) != expected_);
  // ﾌｧｲﾙ(&F) > 問題ソースを保存(&S).
  Key(main.first(), "alt+f");
  QVERIFY(WaitUntil(
      [&] {
        XDo({"key", "s"});
        return ReadAll(source_) == expected_;
      },
      20000));
  QVERIFY(WaitUntil([&] { return !QFile::exists(CopyPath()); }));
  // Nothing is modified any more: an ending signal leaves no copy.
  Stop(SIGTERM);
  QCOMPARE(editor_->exitCode(), 128 + SIGTERM);
  QVERIFY(!QFile::exists(CopyPath()));
}

void RecoveryProcessTest::KilledEditorsWorkComesBackAndSavesToItsFile() {
  Start();
  DeleteFirstQuestion();
  QVERIFY(WaitUntil([&] { return QFile::exists(CopyPath()); }));
  struct stat st;
  QCOMPARE(
      ::stat(QFile::encodeName(QFileInfo(CopyPath()).path()).constData(), &st),
      0);
  QCOMPARE(st.st_mode & 0777, 0700u);
  Stop(SIGKILL);
  QVERIFY(QFile::exists(CopyPath()));
  RestoreAndSave();
}

void RecoveryProcessTest::TerminatedEditorWritesAFreshCopyBeforeItEnds() {
  Start();
  DeleteFirstQuestion();
  // Well inside the two seconds the timer waits after a change.
  QVERIFY(!QFile::exists(CopyPath()));
  Stop(SIGTERM);
  QCOMPARE(editor_->exitStatus(), QProcess::NormalExit);
  QCOMPARE(editor_->exitCode(), 128 + SIGTERM);
  QVERIFY(QFile::exists(CopyPath()));
  RestoreAndSave();
}

void RecoveryProcessTest::EscapeLeavesTheQuestionUnansweredAndTheCopyKept() {
  Start();
  DeleteFirstQuestion();
  Stop(SIGHUP);
  QCOMPARE(editor_->exitCode(), 128 + SIGHUP);
  const QByteArray copy = ReadAll(CopyPath());
  QVERIFY(!copy.isEmpty());
  Start();
  QStringList boxes;
  QVERIFY(WaitUntil([&] { return (boxes = Windows("Vexlorm")).size() >= 2; }));
  // Escape in the box, as the window manager's close would: the start goes
  // on to the command-line file, and the copy waits for the next start.
  QVERIFY(WaitUntil([&] {
    XDo({"key", "Escape"});
    return !Windows("Vexlorm - SET.KZX").isEmpty();
  }));
  const QStringList kept =
      QDir(Folder()).entryList({"Vexlorm.recovery.kept-*"}, QDir::Files);
  QCOMPARE(kept.size(), 1);
  QCOMPARE(ReadAll(Folder() + "/" + kept.first()), copy);
  Stop(SIGTERM);
  QCOMPARE(editor_->exitCode(), 128 + SIGTERM);
}

// Without a private runtime directory in common, two editors run side by
// side; the one that cannot take the recovery lock says so in its window.
void RecoveryProcessTest::ASecondEditorSaysItKeepsNoCopies() {
  Start();
  QVERIFY(WaitUntil([&] { return !Windows("Vexlorm - SET.KZX").isEmpty(); }));
  std::unique_ptr<QProcess> first = std::move(editor_);
  const QString runtime = dir_->path() + "/runtime2";
  QVERIFY(QDir().mkdir(runtime));
  QVERIFY(QFile::setPermissions(
      runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  Start({}, QString(), runtime);
  // The box beside its main window, both titled so until it is answered.
  QVERIFY(WaitUntil([&] { return Windows("Vexlorm").size() >= 2; }));
  QVERIFY(WaitUntil([&] {
    XDo({"key", "Return"});
    return !Windows("Vexlorm - SET.KZX").isEmpty();
  }));
  // The first editor's copies are left alone.
  DeleteFirstQuestion();
  Stop(SIGTERM);
  QCOMPARE(editor_->exitCode(), 128 + SIGTERM);
  QVERIFY(!QFile::exists(CopyPath()));
  ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
  QVERIFY(first->waitForFinished(20000));
  QCOMPARE(first->exitCode(), 128 + SIGTERM);
}

namespace {

enum class StartUpBox {
  kQuestion,  // 前回、保存されずに終了した編集内容があります。…
  kDamagedCopy,     // 復元用ファイルが読めません
  kNoFolder,        // 復元用のフォルダを作れません
  kCannotOpenFile,  // ファイルが開けません, for the command line's path
};

}  // namespace

Q_DECLARE_METATYPE(StartUpBox)

void RecoveryProcessTest::EverySignalEndsEveryStartUpBox_data() {
  QTest::addColumn<StartUpBox>("box");
  QTest::addColumn<int>("signal_number");
  const std::pair<const char*, StartUpBox> boxes[] = {
      {"question", StartUpBox::kQuestion},
      {"damaged", StartUpBox::kDamagedCopy},
      {"nofolder", StartUpBox::kNoFolder},
      {"cannotopen", StartUpBox::kCannotOpenFile},
  };
  const std::pair<const char*, int> end_signals[] = {
      {"TERM", SIGTERM}, {"INT", SIGINT}, {"HUP", SIGHUP}};
  for (const auto& [box_name, box] : boxes) {
    for (const auto& [signal_name, number] : end_signals)
      QTest::addRow("%s/%s", box_name, signal_name) << box << number;
  }
}

void RecoveryProcessTest::EverySignalEndsEveryStartUpBox() {
  QFETCH(StartUpBox, box);
  QFETCH(int, signal_number);
  QByteArray copy;  // what the box is about, to be kept
  QStringList arguments;
  QString state_home;
  QString title = "エラー";
  switch (box) {
    case StartUpBox::kQuestion: {
      RecoveryStore store;
      QVERIFY(store.Open(Folder().toStdString(), 30) ==
              RecoveryStore::OpenResult::kWriter);
      Document doc;
      doc.List(0).InsertStrings(0, {Item("left over")});
      doc.SetModified(true);
      QVERIFY(store.Write(doc, 1000) == FileStatus::kOk);
      copy = ReadAll(CopyPath());
      // Beside the main window, still titled so before the start-up file.
      title = "Vexlorm";
      break;
    }
    case StartUpBox::kDamagedCopy: {
      QVERIFY(QDir().mkpath(Folder()));
      QFile file(CopyPath());
      QVERIFY(file.open(QIODevice::WriteOnly));
      copy = "Vexlorm recovery copy 1\nsource -\ngenre 9\n";
      file.write(copy);
      break;
    }
    case StartUpBox::kNoFolder: {
      // A file where the state directory should be.
      state_home = dir_->path() + "/statefile";
      QFile file(state_home);
      QVERIFY(file.open(QIODevice::WriteOnly));
      break;
    }
    case StartUpBox::kCannotOpenFile:
      QVERIFY(QDir(dir_->path()).mkdir("FOLDER.KZX"));
      arguments = {dir_->path() + "/FOLDER.KZX"};
      break;
  }
  Start(arguments, state_home);
  // The window manager may show a box as more than one window of its name.
  const int windows = title == "Vexlorm" ? 2 : 1;
  QVERIFY(WaitUntil([&] { return Windows(title).size() >= windows; }));
  Stop(signal_number);
  QCOMPARE(editor_->exitStatus(), QProcess::NormalExit);
  QCOMPARE(editor_->exitCode(), 128 + signal_number);
  if (copy.isEmpty()) return;
  // Kept, for the next start to offer or tell again; nothing is this run's.
  const QStringList kept =
      QDir(Folder()).entryList({"Vexlorm.recovery.kept-*"}, QDir::Files);
  QCOMPARE(kept.size(), 1);
  QCOMPARE(ReadAll(Folder() + "/" + kept.first()), copy);
  QVERIFY(!QFile::exists(CopyPath()));
}

int main(int argc, char** argv) {
  XvfbServer x(XvfbServer::WindowManager::kOpenbox);
  g_x = &x;
  QCoreApplication app(argc, argv);
  RecoveryProcessTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "recovery_process_test.moc"
