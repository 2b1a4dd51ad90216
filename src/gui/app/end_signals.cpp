/*
 * Moves a signal out of its handler into normal code through one process-wide pipe. OnEndSignal
 * writes a byte, and TakePendingEndSignal drains the pipe for OnReadable or for a direct caller.
 * Whoever reads first gets the signal.
 */
#include "app/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace vexlorm {

namespace {

int pipe_fds[2] = {-1, -1};

extern "C" void OnEndSignal(int signal_number) {
  // write may change errno, which the interrupted code may be about to read.
  const int saved_errno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal_number);
  // A full pipe already carries a signal the window will see.
  [[maybe_unused]] ssize_t ignored = ::write(pipe_fds[1], &byte, 1);
  errno = saved_errno;
}

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

bool InstallEndSignalHandlers() {
  if (pipe_fds[0] >= 0) return true;
  // O_NONBLOCK keeps the handler from stalling on a full pipe and lets the draining loop stop at
  // an empty one.
  if (::pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    pipe_fds[0] = pipe_fds[1] = -1;
    return false;
  }
  struct sigaction action = {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kEndSignals) ::sigaction(number, &action, nullptr);
  return true;
}

int TakePendingEndSignal() {
  if (pipe_fds[0] < 0) return 0;
  unsigned char byte;
  // Waiting signals collapse into the newest: SIGINT (2), then SIGTERM (15), returns 15.
  int last = 0;
  while (::read(pipe_fds[0], &byte, 1) == 1) last = byte;
  return last;
}

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
  if (pipe_fds[0] < 0 && !InstallEndSignalHandlers()) {
    qWarning("Vexlorm: no pipe for SIGTERM, SIGINT and SIGHUP");
    return;
  }
  notifier_ = new QSocketNotifier(pipe_fds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this,
          &EndSignals::OnReadable);
}

void EndSignals::OnReadable() {
  if (const int number = TakePendingEndSignal()) emit Ended(number);
}

}  // namespace vexlorm
