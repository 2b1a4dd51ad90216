/*
 * The constructor looks for the programs, forks Xvfb, waits for its socket and then starts openbox
 * on that display; running_ is set only when each requested step has worked. Both waits poll for a
 * file and check with waitpid whether the child has ended. A pid of -1 stands for no child, and
 * Stop ends the window manager before the server it draws on.
 */
#include "gui/support/x_server.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace vexlorm {

namespace {

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // The last entry has no colon and ends at the string's size: "/usr/bin:/bin" gives 0 to 8, then
  // 9 to 13, and start = 14 ends the loop.
  while (start <= dirs.size()) {
    std::size_t colon = dirs.find(':', start);
    if (colon == std::string::npos) colon = dirs.size();
    const std::string candidate =
        dirs.substr(start, colon - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = colon + 1;
  }
  return false;
}

// In a forked child: standard output and error go nowhere.
void SilenceOutput() {
  int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
}

// Waits for the child so that no zombie stays. The test for a positive pid matters, as kill(-1)
// would signal every process it may, and the reset lets Stop run twice.
void StopChild(pid_t* pid) {
  if (*pid > 0) {
    kill(*pid, SIGTERM);
    waitpid(*pid, nullptr, 0);
  }
  *pid = -1;
}

}  // namespace

XvfbServer::XvfbServer(WindowManager window_manager, std::string screen)
    : screen_(std::move(screen)) {
  const bool openbox = window_manager == WindowManager::kOpenbox;
  installed_ = OnPath("Xvfb") && (!openbox || OnPath("openbox"));
  if (!installed_ || !StartServer()) return;
  if (openbox && !StartOpenbox()) {
    Stop();
    return;
  }
  running_ = true;
}

XvfbServer::~XvfbServer() { Stop(); }

bool XvfbServer::StartServer() {
  for (int attempt = 0; attempt < 20; ++attempt) {
    // Numbers run from 100 to 899. The pid spreads programs that run side by side: pid 1234 tries
    // 534, then 571.
    const int display = 100 + (getpid() + attempt * 37) % 800;
    const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    if (access(lock.c_str(), F_OK) == 0 || access(socket.c_str(), F_OK) == 0)
      continue;
    const std::string name = ":" + std::to_string(display);
    server_pid_ = fork();
    if (server_pid_ == 0) {
      SilenceOutput();
      execlp("Xvfb", "Xvfb", name.c_str(), "-nolisten", "tcp", "-screen", "0",
             screen_.c_str(), static_cast<char*>(nullptr));
      // Reached only if exec failed; _exit skips the exit handlers and buffers copied from the
      // test program.
      _exit(127);
    }
    if (server_pid_ < 0) return false;
    for (int wait = 0; wait < 100; ++wait) {
      if (access(socket.c_str(), F_OK) == 0) {
        display_ = name;
        return true;
      }
      if (waitpid(server_pid_, nullptr, WNOHANG) == server_pid_)
        break;  // it gave up (display taken)
      usleep(50 * 1000);
    }
    StopChild(&server_pid_);
  }
  return false;
}

bool XvfbServer::StartOpenbox() {
  // openbox runs its --startup command once it manages the screen; the
  // command leaves a file behind, which is the sign to go on.
  char dir[] = "/tmp/vexlorm_openbox.XXXXXX";
  if (!mkdtemp(dir)) return false;
  const std::string ready = std::string(dir) + "/ready";
  const std::string startup = "touch " + ready;
  window_manager_pid_ = fork();
  if (window_manager_pid_ == 0) {
    SilenceOutput();
    setenv("DISPLAY", display_.c_str(), 1);
    unsetenv("SESSION_MANAGER");
    execlp("openbox", "openbox", "--sm-disable", "--startup", startup.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  bool started = false;
  // Up to 200 waits of 50 ms, ten seconds; a failed fork skips the loop.
  for (int wait = 0; wait < 200 && window_manager_pid_ > 0; ++wait) {
    if (access(ready.c_str(), F_OK) == 0) {
      started = true;
      break;
    }
    if (waitpid(window_manager_pid_, nullptr, WNOHANG) == window_manager_pid_) {
      window_manager_pid_ = -1;
      break;
    }
    usleep(50 * 1000);
  }
  // Done on success and failure alike, the file first because rmdir takes only an empty directory.
  unlink(ready.c_str());
  rmdir(dir);
  return started;
}

void XvfbServer::Stop() {
  StopChild(&window_manager_pid_);
  StopChild(&server_pid_);
  running_ = false;
}

}  // namespace vexlorm
