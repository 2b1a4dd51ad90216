// Paths that name something other than a regular file (a FIFO, a socket, a
// device), a guard for calls that must not block on them, and a child process
// that runs with an ordinary user's rights.
#ifndef VEXLORM_TESTS_SUPPORT_FILE_KIND_FIXTURES_H_
#define VEXLORM_TESTS_SUPPORT_FILE_KIND_FIXTURES_H_

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "support/temp_directory.h"

namespace vexlorm {

inline std::string MakeFifo(const std::string& path) {
  ::mkfifo(path.c_str(), 0666);
  return path;
}

// A bound Unix socket at `path`; the descriptor stays open for the test.
inline std::string MakeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  return path;
}

// A device node of our own at `path` where we may make one (root), else
// nullopt. A test then never risks the system's own /dev/null.
inline std::optional<std::string> MakeDevice(const std::string& path,
                                             mode_t type, unsigned major,
                                             unsigned minor) {
  if (::mknod(path.c_str(), type | 0666, makedev(major, minor)) != 0)
    return std::nullopt;
  return path;
}

// A character device that swallows what is written: our own node of
// /dev/null where we may make one, else /dev/null itself (which a user who
// cannot make nodes cannot replace either).
inline std::string NullDevice(const std::string& directory) {
  return MakeDevice(directory + "/null", S_IFCHR, 1, 3).value_or("/dev/null");
}

// Whether `path` is still a node of this type (S_IFCHR, S_IFIFO, ...).
inline bool IsOfType(const std::string& path, mode_t type) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// Lets whoever waits in the open of a FIFO go on: opened here for reading
// and writing (which never waits) and closed again, it was the other end for
// a moment. A reader then sees the end of the data, a writer a broken pipe.
inline void ReleaseFifo(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
  if (fd >= 0) ::close(fd);
}

// Waits up to ten seconds for `task`; one still running then is stuck at
// the FIFO `release`, which is released, and the result is false. So a test
// fails where a FIFO's other end never came, instead of hanging.
template <typename T>
bool FinishedOrReleased(std::future<T>& task, const std::string& release) {
  if (task.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
    return true;
  ReleaseFifo(release);
  task.wait();
  return false;
}

// Runs `body` on a thread: false (after releasing the FIFO `release`) when
// it does not finish within ten seconds, as in the open of a FIFO that has
// no other end.
inline bool FinishesWithoutBlocking(const std::function<void()>& body,
                                    const std::string& release) {
  std::future<void> done = std::async(std::launch::async, body);
  return FinishedOrReleased(done, release);
}

// What a body run by RunAsOrdinaryUser returns when a path it needs is out
// of that user's reach (a folder of mode 0700 on the way): the test skips.
inline constexpr int kCannotReach = 124;

// Whether this process may reach `path` as access(2) says with `mode`.
inline bool CanReach(const std::string& path, int mode) {
  return ::access(path.c_str(), mode) == 0;
}

// A copy of the program `program` in `folder` (which must be open to every
// user) that every user may run, for a child run as an ordinary user: the
// build itself may sit where only its owner can go. The programs need
// nothing from the build beside themselves. "" when it cannot be made.
inline std::string CopyForOrdinaryUser(const std::string& program,
                                       const TempDirectory& folder) {
  namespace fs = std::filesystem;
  const std::string copy =
      folder.File(fs::path(program).filename().string() + ".copy");
  std::error_code error;
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing, error);
  if (error || ::chmod(copy.c_str(), 0755) != 0) return "";
  return copy;
}

// Runs `body` in a child process as a user without root's rights and gives
// its exit status. Run as root, the child becomes "nobody" first; nullopt
// when that cannot be done (the test should then skip). Files the child is to
// reach must be open to that user. `body` must not use gtest's assertions:
// they would be counted in the child only.
inline std::optional<int> RunAsOrdinaryUser(const std::function<int()>& body) {
  constexpr int kCannotDrop = 125;
  const pid_t pid = ::fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    if (::geteuid() == 0) {
      const passwd* nobody = ::getpwnam("nobody");
      if (nobody == nullptr || nobody->pw_uid == 0 ||
          ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
          ::setuid(nobody->pw_uid) != 0)
        ::_exit(kCannotDrop);
    }
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) == kCannotDrop)
    return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace vexlorm

#endif  // VEXLORM_TESTS_SUPPORT_FILE_KIND_FIXTURES_H_
