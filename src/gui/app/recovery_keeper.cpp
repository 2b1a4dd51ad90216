#include "app/recovery_keeper.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/end_signals.h"
#include "editor/workspace.h"
#include "recovery/recovery_store.h"

namespace vexlorm {

namespace {

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace

RecoveryKeeper::RecoveryKeeper(Workspace& workspace, RecoveryStore* store,
                               QObject* parent)
    : QObject(parent), workspace_(workspace), store_(store) {
  signals_ = new EndSignals(this);
  connect(signals_, &EndSignals::Ended, this, &RecoveryKeeper::End);
  // Without a store that writes, no listener is set, so the timers never start; End() is already
  // connected.
  if (!store_ || !store_->writes()) return;
  const int latest_ms = store_->auto_save_seconds() * 1000;
  quiet_.setSingleShot(true);
  // The quiet wait is never longer than the AutoSave period.
  quiet_.setInterval(std::min(kRecoveryQuietSeconds * 1000, latest_ms));
  latest_.setSingleShot(true);
  latest_.setInterval(latest_ms);
  tell_.setSingleShot(true);
  tell_.setInterval(1000);
  connect(&quiet_, &QTimer::timeout, this, &RecoveryKeeper::WriteCopy);
  connect(&latest_, &QTimer::timeout, this, &RecoveryKeeper::WriteCopy);
  connect(&tell_, &QTimer::timeout, this, [this] {
    if (workspace_.host) store_->TellFailure(*workspace_.host);
  });
  store_->stale_listener = [this] { OnStale(); };
}

RecoveryKeeper::~RecoveryKeeper() {
  // The listener captures this and must not outlive the keeper.
  if (store_) store_->stale_listener = nullptr;
}

void RecoveryKeeper::OnStale() {
  quiet_.start();
  // Not restarted while running, or steady typing would postpone the copy for ever.
  if (!latest_.isActive()) latest_.start();
}

void RecoveryKeeper::WriteCopy() {
  quiet_.stop();
  latest_.stop();
  // Saved or discarded since the change: nothing is due.
  if (!store_->stale()) return;
  store_->WriteSoon(workspace_.document, Now());
  tell_.start();
}

void RecoveryKeeper::End(int signal_number) {
  quiet_.stop();
  latest_.stop();
  if (store_) store_->Write(workspace_.document, Now());
  if (before_end) before_end();
  std::fflush(nullptr);
  // No destructor runs: the copy and the settings are on the disk, and what
  // the system does not free at the end (the lock, the instance socket) is
  // taken over by the next start.
  ::_exit(128 + signal_number);
}

}  // namespace vexlorm
