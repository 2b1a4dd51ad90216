// The editor's entry: the command line read before anything else (--help
// and --version answered, a wrong one refused), the end signals caught from
// then on, one instance per user (a later start hands its file to the
// first), settings read before the window, the question over a recovery
// copy left over, then the command-line source file or a new document,
// settings written after the loop (or when an end signal ends the program).
#include <QApplication>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

#include "app/end_signals.h"
#include "app/install_check.h"
#include "app/main_window.h"
#include "app/qt_single_instance.h"
#include "app/qt_translations.h"
#include "app/recovery_keeper.h"
#include "app/start_options.h"
#include "editor/workspace.h"
#include "platform/absolute_path.h"
#include "platform/host.h"
#include "platform/instance_message.h"
#include "recovery/recovery_store.h"
#include "settings/settings.h"
#include "version/version.h"

int main(int argc, char* argv[]) {
  const vexlorm::StartOptions options = vexlorm::ReadStartOptions(argc, argv);
  if (options.exit_status) return *options.exit_status;
  if (options.check_install) return vexlorm::CheckInstallation(argc, argv);
  // From here on SIGTERM, SIGINT and SIGHUP wait in a pipe until an event
  // loop runs, where the recovery keeper ends the program.
  vexlorm::InstallEndSignalHandlers();
  const auto end_status = [](int status) {
    const int signal_number = vexlorm::TakePendingEndSignal();
    return signal_number != 0 ? 128 + signal_number : status;
  };
  // Made absolute here: the file keeps its name in the recent files, and a
  // running editor, started elsewhere, is handed the same file.
  const std::string file = vexlorm::AbsolutePath(options.file);
  // QApplication takes its own options (-platform, -style, ...) out of argv.
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vexlorm");
  QApplication::setApplicationVersion(vexlorm::kVersionNumber);
  QApplication::setDesktopFileName("vexlorm");
  vexlorm::InstallQtTranslations(app);

  const std::optional<std::string> message = vexlorm::InstanceMessage(file);
  if (!message) {
    std::fprintf(stderr, "vexlorm: ファイル名が長すぎます: %s\n", file.c_str());
    return 2;
  }
  vexlorm::SingleInstance instance;
  if (!instance.Claim(*message)) return end_status(0);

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
    keeper.before_end = [&workspace] {
      vexlorm::SaveSettings(workspace.settings);
    };
    QObject::connect(&instance, &vexlorm::SingleInstance::ActivationRequested,
                     &window, [&window](const QByteArray& path) {
                       window.TakeHandedFile(path.toStdString());
                     });
    window.show();
    if (opened == vexlorm::RecoveryStore::OpenResult::kNoDirectory &&
        workspace.settings.auto_save > 0 && !recovery_dir.empty()) {
      vexlorm::ShowFileError(*workspace.host, "復元用のフォルダを作れません",
                             recovery_dir);
    } else if (opened == vexlorm::RecoveryStore::OpenResult::kOtherWriter &&
               workspace.settings.auto_save > 0) {
      workspace.host->ShowMessage(
          {"Vexlorm",
           "別の Vexlorm が復元用ファイルを書いています。\n"
           "このウィンドウでは復元用ファイルを作りません。",
           vexlorm::MessageButtons::kOk, vexlorm::MessageIcon::kInformation,
           vexlorm::MessageOwner::kMainWindow});
    }
    // After a restore the command-line file is not opened: the restored
    // document is modified, and opening would first ask to save it.
    if (!window.editor().OfferRecovery()) {
      // The path's bytes as they came: a name that is not UTF-8 (code page
      // 932 names from older systems) would not survive a trip through
      // QString.
      window.StartWith(file);
    }
    // Files handed over by later starts, also while the question above was
    // open, are taken from here on.
    window.StartTakingHandedFiles();
    result = app.exec();
  }
  vexlorm::SaveSettings(workspace.settings);
  return end_status(result);
}
