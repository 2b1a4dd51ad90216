// What the fuzz targets share: a host that answers every box with its first
// button and serves one scripted clipboard text and file dialog answer, a
// scratch directory for the readers that take a path, and the check that
// turns a broken property into a crash libFuzzer keeps.
#ifndef VEXLORM_FUZZ_FUZZ_SUPPORT_H_
#define VEXLORM_FUZZ_FUZZ_SUPPORT_H_

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

// A property that does not hold: print it and abort, so the input is saved
// as a crash.
#define FUZZ_CHECK(condition)                                                  \
  do {                                                                         \
    if (!(condition)) {                                                        \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, \
                   #condition);                                                \
      std::abort();                                                            \
    }                                                                          \
  } while (0)

namespace vexlorm::fuzz {

class QuietHost : public Host {
 public:
  // The clipboard, as the Qt host hands it over: the block's string up to
  // its first NUL.
  std::optional<std::string> clipboard;
  // The path every file dialog "chooses"; none cancels.
  std::optional<std::string> chosen_path;
  std::vector<MessageBoxRequest> messages;
  int busy_depth = 0;

  MessageResult ShowMessage(const MessageBoxRequest& request) override {
    messages.push_back(request);
    switch (request.buttons) {
      case MessageButtons::kYesNo:
      case MessageButtons::kYesNoCancel:
        return MessageResult::kYes;
      default:
        return MessageResult::kOk;
    }
  }
  void Beep(BeepSound) override {}
  bool RunFileDialog(FileDialogRequest& request) override {
    if (!chosen_path) return false;
    request.path = *chosen_path;
    std::size_t slash = chosen_path->find_last_of('/');
    request.file_title = slash == std::string::npos
                             ? *chosen_path
                             : chosen_path->substr(slash + 1);
    return true;
  }
  void BeginBusy(const std::string&) override { ++busy_depth; }
  void EndBusy() override { --busy_depth; }
  bool SetClipboardQuestions(const std::string& data,
                             const std::string&) override {
    clipboard = data;
    return true;
  }
  ClipboardState GetClipboardQuestions(std::string* data) override {
    if (!clipboard) return ClipboardState::kAbsent;
    if (data) *data = clipboard->substr(0, clipboard->find('\0'));
    return ClipboardState::kPresent;
  }
  ClipboardState ClipboardHasQuestions() override {
    return GetClipboardQuestions(nullptr);
  }
  bool StartProgram(const std::string&,
                    const std::vector<std::string>&) override {
    return false;
  }
  void ShowHelpContents() override {}
  void QuitHelp() override {}
};

// One directory per fuzzing process, in memory when /dev/shm is there,
// removed at exit.
class ScratchDir {
 public:
  static const std::string& Path() {
    static ScratchDir dir;
    return dir.path_;
  }
  static std::string File(const char* name) { return Path() + "/" + name; }

 private:
  ScratchDir() {
    std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    pattern += "/vexlorm-fuzz.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string path_;
};

inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

}  // namespace vexlorm::fuzz

#endif  // VEXLORM_FUZZ_FUZZ_SUPPORT_H_
