// The main window comes back where and as large as it was: the frame
// rectangle saved at exit is the frame rectangle of the next start, and a
// saved rectangle that cannot show a window gives the default place.
//
// Offscreen windows have no frame, so this program starts its own Xvfb with
// the openbox window manager when both are installed and runs on the xcb
// platform: the frames are real ones, with a title bar and borders.
// Without them it runs offscreen, where the frame is the inside rectangle.
#include <stdlib.h>

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "commands/commands.h"
#include "editor/workspace.h"
#include "gui/support/x_server.h"
#include "settings/settings.h"
#include "support/scripted_host.h"

using namespace vexlorm;

namespace {

XvfbServer* g_x = nullptr;

bool UnderWindowManager() { return g_x && g_x->running(); }

// One run of the editor as the program runs it: the settings read from the
// INI file, the window made, shown and started on a new document; at the
// end closed and the settings written back.
class Run {
 public:
  explicit Run(const std::string& ini_path) {
    workspace_.settings = LoadSettings(ini_path);
    window_ = std::make_unique<MainWindow>(workspace_, &host_);
    window_->show();
    window_->StartWith(std::string());
  }
  ~Run() { window_.reset(); }

  MainWindow& window() { return *window_; }
  Settings& settings() { return workspace_.settings; }

  // The window manager has put its frame round the window (at once when
  // there is none).
  bool WaitFramed() {
    if (!UnderWindowManager()) return true;
    return QTest::qWaitFor(
        [this] { return window_->frameGeometry() != window_->geometry(); },
        5000);
  }

  bool CloseAndSave() {
    if (!window_->close()) return false;
    return SaveSettings(workspace_.settings);
  }

 private:
  ScriptedHost host_;
  Workspace workspace_;
  std::unique_ptr<MainWindow> window_;
};

// Names the INI file of a child run at another scale (see ScaledRun).
constexpr char kScaledRunIni[] = "VEXLORM_SCALED_RUN_INI";

// The child run: starts with the rectangle `ini_path` holds, gives a
// command (which stores the rectangle) and saves. 0 when it ran at a device
// pixel ratio of 2 and the frame came back as saved.
int ScaledRun(const std::string& ini_path) {
  if (QGuiApplication::primaryScreen()->devicePixelRatio() != 2) {
    std::fputs("the scaled run is not at twice the scale\n", stderr);
    return 2;
  }
  const Settings saved = LoadSettings(ini_path);
  const QRect expected(saved.x, saved.y, saved.w, saved.h);
  Run run(ini_path);
  if (!run.WaitFramed() || !QTest::qWaitFor(
                               [&run, &expected] {
                                 return run.window().frameGeometry() ==
                                        expected;
                               },
                               5000)) {
    std::fputs("the scaled run does not show the saved frame\n", stderr);
    return 3;
  }
  run.window().DispatchCommand(CM_GENRE1 + 1);
  return run.CloseAndSave() ? 0 : 4;
}

// The frame rectangle the settings hold.
QRect SavedRect(const std::string& ini_path) {
  const Settings s = LoadSettings(ini_path);
  return QRect(s.x, s.y, s.w, s.h);
}

}  // namespace

class WindowPlacementTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void FrameComesBackOverThreeRestarts();
  void SavedRectangleKeepsItsUnitsAtDoubleScale();
  void UnusableSavedRectangleGivesTheDefaultPlace_data();
  void UnusableSavedRectangleGivesTheDefaultPlace();
};

void WindowPlacementTest::init() {
  QVERIFY2(!g_x->installed() || g_x->running(),
           "Xvfb with openbox did not start");
}

void WindowPlacementTest::FrameComesBackOverThreeRestarts() {
  QTemporaryDir dir;
  const std::string ini = (dir.path() + "/Vexlorm.INI").toStdString();
  QRect frame;
  {
    // The first run: the author turns Anchor on, moves and resizes the
    // window, gives a command (which stores the rectangle) and quits.
    Run run(ini);
    QVERIFY(run.WaitFramed());
    run.settings().anchor = 1;
    run.window().move(137, 91);
    run.window().resize(517, 333);
    QTRY_COMPARE(run.window().frameGeometry().topLeft(), QPoint(137, 91));
    QTRY_COMPARE(run.window().size(), QSize(517, 333));
    frame = run.window().frameGeometry();
    if (UnderWindowManager())
      QVERIFY2(frame.size() != QSize(517, 333), "the window has no frame");
    run.window().DispatchCommand(CM_GENRE1 + 1);
    QVERIFY(run.CloseAndSave());
  }
  QCOMPARE(SavedRect(ini), frame);
  for (int start = 1; start <= 3; ++start) {
    Run run(ini);
    QVERIFY(run.WaitFramed());
    QTRY_COMPARE(run.window().frameGeometry(), frame);
    QTest::qWait(50);  // nothing moves it afterwards
    QCOMPARE(run.window().frameGeometry(), frame);
    // The last start ends without a command of its own: what the start's
    // CM_NEW stored, before the frame was there, is what is saved.
    if (start < 3) run.window().DispatchCommand(CM_GENRE1 + 2);
    QVERIFY(run.CloseAndSave());
    QCOMPARE(SavedRect(ini), frame);
  }
}

// The rectangle is stored in device-independent pixels: a start at twice the
// scale shows the frame saved at scale 1 and stores it unchanged.
void WindowPlacementTest::SavedRectangleKeepsItsUnitsAtDoubleScale() {
  QTemporaryDir dir;
  const std::string ini = (dir.path() + "/Vexlorm.INI").toStdString();
  QRect frame;
  {
    Run run(ini);
    QVERIFY(run.WaitFramed());
    run.settings().anchor = 1;
    run.window().move(60, 40);
    run.window().resize(300, 200);
    QTRY_COMPARE(run.window().frameGeometry().topLeft(), QPoint(60, 40));
    QTRY_COMPARE(run.window().size(), QSize(300, 200));
    frame = run.window().frameGeometry();
    run.window().DispatchCommand(CM_GENRE1 + 1);
    QVERIFY(run.CloseAndSave());
  }
  QCOMPARE(SavedRect(ini), frame);
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_SCALE_FACTOR", "2");
  env.insert(kScaledRunIni, QString::fromStdString(ini));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(QCoreApplication::applicationFilePath(), QStringList());
  QVERIFY(child.waitForFinished(60000));
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QCOMPARE(child.exitCode(), 0);
  QCOMPARE(SavedRect(ini), frame);
}

void WindowPlacementTest::UnusableSavedRectangleGivesTheDefaultPlace_data() {
  QTest::addColumn<QRect>("saved");
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  QTest::newRow("W=0") << QRect(100, 80, 0, 400);
  QTest::newRow("H=-5") << QRect(100, 80, 500, -5);
  QTest::newRow("left of every screen")
      << QRect(desktop.left() - 500, 80, 500, 400);
  QTest::newRow("below every screen")
      << QRect(100, desktop.bottom() + 1, 500, 400);
}

void WindowPlacementTest::UnusableSavedRectangleGivesTheDefaultPlace() {
  QFETCH(QRect, saved);
  QTemporaryDir dir;
  const std::string ini = (dir.path() + "/Vexlorm.INI").toStdString();
  QRect default_frame;
  {
    // Where a window opens without Anchor.
    Run run(ini);
    QVERIFY(run.WaitFramed());
    QTest::qWait(50);
    default_frame = run.window().frameGeometry();
  }
  Settings bad = LoadSettings(ini);
  bad.anchor = 1;
  bad.x = saved.x();
  bad.y = saved.y();
  bad.w = saved.width();
  bad.h = saved.height();
  QVERIFY(SaveSettings(bad));
  Run run(ini);
  QVERIFY(run.WaitFramed());
  QTRY_COMPARE(run.window().frameGeometry(), default_frame);
  QVERIFY(run.window().isVisible());
  // The next command stores the window that can be seen.
  run.window().DispatchCommand(CM_GENRE1 + 1);
  QCOMPARE(QRect(run.settings().x, run.settings().y, run.settings().w,
                 run.settings().h),
           default_frame);
}

int main(int argc, char** argv) {
  XvfbServer x(XvfbServer::WindowManager::kOpenbox);
  g_x = &x;
  if (x.running()) {
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  } else if (!x.installed()) {
    std::fputs(
        "Xvfb or openbox is not installed: running offscreen, where "
        "windows have no frame\n",
        stderr);
  }
  QApplication app(argc, argv);
  if (const char* ini = getenv(kScaledRunIni)) return ScaledRun(ini);
  WindowPlacementTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_placement_test.moc"
