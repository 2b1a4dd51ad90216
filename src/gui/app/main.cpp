// The editor's entry: one instance per user, settings read before the
// window, the command-line source file or a new document, settings written
// after the loop.
#include <QApplication>
#include <QStandardPaths>

#include "app/main_window.h"
#include "settings/settings.h"
#include "app/qt_single_instance.h"
#include "editor/workspace.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vexlorm");
  QApplication::setApplicationVersion("4.00");
  QApplication::setDesktopFileName("vexlorm");

  vexlorm::SingleInstance instance;
  if (!instance.Claim()) return 0;

  vexlorm::Workspace workspace;
  const std::string config_dir =
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
  workspace.settings = vexlorm::LoadSettings(vexlorm::IniPathForExecutable(
      QCoreApplication::applicationFilePath().toStdString(), config_dir));

  int result = 0;
  {
    vexlorm::MainWindow window(workspace);
    QObject::connect(&instance, &vexlorm::SingleInstance::ActivationRequested, &window,
                     [&window] {
                       if (window.isMinimized()) window.showNormal();
                       window.raise();
                       window.activateWindow();
                     });
    window.show();
    const QStringList args = QCoreApplication::arguments();
    window.StartWith(args.size() > 1 ? args.at(1).toStdString() : std::string());
    result = app.exec();
  }
  vexlorm::SaveSettings(workspace.settings);
  return result;
}
