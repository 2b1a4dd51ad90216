// The Host of vexlorm-cli: nobody to ask, so every message goes to standard
// error and every question is answered with its first button (OK or Yes).
// The one file dialog a verb may open is answered with a path given before.
#ifndef VEXLORM_CLI_CONSOLE_HOST_H_
#define VEXLORM_CLI_CONSOLE_HOST_H_

#include <string>

#include "platform/host.h"

namespace vexlorm {

class ConsoleHost : public Host {
 public:
  // The path every file dialog "chooses"; empty: the dialog is cancelled.
  void AnswerFileDialogsWith(std::string path) {
    file_dialog_answer_ = std::move(path);
  }
  // Error and warning boxes with only an OK button shown so far: the core
  // reports its failures with them.
  int failures_shown() const { return failures_shown_; }

  MessageResult ShowMessage(const MessageBoxRequest& request) override;
  void Beep(BeepSound) override {}
  bool RunFileDialog(FileDialogRequest& request) override;
  void BeginBusy(const std::string&) override {}
  void EndBusy() override {}
  bool SetClipboardQuestions(const std::string&, const std::string&) override {
    return false;
  }
  ClipboardState GetClipboardQuestions(std::string*) override {
    return ClipboardState::kCannotOpen;
  }
  ClipboardState ClipboardHasQuestions() override {
    return ClipboardState::kCannotOpen;
  }
  bool StartProgram(const std::string&,
                    const std::vector<std::string>&) override {
    return false;
  }
  void ShowHelpContents() override {}
  void QuitHelp() override {}

 private:
  std::string file_dialog_answer_;
  int failures_shown_ = 0;
};

// One line on standard error.
void PrintError(const std::string& text);

}  // namespace vexlorm

#endif  // VEXLORM_CLI_CONSOLE_HOST_H_
