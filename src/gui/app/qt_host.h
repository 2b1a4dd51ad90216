// The Host of the Qt program.
#ifndef VEXLORM_APP_QT_HOST_H_
#define VEXLORM_APP_QT_HOST_H_

#include <QString>
#include <functional>

#include "platform/host.h"

class QWidget;

namespace vexlorm {

// The clipboard format registered under "QDATAforKEZAMO". On Windows Qt
// registers exactly this clipboard format name; on X11 the same string
// names the selection target.
inline constexpr char kQuestionMimeType[] =
    "application/x-qt-windows-mime;value=\"QDATAforKEZAMO\"";

class QtHost : public Host {
 public:
  explicit QtHost(QWidget* main_window) : main_window_(main_window) {}

  // Where the busy convention writes its progress text.
  void SetStatusSink(std::function<void(const QString&)> sink) {
    status_sink_ = std::move(sink);
  }

  MessageResult ShowMessage(const MessageBoxRequest& request) override;
  void Beep(BeepSound sound) override;
  bool RunFileDialog(FileDialogRequest& request) override;
  void BeginBusy(const std::string& status) override;
  void EndBusy() override;
  bool SetClipboardQuestions(const std::string& data,
                             const std::string& plain_text) override;
  ClipboardState GetClipboardQuestions(std::string* data) override;
  ClipboardState ClipboardHasQuestions() override;
  ClipboardState GetClipboardRows(std::string* text, bool* csv) override;
  bool StartProgram(const std::string& program,
                    const std::vector<std::string>& arguments) override;
  void ShowHelpContents() override;
  void QuitHelp() override;
  void EndAllBusy() override;

 private:
  QWidget* OwnerFor(MessageOwner owner) const;

  QWidget* main_window_;
  std::function<void(const QString&)> status_sink_;
  int busy_depth_ = 0;
};

// A Qt file-dialog filter for a description and a pattern. On this platform
// file names are case-sensitive, so an upper-case pattern also lists the
// lower-case spelling ("*.KZX" lists a.kzx too).
QString QtFilterFor(const std::string& description, const std::string& pattern);

}  // namespace vexlorm

#endif  // VEXLORM_APP_QT_HOST_H_
