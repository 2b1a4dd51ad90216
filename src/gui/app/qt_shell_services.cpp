/*
 * Keeps one 3-D controls object for the whole process in a function-local static. Starting fills
 * it from the program's directories or from given ones, stopping hands it to the release function,
 * and between the two other code may look at it through a borrowed pointer.
 */
#include "app/qt_shell_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

#include "app/qt_library_loader.h"
#include "ui/qt_resources.h"

namespace vexlorm {

namespace {

std::unique_ptr<ThreeDControls>& Holder() {
  static std::unique_ptr<ThreeDControls> holder;
  return holder;
}

}  // namespace

ThreeDDirectories ProgramThreeDDirectories() {
  const QDir executable_dir(QCoreApplication::applicationDirPath());
  // From /opt/x/bin this gives /opt/x/lib/vexlorm, with the ".." folded away; the test below needs
  // a directory there, not a file.
  QString windows = QDir::cleanPath(
      executable_dir.absoluteFilePath(QStringLiteral("../lib/vexlorm")));
  if (!QFileInfo(windows).isDir()) windows = executable_dir.absolutePath();
  ThreeDDirectories directories;
  directories.windows_directory = windows.toStdString();
  directories.system_directory =
      (windows + QStringLiteral("/system")).toStdString();
  return directories;
}

void StartShellServicesIn(QWidget*, const ThreeDDirectories& directories) {
  EnsureResources();
  // A repeated start keeps the running object and ignores the new directories.
  if (Holder()) return;
  // The program's instance is the application object: the window's
  // instance is the one instance of the run.
  QtLibraryLoader loader;
  Holder() =
      CreateThreeDControls(QCoreApplication::instance(), directories, loader);
}

void StartShellServices(QWidget* main_window) {
  StartShellServicesIn(main_window, ProgramThreeDDirectories());
}

void StopShellServices(QWidget*) { ReleaseThreeDControls(std::move(Holder())); }

const ThreeDControls* RunningThreeDControls() { return Holder().get(); }

}  // namespace vexlorm
