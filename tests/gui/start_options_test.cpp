// `vexlorm --help`, `--version` and `--check-install` answer on standard
// output without a window, and so without a display; a wrong command line
// is refused the same way, with the usage on standard error.
#include <QProcess>
#include <QTest>

class StartOptionsTest : public QObject {
  Q_OBJECT
 private slots:
  void AnsweredWithoutADisplay_data();
  void AnsweredWithoutADisplay();
  void RefusedWithoutAWindow_data();
  void RefusedWithoutAWindow();
  void WithoutADisplayTheWindowCannotStart();
};

namespace {

const QString kProgram = QStringLiteral(VEXLORM_TEST_BINARY_DIR "/vexlorm");

// No platform plugin chosen and no display server to fall back on.
QProcessEnvironment WithoutDisplay() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  return env;
}

struct Run {
  QProcess::ExitStatus status;
  int code;
  QString out;
  QByteArray err;
};

Run Start(const QStringList& arguments) {
  QProcess process;
  process.setProcessEnvironment(WithoutDisplay());
  process.start(kProgram, arguments);
  process.waitForFinished(10000);
  return {process.exitStatus(), process.exitCode(),
          QString::fromUtf8(process.readAllStandardOutput()),
          process.readAllStandardError()};
}

const QString kUsageStart =
    QString::fromUtf8("使い方:\n  vexlorm [--] [SOURCE.KZX]\n");

}  // namespace

void StartOptionsTest::AnsweredWithoutADisplay_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("expected");  // the whole output, or its start
  QTest::addColumn<bool>("whole");
  QTest::newRow("--version") << QStringList{"--version"} << "vexlorm 4.00\n"
                             << true;
  QTest::newRow("--help") << QStringList{"--help"} << kUsageStart << false;
  QTest::newRow("-h") << QStringList{"-h"} << kUsageStart << false;
  // Taken before Qt's own options are looked at.
  QTest::newRow("after a Qt option")
      << QStringList{"-style", "fusion", "--version"} << "vexlorm 4.00\n"
      << true;
  // Looked for as a run looks: beside the program in the build tree.
  QTest::newRow("--check-install")
      << QStringList{"--check-install"}
      << QString::fromUtf8(
             "ヘルプファイル: " VEXLORM_TEST_BINARY_DIR
             "/Vexlorm.hlp\n3-Dモジュール: " VEXLORM_TEST_BINARY_DIR
             "/system/CTL3DV2.DLL\n")
      << true;
}

void StartOptionsTest::AnsweredWithoutADisplay() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, expected);
  QFETCH(bool, whole);
  const Run run = Start(arguments);
  QCOMPARE(run.status, QProcess::NormalExit);
  QCOMPARE(run.code, 0);
  if (whole) {
    QCOMPARE(run.out, expected);
  } else {
    QVERIFY2(run.out.startsWith(expected), qPrintable(run.out));
    QVERIFY(run.out.contains("--help | --version"));
  }
  QCOMPARE(run.err, QByteArray());
}

void StartOptionsTest::RefusedWithoutAWindow_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("named");  // what the first line names
  QTest::newRow("-v") << QStringList{"-v"} << "-v";
  QTest::newRow("--bogus") << QStringList{"--bogus", "A.KZX"} << "--bogus";
  QTest::newRow("two files") << QStringList{"A.KZX", "B.KZX"} << "B.KZX";
  QTest::newRow("a Qt option without its value")
      << QStringList{"A.KZX", "-style"} << "-style";
  // After "--" a name is a file's, so --help there is a second file.
  QTest::newRow("after --") << QStringList{"A.KZX", "--", "--help"} << "--help";
}

void StartOptionsTest::RefusedWithoutAWindow() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, named);
  const Run run = Start(arguments);
  QCOMPARE(run.status, QProcess::NormalExit);
  QCOMPARE(run.code, 2);
  QCOMPARE(run.out, QString());
  const QString err = QString::fromUtf8(run.err);
  QVERIFY2(err.startsWith("vexlorm: ") &&
               err.section('\n', 0, 0).endsWith(": " + named),
           qPrintable(err));
  QVERIFY2(err.contains(kUsageStart), qPrintable(err));
  QVERIFY(err.contains(QString::fromUtf8("「--」の後に指定します")));
}

// The environment above really has no display: the editor itself cannot
// start in it, so the answers above came before any window was tried.
void StartOptionsTest::WithoutADisplayTheWindowCannotStart() {
  const Run run = Start({});
  QVERIFY(run.status != QProcess::NormalExit || run.code != 0);
}

QTEST_MAIN(StartOptionsTest)
#include "start_options_test.moc"
