// The services of the host system that the core asks for: message boxes,
// beeps, file dialogs, the busy cursor, the clipboard, starting a program and
// help. The Qt program implements this interface (app/qt_host); tests use a
// scripted host that records what was shown and answers from a queue.
//
// Texts that reach a person (titles, messages, progress texts) are UTF-8.
// Paths are the operating system's bytes as they stand, which need not be
// UTF-8; they are decoded only for display (platform/path_display.h).
#ifndef VEXLORM_PLATFORM_HOST_H_
#define VEXLORM_PLATFORM_HOST_H_

#include <string>
#include <utility>
#include <vector>

namespace vexlorm {

// Answers of a message box, numbered as the original system numbers them.
enum class MessageResult {
  kOk = 1,
  kCancel = 2,
  kYes = 6,
  kNo = 7,
};

enum class MessageButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };

// kInformation is the "asterisk" icon, kWarning the "exclamation" icon,
// kError the "hand" (stop) icon.
enum class MessageIcon { kNone, kInformation, kWarning, kError, kQuestion };

enum class BeepSound { kDefault, kAsterisk, kExclamation, kHand, kQuestion };

// Who a message box belongs to: the main window, the dialog that is open at
// the moment, or nobody.
enum class MessageOwner { kMainWindow, kActiveDialog, kNone };

struct MessageBoxRequest {
  std::string title;
  std::string text;
  MessageButtons buttons = MessageButtons::kOk;
  MessageIcon icon = MessageIcon::kNone;
  MessageOwner owner = MessageOwner::kMainWindow;
  // Only a pressed button answers: Escape and the window's close then give
  // kCancel (no answer), where they would otherwise answer as the No or
  // Cancel button does.
  bool button_answers_only = false;
};

// A request for the common open or save dialog. Open requests imply
// file-must-exist; save requests imply prompt-before-overwrite.
struct FileDialogRequest {
  enum class Kind { kOpen, kSave };
  Kind kind = Kind::kOpen;
  std::string title;
  std::string path;  // in: the proposed name; out: the chosen full path
  std::vector<std::pair<std::string, std::string>>
      filters;                    // description, pattern
  std::string default_extension;  // without the period; empty for none
  // In: the filter selected when the dialog opens; out: the one selected
  // when it closed (an index into `filters`).
  int selected_filter = 0;
  std::string file_title;  // out: the chosen file's name without directory
};

// What the clipboard said when asked for the question format.
enum class ClipboardState { kCannotOpen, kAbsent, kPresent };

class Host {
 public:
  virtual ~Host() = default;

  virtual MessageResult ShowMessage(const MessageBoxRequest& request) = 0;
  virtual void Beep(BeepSound sound) = 0;

  // Runs the dialog; true when a file was chosen (request.path and
  // request.file_title then hold it). A chosen path whose bytes the dialog
  // cannot give back is refused with "ファイル名に使えない文字があります"
  // and answers false, as a cancel does.
  virtual bool RunFileDialog(FileDialogRequest& request) = 0;

  // The busy convention: show `status` in the status line, repaint it at
  // once, show the hourglass. EndBusy restores the arrow cursor and leaves
  // the status text as it is.
  virtual void BeginBusy(const std::string& status) = 0;
  virtual void EndBusy() = 0;
  // Ends every busy state at once: after a command that was stopped
  // half-way (out of memory) its EndBusy never came.
  virtual void EndAllBusy() {}

  // The program's private question format ("QDATAforKEZAMO"). Setting
  // replaces the whole clipboard and offers this format and `plain_text`
  // (UTF-8) as text, together in one step; false when the clipboard cannot
  // be opened. Reading fills `data` when kPresent; only the private format
  // is read.
  virtual bool SetClipboardQuestions(const std::string& data,
                                     const std::string& plain_text) = 0;
  virtual ClipboardState GetClipboardQuestions(std::string* data) = 0;
  virtual ClipboardState ClipboardHasQuestions() = 0;
  // Rows copied from a spreadsheet: the clipboard's
  // text/tab-separated-values or text/csv, else its plain text when that
  // holds a tab. Fills `text` (UTF-8) and `csv` (text/csv) when kPresent;
  // either may be nullptr to ask only.
  virtual ClipboardState GetClipboardRows(std::string* text, bool* csv) {
    (void)text;
    (void)csv;
    return ClipboardState::kAbsent;
  }

  // Starts `program` with `arguments` as an argument list, never through a
  // shell. False when it could not be started.
  virtual bool StartProgram(const std::string& program,
                            const std::vector<std::string>& arguments) = 0;

  virtual void ShowHelpContents() = 0;
  virtual void QuitHelp() = 0;
};

// The answer of a box's first button (OK or Yes): what a host that asks
// nobody answers.
MessageResult FirstButtonAnswer(MessageButtons buttons);

// ShowFileError(message, path): exclamation beep, then a warning box without
// owner titled "エラー" with "%s\nファイル名:%s".
void ShowFileError(Host& host, const std::string& message,
                   const std::string& path);

// ShowLineError(message, line, text): exclamation beep, then an error box
// without owner titled "エラー" with "%d行:%s\n%s". `text` is UTF-8 for
// display (convert CP932 lines with Cp932ToDisplay).
void ShowLineError(Host& host, const std::string& message, int line,
                   const std::string& text);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_HOST_H_
