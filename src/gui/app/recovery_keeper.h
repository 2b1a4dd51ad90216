// The window's part of recovery copies: the timers that write the copy a
// few seconds after the last change and at the latest every AutoSave
// seconds while the document is modified, and a fresh copy when SIGTERM or
// SIGHUP ends the program.
#ifndef VEXLORM_APP_RECOVERY_KEEPER_H_
#define VEXLORM_APP_RECOVERY_KEEPER_H_

#include <QObject>
#include <QTimer>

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

 private:
  void OnStale();
  void WriteCopy();
  // SIGTERM or SIGHUP: a fresh copy, written before the program ends with
  // 128 + the signal's number. The copy stays for the next start.
  void End(int signal_number);

  Workspace& workspace_;
  RecoveryStore* store_;
  QTimer quiet_;   // restarted by every change
  QTimer latest_;  // started by the first change after a copy
  QTimer tell_;    // looks at the writer's result after a write
  EndSignals* signals_ = nullptr;
};

}  // namespace vexlorm

#endif  // VEXLORM_APP_RECOVERY_KEEPER_H_
