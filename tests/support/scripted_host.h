// A Host for tests: records every message, beep, file dialog, busy text,
// clipboard call and program start, and answers from queues.
#ifndef VEXLORM_TESTS_SUPPORT_SCRIPTED_HOST_H_
#define VEXLORM_TESTS_SUPPORT_SCRIPTED_HOST_H_

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace vexlorm {

class ScriptedHost : public Host {
 public:
  // Answers. A message box with no queued answer answers its first button
  // (OK or Yes). A file dialog with no queued answer is cancelled.
  std::deque<MessageResult> message_answers;
  // Each queued entry is the path "chosen" in the next file dialog, or
  // std::nullopt for Cancel.
  std::deque<std::optional<std::string>> file_dialog_answers;
  // The filter selected when each chosen file's dialog closes; when none is
  // queued the dialog closes on the filter it opened with.
  std::deque<int> file_dialog_filters;
  // The clipboard: absent until something is set; `clipboard_cannot_open`
  // makes every clipboard call fail as if another program held it open.
  std::optional<std::string> clipboard;
  // The plain text offered beside the questions by the last set, and how
  // many sets there were (each replaces the whole clipboard).
  std::optional<std::string> clipboard_text;
  int clipboard_sets = 0;
  bool clipboard_cannot_open = false;
  // Rows a spreadsheet put on the clipboard (UTF-8), and whether as CSV.
  std::optional<std::string> clipboard_rows;
  bool clipboard_rows_csv = false;
  // The clipboard read back as the Qt host hands a block over: its string
  // up to the first NUL.
  bool clipboard_ends_at_nul = false;
  bool start_program_result = true;

  // What happened, in order.
  std::vector<MessageBoxRequest> messages;
  std::vector<BeepSound> beeps;
  std::vector<FileDialogRequest>
      file_dialogs;  // as they were asked (before the answer)
  std::vector<std::string> busy_texts;
  int busy_depth = 0;
  struct ProgramStart {
    std::string program;
    std::vector<std::string> arguments;
  };
  std::vector<ProgramStart> started_programs;
  int help_contents_shown = 0;
  int help_quit = 0;
  // Every event as a short line ("beep:asterisk", "message:置換:...",
  // "busy:...", "filedialog:...") for checking the order of things.
  std::vector<std::string> log;
  // Called with an event's log line before the event happens (messages,
  // beeps, file dialogs, busy texts, clipboard sets, program starts). It may
  // throw, e.g. std::bad_alloc, to make the command fail at that point.
  std::function<void(const std::string&)> before_event;

  MessageResult ShowMessage(const MessageBoxRequest& request) override;
  void Beep(BeepSound sound) override;
  bool RunFileDialog(FileDialogRequest& request) override;
  void BeginBusy(const std::string& status) override;
  void EndBusy() override;
  void EndAllBusy() override { busy_depth = 0; }
  bool SetClipboardQuestions(const std::string& data,
                             const std::string& plain_text) override;
  ClipboardState GetClipboardQuestions(std::string* data) override;
  ClipboardState ClipboardHasQuestions() override;
  ClipboardState GetClipboardRows(std::string* text, bool* csv) override;
  bool StartProgram(const std::string& program,
                    const std::vector<std::string>& arguments) override;
  void ShowHelpContents() override;
  void QuitHelp() override;

  // The text of the last message box, or "" when none was shown.
  std::string LastMessageText() const;

 private:
  void Before(const std::string& line) {
    if (before_event) before_event(line);
  }
};

}  // namespace vexlorm

#endif  // VEXLORM_TESTS_SUPPORT_SCRIPTED_HOST_H_
