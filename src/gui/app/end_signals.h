// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl+C in the terminal)
// as an event of the window's thread. The handlers are installed first thing
// in main and only write the signal's number into a pipe, so a signal that
// comes before the window's thread runs an event loop waits there; a
// QSocketNotifier on the pipe's other end emits Ended in whichever event
// loop runs next, a start-up message box's included. Nothing of Qt runs and
// nothing is allocated inside a handler.
#ifndef VEXLORM_APP_END_SIGNALS_H_
#define VEXLORM_APP_END_SIGNALS_H_

#include <QObject>

class QSocketNotifier;

namespace vexlorm {

// Installs the handlers; once per process, before anything that may take
// time. False when there is no pipe for them (the signals then end the
// program as they would by default).
bool InstallEndSignalHandlers();
// A signal that came and was not yet handled, taken from the pipe; 0 when
// none did.
int TakePendingEndSignal();

class EndSignals : public QObject {
  Q_OBJECT
 public:
  // Watches the handlers' pipe; one object per process.
  explicit EndSignals(QObject* parent = nullptr);

 signals:
  void Ended(int signal_number);

 private:
  void OnReadable();
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vexlorm

#endif  // VEXLORM_APP_END_SIGNALS_H_
