/*
 * Carries SIGTERM and SIGHUP from a signal handler through a non-blocking pipe to the Ended
 * signal.
 */
#include "app/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace vexlorm {

namespace {

// Read end, then write end. They are at file scope because a signal handler is given no object.
int pipe_fds[2] = {-1, -1};

extern "C" void OnEndSignal(int signal_number) {
  // The write may change errno while the interrupted code is about to test it.
  const int saved_errno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal_number);
  // A full pipe already carries a signal the window will see.
  [[maybe_unused]] ssize_t ignored = ::write(pipe_fds[1], &byte, 1);
  errno = saved_errno;
}

constexpr int kEndSignals[] = {SIGTERM, SIGHUP};

}  // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
  if (::pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    qWarning("Vexlorm: no pipe for SIGTERM and SIGHUP");
    return;
  }
  notifier_ = new QSocketNotifier(pipe_fds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this,
          &EndSignals::OnReadable);
  // Installed only now, when the pipe is ready for the handler.
  struct sigaction action = {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kEndSignals) ::sigaction(number, &action, nullptr);
}

EndSignals::~EndSignals() {
  // Without a notifier the pipe was never made and no handler was installed.
  if (!notifier_) return;
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int number : kEndSignals) ::sigaction(number, &action, nullptr);
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
  pipe_fds[0] = pipe_fds[1] = -1;
}

void EndSignals::OnReadable() {
  unsigned char byte;
  // Waiting signals merge into one Ended with the latest number.
  int last = 0;
  while (::read(pipe_fds[0], &byte, 1) == 1) last = byte;
  if (last != 0) emit Ended(last);
}

}  // namespace vexlorm
