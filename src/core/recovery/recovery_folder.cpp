#include "recovery/recovery_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>

namespace vexlorm {

namespace {

// Makes each missing directory of `path` with mode 0700 (the base directory
// rules' mode for the state directory and what lies under it). What is
// there already is taken as it is: the last one is checked once open.
bool MakeDirectories(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);;
       slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Six characters that differ between calls and processes.
std::string RandomPart() {
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t value =
      static_cast<std::uint64_t>(
          std::chrono::steady_clock::now().time_since_epoch().count()) *
          0x9E3779B97F4A7C15ULL ^
      static_cast<std::uint64_t>(::getpid()) << 20 ^ ++counter;
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string part;
  for (int i = 0; i < 6; ++i) {
    part.push_back(kLetters[value % 36]);
    value /= 36;
  }
  return part;
}

}  // namespace

RecoveryFolder::~RecoveryFolder() { Close(); }

void RecoveryFolder::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool RecoveryFolder::Open(const std::string& path) {
  Close();
  if (path.empty() || path[0] != '/' || !MakeDirectories(path)) return false;
  const int fd =
      ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) ||
      st.st_uid != ::geteuid() ||
      ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  path_ = path;
  return true;
}

std::string RecoveryFolder::PathOf(std::string_view name) const {
  std::string path = path_;
  path.append("/").append(name);
  return path;
}

bool RecoveryFolder::Holds(const std::string& name) const {
  struct stat st;
  return fd_ >= 0 &&
         ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

int RecoveryFolder::OpenLockFile(const std::string& name) const {
  if (fd_ < 0) return -1;
  return ::openat(fd_, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                  0600);
}

FileStatus RecoveryFolder::WriteFile(const std::string& name,
                                     std::string_view bytes) {
  if (fd_ < 0) return FileStatus::kCannotCreate;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    if (FileFaults::ShouldFail(FileOp::kCreate))
      return FileStatus::kCannotCreate;
    temporary = std::string(kTemporaryPrefix) + RandomPart();
    fd = ::openat(fd_, temporary.c_str(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return FileStatus::kCannotCreate;
  }
  if (fd < 0) return FileStatus::kCannotCreate;
  // Whatever the umask: the author's work is for the author alone.
  bool ok = ::fchmod(fd, 0600) == 0;
  ok = ok && !FileFaults::ShouldFail(FileOp::kWrite) && WriteAll(fd, bytes);
  ok = ok && !FileFaults::ShouldFail(FileOp::kSync) && ::fsync(fd) == 0;
  // close(2) can be the first to report a failed write on network file
  // systems.
  ok = ::close(fd) == 0 && ok;
  FileStatus status = ok ? FileStatus::kOk : FileStatus::kWriteFailed;
  if (ok && (FileFaults::ShouldFail(FileOp::kRename) ||
             ::renameat(fd_, temporary.c_str(), fd_, name.c_str()) != 0))
    status = FileStatus::kRenameFailed;
  if (status != FileStatus::kOk) {
    ::unlinkat(fd_, temporary.c_str(), 0);
    return status;
  }
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)
    return FileStatus::kWriteFailed;
  return FileStatus::kOk;
}

bool RecoveryFolder::Rename(const std::string& from, const std::string& to,
                            bool replace) {
  if (fd_ < 0) return false;
  bool renamed = false;
  if (replace) {
    renamed = ::renameat(fd_, from.c_str(), fd_, to.c_str()) == 0;
  } else if (::renameat2(fd_, from.c_str(), fd_, to.c_str(),
                         RENAME_NOREPLACE) == 0) {
    renamed = true;
  } else if ((errno == EINVAL || errno == ENOSYS) &&
             ::linkat(fd_, from.c_str(), fd_, to.c_str(), 0) == 0) {
    // A file system without RENAME_NOREPLACE: a new link fails on a name
    // that is taken, and the old name goes once the new one stands.
    ::unlinkat(fd_, from.c_str(), 0);
    renamed = true;
  }
  if (renamed) ::fsync(fd_);
  return renamed;
}

bool RecoveryFolder::Remove(const std::string& name) {
  return fd_ >= 0 && ::unlinkat(fd_, name.c_str(), 0) == 0;
}

std::vector<RecoveryFolder::Entry> RecoveryFolder::Entries() const {
  std::vector<Entry> entries;
  if (fd_ < 0) return entries;
  // fdopendir takes over the descriptor it is given: a second one of the
  // folder, opened through ours, reading from the start.
  const int copy = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) return entries;
  DIR* dir = ::fdopendir(copy);
  if (!dir) {
    ::close(copy);
    return entries;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    if (::fstatat(fd_, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    entries.push_back(
        {std::string(name), static_cast<std::int64_t>(st.st_mtime)});
  }
  ::closedir(dir);
  return entries;
}

}  // namespace vexlorm
