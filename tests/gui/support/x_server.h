// A display server of the test program's own: Xvfb on a free display
// number, and on request the openbox window manager on it, so that windows
// get real frames. Started before the application object exists (the
// program then runs on the xcb platform), stopped with the object.
#ifndef VEXLORM_TESTS_GUI_SUPPORT_X_SERVER_H_
#define VEXLORM_TESTS_GUI_SUPPORT_X_SERVER_H_

#include <sys/types.h>

#include <string>

namespace vexlorm {

class XvfbServer {
 public:
  enum class WindowManager { kNone, kOpenbox };

  // `screen`: Xvfb's WIDTHxHEIGHTxDEPTH.
  explicit XvfbServer(WindowManager window_manager = WindowManager::kNone,
                      std::string screen = "1024x768x24");
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Xvfb, and the window manager asked for, are on the PATH.
  bool installed() const { return installed_; }
  // The server is up (and the window manager has finished starting).
  bool running() const { return running_; }
  const std::string& display() const { return display_; }

 private:
  bool StartServer();
  bool StartOpenbox();
  void Stop();

  bool installed_ = false;
  bool running_ = false;
  std::string display_;
  std::string screen_;
  pid_t server_pid_ = -1;
  pid_t window_manager_pid_ = -1;
};

}  // namespace vexlorm

#endif  // VEXLORM_TESTS_GUI_SUPPORT_X_SERVER_H_
