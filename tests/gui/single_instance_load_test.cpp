// One editor per user, under load and against hostile peers: twenty
// starts at once leave exactly one editor running; after that one is
// killed, the next burst elects exactly one again; junk, oversized and
// silent connections to the real program's socket are dropped while it
// keeps answering; and a socket in a directory that is not the user's
// alone (another owner, or open to group or others) is never used.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "app/qt_single_instance.h"

using namespace vexlorm;

class SingleInstanceLoadTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void TwentyStartsAtOnceLeaveOneEditor();
  void AfterTheFirstIsKilledTheNextBurstElectsOne();
  void JunkOnTheSocketIsDroppedAndTheEditorStillAnswers();
  void SocketOutsideAPrivateDirectoryIsNeverUsed_data();
  void SocketOutsideAPrivateDirectoryIsNeverUsed();

 private:
  QString SocketPath() const {
    return runtime_->path() +
           QString("/vexlorm-%1.socket").arg(static_cast<qulonglong>(getuid()));
  }
  std::unique_ptr<QProcess> Start();
  // Starts `count` editors at once; returns them once all but the survivors
  // have ended, or after the timeout.
  std::vector<std::unique_ptr<QProcess>> Burst(int count);
  // The one of `processes` still running; checks that all the others ended
  // normally with status 0.
  QProcess* TheOneRunning(std::vector<std::unique_ptr<QProcess>>& processes);
  bool WaitForSocket();

  std::unique_ptr<QTemporaryDir> runtime_;
  QProcessEnvironment env_;
};

void SingleInstanceLoadTest::init() {
  runtime_ = std::make_unique<QTemporaryDir>();
  QVERIFY(runtime_->isValid());
  QVERIFY(QFile::setPermissions(runtime_->path(), QFile::ReadOwner |
                                                      QFile::WriteOwner |
                                                      QFile::ExeOwner));
  env_ = QProcessEnvironment::systemEnvironment();
  env_.insert("XDG_RUNTIME_DIR", runtime_->path());
  env_.insert("XDG_CONFIG_HOME", runtime_->path() + "/config");
  env_.insert("XDG_STATE_HOME", runtime_->path() + "/state");
  env_.insert("QT_QPA_PLATFORM", "offscreen");
}

void SingleInstanceLoadTest::cleanup() { runtime_.reset(); }

std::unique_ptr<QProcess> SingleInstanceLoadTest::Start() {
  auto process = std::make_unique<QProcess>();
  process->setProcessEnvironment(env_);
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start(QStringLiteral(VEXLORM_TEST_BINARY_DIR "/vexlorm"), {});
  return process;
}

std::vector<std::unique_ptr<QProcess>> SingleInstanceLoadTest::Burst(
    int count) {
  std::vector<std::unique_ptr<QProcess>> processes;
  for (int i = 0; i < count; ++i) processes.push_back(Start());
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    int running = 0;
    for (auto& p : processes) running += p->state() != QProcess::NotRunning;
    if (running <= 1 || timer.elapsed() > 90000) break;
    QTest::qWait(20);
  }
  // Every start has claimed or handed over by now: an ended one never comes
  // back, so a second survivor would still be running here.
  return processes;
}

QProcess* SingleInstanceLoadTest::TheOneRunning(
    std::vector<std::unique_ptr<QProcess>>& processes) {
  QProcess* running = nullptr;
  int count = 0;
  for (auto& p : processes) {
    if (p->state() != QProcess::NotRunning) {
      running = p.get();
      ++count;
    } else if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
      qWarning() << "a later start ended with" << p->exitStatus()
                 << p->exitCode();
      return nullptr;
    }
  }
  if (count != 1) qWarning() << count << "editors running";
  return count == 1 ? running : nullptr;
}

bool SingleInstanceLoadTest::WaitForSocket() {
  for (int i = 0; i < 400; ++i) {
    QLocalSocket probe;
    probe.connectToServer(SocketPath());
    if (probe.waitForConnected(100)) {
      probe.abort();
      return true;
    }
    QTest::qWait(50);
  }
  return false;
}

void SingleInstanceLoadTest::TwentyStartsAtOnceLeaveOneEditor() {
  auto processes = Burst(20);
  QProcess* survivor = TheOneRunning(processes);
  QVERIFY(survivor != nullptr);
  // The survivor is the one listening: a later start is sent to it.
  auto later = Start();
  QVERIFY(later->waitForFinished(30000));
  QCOMPARE(later->exitCode(), 0);
  QCOMPARE(survivor->state(), QProcess::Running);
  survivor->kill();
  survivor->waitForFinished();
}

void SingleInstanceLoadTest::AfterTheFirstIsKilledTheNextBurstElectsOne() {
  auto first = Start();
  QVERIFY(WaitForSocket());
  // SIGKILL: no chance to remove the socket file or the lock.
  ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
  QVERIFY(first->waitForFinished(10000));
  QVERIFY(QFile::exists(SocketPath()));

  auto processes = Burst(20);
  QProcess* survivor = TheOneRunning(processes);
  QVERIFY(survivor != nullptr);
  survivor->kill();
  survivor->waitForFinished();
}

void SingleInstanceLoadTest::
    JunkOnTheSocketIsDroppedAndTheEditorStillAnswers() {
  auto editor = Start();
  QVERIFY(WaitForSocket());
  const std::vector<QByteArray> junk = {
      QByteArray("hello\n"),
      QByteArray(1 << 20, 'x'),               // oversized
      QByteArray(kMaxInstanceMessage, '\n'),  // many short "messages"
      QByteArray("\0activate\n", 10),
      QByteArray("activ"),  // never finished
      QByteArray(),         // silent
      QByteArray("activate\nactivate\nactivate\n") + QByteArray(100000, '\xFF'),
  };
  std::vector<std::unique_ptr<QLocalSocket>> peers;
  for (int round = 0; round < 8; ++round) {
    for (const QByteArray& bytes : junk) {
      auto peer = std::make_unique<QLocalSocket>();
      peer->connectToServer(SocketPath());
      QVERIFY(peer->waitForConnected(5000));
      if (!bytes.isEmpty()) peer->write(bytes);
      peer->flush();
      peers.push_back(std::move(peer));
    }
  }
  // The editor drops each peer whose bytes it has read to the end of a line
  // or past the limit; the silent and unfinished ones stay connected.
  for (std::size_t i = 0; i < peers.size(); ++i) {
    const QByteArray& bytes = junk[i % junk.size()];
    if (bytes.isEmpty() ||
        (!bytes.contains('\n') && bytes.size() <= kMaxInstanceMessage))
      continue;
    QLocalSocket& peer = *peers[i];
    QVERIFY2(peer.state() == QLocalSocket::UnconnectedState ||
                 peer.waitForDisconnected(5000),
             qPrintable(QString("peer %1 was not dropped").arg(i)));
  }
  QCOMPARE(editor->state(), QProcess::Running);
  // With the silent and unfinished peers still connected, a real second
  // start is answered.
  auto second = Start();
  QVERIFY(second->waitForFinished(30000));
  QCOMPARE(second->exitStatus(), QProcess::NormalExit);
  QCOMPARE(second->exitCode(), 0);
  // Once they leave too, the editor still answers.
  peers.clear();
  auto third = Start();
  QVERIFY(third->waitForFinished(30000));
  QCOMPARE(third->exitCode(), 0);
  QCOMPARE(editor->state(), QProcess::Running);
  editor->kill();
  editor->waitForFinished();
}

void SingleInstanceLoadTest::SocketOutsideAPrivateDirectoryIsNeverUsed_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("open to group and others") << "open";
  QTest::newRow("owned by another user") << "foreign";
}

void SingleInstanceLoadTest::SocketOutsideAPrivateDirectoryIsNeverUsed() {
  QFETCH(QString, kind);
  QTemporaryDir shared;
  const QString path = shared.path() + "/vexlorm.socket";
  // Someone else's server already listens under the name.
  QLocalServer other;
  QVERIFY(other.listen(path));
  if (kind == "open") {
    QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 0755) == 0);
  } else {
    if (geteuid() != 0) QSKIP("needs root to give a directory to another user");
    QVERIFY(::chown(QFile::encodeName(shared.path()).constData(), 65534,
                    65534) == 0);
  }

  SingleInstance instance(path);
  // This start runs on its own rather than hand over to that server.
  QVERIFY(instance.Claim());
  // The other server's socket is neither removed nor taken over, and no
  // lock file was made there.
  QVERIFY(QFile::exists(path));
  QVERIFY(!QFile::exists(path + ".lock"));
  // The server takes its connections in the order they came: the probe's
  // is the first, so the start never connected before it.
  QLocalSocket probe;
  probe.connectToServer(path);
  QVERIFY(probe.waitForConnected(1000));
  probe.write("probe\n");
  QVERIFY(probe.waitForBytesWritten(1000));
  QVERIFY(other.waitForNewConnection(1000));
  QLocalSocket* first = other.nextPendingConnection();
  QVERIFY(first);
  QTRY_VERIFY(first->canReadLine() ||
              first->state() == QLocalSocket::UnconnectedState);
  QCOMPARE(first->readLine(), QByteArray("probe\n"));
  if (kind == "foreign")
    ::chown(QFile::encodeName(shared.path()).constData(), 0, 0);
}

QTEST_MAIN(SingleInstanceLoadTest)
#include "single_instance_load_test.moc"
