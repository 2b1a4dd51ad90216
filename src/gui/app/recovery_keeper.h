// The window's part of recovery copies: the timers that write the copy a
// few seconds after the last change and at the latest every AutoSave
// seconds while the document is modified, and a fresh copy when SIGTERM,
// SIGINT or SIGHUP ends the program, whatever is showing then.
#ifndef VEXLORM_APP_RECOVERY_KEEPER_H_
#define VEXLORM_APP_RECOVERY_KEEPER_H_

#include <QObject>
#include <QTimer>
#include <functional>

namespace vexlorm {

class EndSignals;
class Host;
class RecoveryStore;
struct Workspace;

class RecoveryKeeper : public QObject {
  Q_OBJECT
 public:
  // `store` null: no copies, but the end signals still end the program.
  RecoveryKeeper(Workspace& workspace, RecoveryStore* store,
                 QObject* parent = nullptr);
  ~RecoveryKeeper() override;

  // What the program does last before an end signal ends it, after the
  // copy is written (the settings are saved).
  std::function<void()> before_end;

 private:
  void OnStale();
  void WriteCopy();
  // An end signal: a fresh copy of a modified document, written before the
  // program ends with 128 + the signal's number. The copy stays for the next
  // start. The program ends here, from whichever event loop runs: one of a
  // message box or dialog would otherwise use the exit request up, and the
  // program would go on.
  [[noreturn]] void End(int signal_number);

  Workspace& workspace_;
  RecoveryStore* store_;
  QTimer quiet_;   // restarted by every change
  QTimer latest_;  // started by the first change after a copy
  QTimer tell_;    // looks at the writer's result after a write
  EndSignals* signals_ = nullptr;
};

}  // namespace vexlorm

#endif  // VEXLORM_APP_RECOVERY_KEEPER_H_
