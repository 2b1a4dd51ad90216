// SIGTERM and SIGHUP (a logout, a shutdown) as an event of the window's
// thread. The handlers only write the signal's number into a pipe; a
// QSocketNotifier on its other end emits Ended, so nothing of Qt runs and
// nothing is allocated inside a handler.
#ifndef VEXLORM_APP_END_SIGNALS_H_
#define VEXLORM_APP_END_SIGNALS_H_

#include <QObject>

class QSocketNotifier;

namespace vexlorm {

class EndSignals : public QObject {
  Q_OBJECT
 public:
  // Installs the handlers; one object per process.
  explicit EndSignals(QObject* parent = nullptr);
  ~EndSignals() override;

 signals:
  void Ended(int signal_number);

 private:
  void OnReadable();
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vexlorm

#endif  // VEXLORM_APP_END_SIGNALS_H_
