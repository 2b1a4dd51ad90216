/*
 * Stands in for the host in tests: calls are recorded in public fields, and answers come from
 * queues and flags the test fills beforehand. Messages, beeps, file dialogs, busy texts, clipboard
 * sets and program starts first pass their log line to Before, so a hook that throws there leaves
 * that event unrecorded. Help calls are logged without that hook, and clipboard reads leave no
 * record.
 */
#include "support/scripted_host.h"

namespace vexlorm {

namespace {
const char* SoundName(BeepSound sound) {
  switch (sound) {
    case BeepSound::kDefault:
      return "default";
    case BeepSound::kAsterisk:
      return "asterisk";
    case BeepSound::kExclamation:
      return "exclamation";
    case BeepSound::kHand:
      return "hand";
    case BeepSound::kQuestion:
      return "question";
  }
  return "?";
}
}  // namespace

MessageResult ScriptedHost::ShowMessage(const MessageBoxRequest& request) {
  Before("message:" + request.title + ":" + request.text);
  messages.push_back(request);
  log.push_back("message:" + request.title + ":" + request.text);
  // Answers are used up in order, one per box; once the queue is empty, the default depends on the
  // buttons shown.
  if (!message_answers.empty()) {
    MessageResult answer = message_answers.front();
    message_answers.pop_front();
    return answer;
  }
  return FirstButtonAnswer(request.buttons);
}

void ScriptedHost::Beep(BeepSound sound) {
  Before(std::string("beep:") + SoundName(sound));
  beeps.push_back(sound);
  log.push_back(std::string("beep:") + SoundName(sound));
}

bool ScriptedHost::RunFileDialog(FileDialogRequest& request) {
  Before("filedialog:" + request.title);
  // Copied before the answer is filled in below, so the record keeps the path and filter the
  // caller passed.
  file_dialogs.push_back(request);
  log.push_back("filedialog:" + request.title);
  if (file_dialog_answers.empty()) return false;
  std::optional<std::string> answer = file_dialog_answers.front();
  file_dialog_answers.pop_front();
  // A queued cancel is used up too, but takes no entry from file_dialog_filters, which pairs only
  // with chosen paths.
  if (!answer) return false;
  request.path = *answer;
  if (!file_dialog_filters.empty()) {
    request.selected_filter = file_dialog_filters.front();
    file_dialog_filters.pop_front();
  }
  // "/tmp/a.txt" gives the title "a.txt"; a path without a slash is its own title.
  std::size_t slash = answer->find_last_of('/');
  request.file_title =
      slash == std::string::npos ? *answer : answer->substr(slash + 1);
  return true;
}

void ScriptedHost::BeginBusy(const std::string& status) {
  Before("busy:" + status);
  busy_texts.push_back(status);
  ++busy_depth;
  log.push_back("busy:" + status);
}

void ScriptedHost::EndBusy() {
  Before("ready");
  // The depth stays at zero when EndBusy follows EndAllBusy, though "ready" is still logged.
  if (busy_depth > 0) --busy_depth;
  log.push_back("ready");
}

ClipboardState ScriptedHost::GetClipboardRows(std::string* text, bool* csv) {
  if (clipboard_cannot_open) return ClipboardState::kCannotOpen;
  if (!clipboard_rows) return ClipboardState::kAbsent;
  if (text) *text = *clipboard_rows;
  if (csv) *csv = clipboard_rows_csv;
  return ClipboardState::kPresent;
}

bool ScriptedHost::SetClipboardQuestions(const std::string& data,
                                         const std::string& plain_text) {
  Before("clipboard:set");
  // A refused set has reached the hook but leaves the log, the count and the old contents
  // unchanged.
  if (clipboard_cannot_open) return false;
  clipboard = data;
  clipboard_text = plain_text;
  ++clipboard_sets;
  log.push_back("clipboard:set");
  return true;
}

ClipboardState ScriptedHost::GetClipboardQuestions(std::string* data) {
  if (clipboard_cannot_open) return ClipboardState::kCannotOpen;
  if (!clipboard) return ClipboardState::kAbsent;
  // With the flag set, "ab", NUL, "cd" reads back as "ab"; without a NUL, find gives npos and
  // substr keeps everything.
  if (data)
    *data = clipboard_ends_at_nul ? clipboard->substr(0, clipboard->find('\0'))
                                  : *clipboard;
  return ClipboardState::kPresent;
}

ClipboardState ScriptedHost::ClipboardHasQuestions() {
  return GetClipboardQuestions(nullptr);
}

bool ScriptedHost::StartProgram(const std::string& program,
                                const std::vector<std::string>& arguments) {
  Before("start:" + program);
  // Recorded even when start_program_result makes the start fail.
  started_programs.push_back({program, arguments});
  log.push_back("start:" + program);
  return start_program_result;
}

void ScriptedHost::ShowHelpContents() {
  ++help_contents_shown;
  log.push_back("help:contents");
}

void ScriptedHost::QuitHelp() {
  ++help_quit;
  log.push_back("help:quit");
}

std::string ScriptedHost::LastMessageText() const {
  return messages.empty() ? std::string() : messages.back().text;
}

}  // namespace vexlorm
