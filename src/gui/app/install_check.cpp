/*
 * Repeats the start-up lookups without a display and turns them into printed lines and an exit
 * status. A failed help lookup only clears ok, so the module is still tried and one run reports
 * both.
 */
#include "app/install_check.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <string_view>

#include "app/help_window.h"
#include "app/qt_library_loader.h"
#include "app/qt_shell_services.h"
#include "platform/three_d_controls.h"

namespace vexlorm {

int CheckInstallation(int argc, char* argv[]) {
  // Has to precede QApplication, whose constructor picks the platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bool ok = true;

  QString help;
  for (const QString& directory : HelpFileDirectories()) {
    const QFileInfo file(
        QDir(directory).filePath(QString::fromLatin1(kHelpFileName)));
    if (file.isFile() && file.isReadable()) {
      help = file.absoluteFilePath();
      break;
    }
  }
  if (help.isEmpty()) {
    std::printf("ヘルプファイルが見つかりません: %s\n",
                HelpFileDirectories().join(' ').toLocal8Bit().constData());
    ok = false;
  } else {
    std::printf("ヘルプファイル: %s\n", help.toLocal8Bit().constData());
  }

  QtLibraryLoader loader;
  std::unique_ptr<ThreeDControls> controls =
      CreateThreeDControls(&app, ProgramThreeDDirectories(), loader);
  // A library that loads but yields no register_entry counts as a failure; its path is then
  // printed, or the system directory when no path is known.
  if (controls && controls->library && controls->register_entry) {
    std::printf("3-Dモジュール: %s\n", controls->library_path.c_str());
  } else {
    std::printf("3-Dモジュールが読み込めません: %s\n",
                controls && !controls->library_path.empty()
                    ? controls->library_path.c_str()
                    : ProgramThreeDDirectories().system_directory.c_str());
    ok = false;
  }
  ReleaseThreeDControls(std::move(controls));
  // Output that cannot be flushed, as on a full disk, gives 1 even when both were found.
  return std::fflush(stdout) == 0 && ok ? 0 : 1;
}

}  // namespace vexlorm
