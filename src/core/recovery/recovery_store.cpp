#include "recovery/recovery_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "document/document.h"
#include "platform/host.h"
#include "recovery/recovery_copy.h"

namespace vexlorm {

namespace {

constexpr char kCopyName[] = "Vexlorm.recovery";
constexpr char kLockName[] = "lock";

// Makes each missing directory of `path` with mode 0700 (the base directory
// rules' mode for the state directory and what lies under it).
bool MakeDirectories(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);;
       slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

// The directory itself (not a link), the user's, and closed to group and
// others afterwards.
bool MakePrivate(const std::string& directory) {
  struct stat st;
  if (::lstat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
      st.st_uid != ::geteuid())
    return false;
  if ((st.st_mode & 077) != 0 && ::chmod(directory.c_str(), 0700) != 0)
    return false;
  return true;
}

}  // namespace

std::string RecoveryDirectory(const char* xdg_state_home, const char* home) {
  std::string base;
  if (xdg_state_home && xdg_state_home[0] == '/') {
    base = xdg_state_home;
  } else if (home && home[0] == '/') {
    base = std::string(home) + "/.local/state";
  } else {
    return std::string();
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (base == "/") base.clear();
  return base + "/Vexlorm/recovery";
}

RecoveryStore::~RecoveryStore() {
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

RecoveryStore::OpenResult RecoveryStore::Open(const std::string& directory,
                                              int auto_save) {
  auto_save_ = auto_save > 0 ? auto_save : 0;
  if (directory.empty() || directory[0] != '/' || !MakeDirectories(directory) ||
      !MakePrivate(directory))
    return OpenResult::kNoDirectory;
  copy_path_ = directory + "/" + kCopyName;
  const std::string lock_path = directory + "/" + kLockName;
  lock_fd_ = ::open(lock_path.c_str(),
                    O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock_fd_ < 0) return OpenResult::kNoDirectory;
  // Released by the system however the process ends, a kill included.
  if (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lock_fd_);
    lock_fd_ = -1;
    return OpenResult::kOtherWriter;
  }
  writer_ = true;
  struct stat st;
  left_over_ = ::lstat(copy_path_.c_str(), &st) == 0;
  return OpenResult::kWriter;
}

void RecoveryStore::MarkStale() {
  if (!writes()) return;
  stale_ = true;
  if (stale_listener) stale_listener();
}

FileStatus RecoveryStore::Write(const Document& document, std::int64_t time) {
  if (!writes() || left_over_ || !document.modified()) return FileStatus::kOk;
  stale_ = false;
  const std::optional<std::string> bytes = RecoveryCopyBytes(document, time);
  if (!bytes) return FileStatus::kWriteFailed;
  return SafeWriteFile(copy_path_, *bytes);
}

void RecoveryStore::WriteTellingFailure(const Document& document, Host& host,
                                        std::int64_t time) {
  if (Write(document, time) == FileStatus::kOk) {
    failure_told_ = false;
    return;
  }
  if (failure_told_) return;
  failure_told_ = true;
  ShowFileError(host, "復元用ファイルを書き込めません", copy_path_);
}

void RecoveryStore::Remove() {
  stale_ = false;
  if (!writer_ || left_over_) return;
  ::unlink(copy_path_.c_str());
}

void RecoveryStore::DiscardLeftOver() {
  left_over_ = false;
  Remove();
}

std::string RecoveryStore::SetAside(std::int64_t time) {
  const std::string base = copy_path_ + ".damaged-" + std::to_string(time);
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    struct stat st;
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (::rename(copy_path_.c_str(), aside.c_str()) != 0) break;
    left_over_ = false;
    return aside;
  }
  return copy_path_;
}

}  // namespace vexlorm
