// One editor per user: the first start listens on a per-user local socket;
// a later start asks it to come to the front, hands it the file it was
// started on, and exits.
#ifndef VEXLORM_APP_QT_SINGLE_INSTANCE_H_
#define VEXLORM_APP_QT_SINGLE_INSTANCE_H_

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "platform/instance_message.h"

class QLocalServer;

namespace vexlorm {

// The socket's path: in the user's runtime directory (mode 0700), so no
// other user's socket can be reached or used.
QString SingleInstanceSocketPath();

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(QString socket_path = SingleInstanceSocketPath(),
                          QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is the first instance and now listens. False
  // when another instance answered and was sent `message` (see
  // platform/instance_message.h).
  bool Claim(const std::string& message = *InstanceMessage({}));

 signals:
  // A later start asked to come to the front, with the absolute path of the
  // file it was started on (bytes; empty for none).
  void ActivationRequested(const QByteArray& path);

 private:
  void OnNewConnection();

  QString socket_path_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace vexlorm

#endif  // VEXLORM_APP_QT_SINGLE_INSTANCE_H_
