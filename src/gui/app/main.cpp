// The editor's entry: --help and --version answered before anything else,
// one instance per user, settings read before the window, the question over
// a recovery copy left over, then the command-line source file or a new
// document, settings written after the loop.
#include <QApplication>
#include <QStandardPaths>
#include <cstdlib>

#include "app/install_check.h"
#include "app/main_window.h"
#include "app/qt_single_instance.h"
#include "app/qt_translations.h"
#include "app/recovery_keeper.h"
#include "app/start_options.h"
#include "editor/workspace.h"
#include "platform/host.h"
#include "recovery/recovery_store.h"
#include "settings/settings.h"
#include "version/version.h"

int main(int argc, char* argv[]) {
  if (std::optional<int> status = vexlorm::AnswerInformationOptions(argc, argv))
    return *status;
  if (vexlorm::AsksForInstallCheck(argc, argv))
    return vexlorm::CheckInstallation(argc, argv);
  // QApplication takes its own options (-platform, -style, ...) out of argv.
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vexlorm");
  QApplication::setApplicationVersion(vexlorm::kVersionNumber);
  QApplication::setDesktopFileName("vexlorm");
  vexlorm::InstallQtTranslations(app);

  vexlorm::SingleInstance instance;
  if (!instance.Claim()) return 0;

  vexlorm::Workspace workspace;
  const std::string config_dir =
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
          .toStdString();
  workspace.settings = vexlorm::LoadSettings(vexlorm::IniPathForExecutable(
      QCoreApplication::applicationFilePath().toStdString(), config_dir));

  // Only the first instance gets here; its store's lock also keeps a second
  // one that runs beside it (no private runtime directory) from its copies.
  vexlorm::RecoveryStore recovery;
  const std::string recovery_dir = vexlorm::RecoveryDirectory(
      std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  const vexlorm::RecoveryStore::OpenResult opened =
      recovery.Open(recovery_dir, workspace.settings.auto_save);
  if (opened == vexlorm::RecoveryStore::OpenResult::kWriter)
    workspace.recovery = &recovery;
  else if (opened == vexlorm::RecoveryStore::OpenResult::kOtherWriter)
    qWarning("Vexlorm: another editor keeps the recovery copies");

  int result = 0;
  {
    vexlorm::MainWindow window(workspace);
    vexlorm::RecoveryKeeper keeper(workspace, workspace.recovery);
    QObject::connect(&instance, &vexlorm::SingleInstance::ActivationRequested,
                     &window, [&window] {
                       if (window.isMinimized()) window.showNormal();
                       window.raise();
                       window.activateWindow();
                     });
    window.show();
    if (opened == vexlorm::RecoveryStore::OpenResult::kNoDirectory &&
        workspace.settings.auto_save > 0 && !recovery_dir.empty()) {
      vexlorm::ShowFileError(*workspace.host, "復元用のフォルダを作れません",
                             recovery_dir);
    }
    // After a restore the command-line file is not opened: the restored
    // document is modified, and opening would first ask to save it.
    if (!window.editor().OfferRecovery()) {
      // The path's bytes as they came: a name that is not UTF-8 (code page
      // 932 names from older systems) would not survive a trip through
      // QString.
      window.StartWith(argc > 1 ? std::string(argv[1]) : std::string());
    }
    result = app.exec();
  }
  vexlorm::SaveSettings(workspace.settings);
  return result;
}
