/*
 * Answers a verb's message boxes and file dialogs without waiting for anyone, and counts the
 * failure boxes, which the import verb compares before and after a question text import.
 */
#include "console_host.h"

#include <cstdio>

#include "source/source_file.h"

namespace vexlorm {

void PrintError(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
}

MessageResult ConsoleHost::ShowMessage(const MessageBoxRequest& request) {
  PrintError(request.text);
  // A warning with other buttons is a question and stays uncounted.
  if (request.buttons == MessageButtons::kOk &&
      (request.icon == MessageIcon::kWarning ||
       request.icon == MessageIcon::kError))
    ++failures_shown_;
  return FirstButtonAnswer(request.buttons);
}

bool ConsoleHost::RunFileDialog(FileDialogRequest& request) {
  if (file_dialog_answer_.empty()) return false;
  request.path = file_dialog_answer_;
  request.file_title = FileTitle(file_dialog_answer_);
  return true;
}

}  // namespace vexlorm
