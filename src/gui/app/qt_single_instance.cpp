#include "app/qt_single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>

#include "platform/instance_message.h"

namespace vexlorm {

QString SingleInstanceSocketPath() {
  QString dir =
      QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir +
         QString("/vexlorm-%1.socket").arg(static_cast<qulonglong>(getuid()));
}

SingleInstance::SingleInstance(QString socket_path, QObject* parent)
    : QObject(parent), socket_path_(std::move(socket_path)) {}

SingleInstance::~SingleInstance() = default;

namespace {

// The socket's directory must be this user's alone: a directory of its own
// (not a link to one), owned by the user, closed to group and others.
// Anywhere else another user could have put a server of their own under
// this name, or could take this one's place.
bool IsPrivateDirectory(const QString& directory) {
  struct stat st;
  if (::lstat(QFile::encodeName(directory).constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

// An exclusive flock on the lock file beside the socket, held until the
// end of the scope. Without a lock file the start goes on unlocked.
class ClaimLock {
 public:
  explicit ClaimLock(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(),
                   O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~ClaimLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  ClaimLock(const ClaimLock&) = delete;
  ClaimLock& operator=(const ClaimLock&) = delete;

 private:
  int fd_;
};

}  // namespace

bool SingleInstance::Claim(const std::string& message) {
  // Outside a private directory the editor runs on its own: it neither
  // asks whoever listens there nor listens itself.
  if (!IsPrivateDirectory(QFileInfo(socket_path_).absolutePath())) {
    qWarning(
        "Vexlorm: %s is not a private directory; running without the "
        "single-instance "
        "check",
        qPrintable(QFileInfo(socket_path_).absolutePath()));
    return true;
  }
  // The lock makes "is anyone there? then listen" one step for concurrent
  // starts. flock waits in the kernel, which hands the lock to the next
  // start the moment it is let go (QLockFile polls, sleeping up to 5 s
  // between tries, so the last of a burst of starts waited seconds), and a
  // killed process's lock goes with it.
  const ClaimLock lock(socket_path_ + ".lock");
  {
    QLocalSocket probe;
    probe.connectToServer(socket_path_);
    if (probe.waitForConnected(1000)) {
      probe.write(message.data(), static_cast<qint64>(message.size()));
      while (probe.bytesToWrite() > 0 && probe.waitForBytesWritten(1000)) {
      }
      probe.disconnectFromServer();
      return false;
    }
  }
  // Nobody answered: a socket file left by a crashed instance is stale.
  QLocalServer::removeServer(socket_path_);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(socket_path_)) {
    // Without the socket the editor still runs; it is just not single.
    server_.reset();
    return true;
  }
  connect(server_.get(), &QLocalServer::newConnection, this,
          &SingleInstance::OnNewConnection);
  return true;
}

void SingleInstance::OnNewConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    constexpr qint64 kCap = static_cast<qint64>(kMaxInstanceMessage);
    socket->setReadBufferSize(kCap + 1);
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
      buffer->append(socket->read(kCap + 1 - buffer->size()));
      const InstanceRequest request = ReadInstanceMessage(
          std::string_view(buffer->constData(), buffer->size()));
      switch (request.state) {
        case InstanceRequest::State::kIncomplete:
          return;
        case InstanceRequest::State::kInvalid:
          socket->abort();  // oversized or of another shape: dropped
          return;
        case InstanceRequest::State::kComplete:
          emit ActivationRequested(QByteArray::fromStdString(request.path));
          socket->disconnectFromServer();
          return;
      }
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // A peer that says nothing is not kept waiting on.
    QTimer::singleShot(2000, socket, [socket] { socket->abort(); });
  }
}

}  // namespace vexlorm
