/*
 * Picks the default answer for a set of buttons and builds two error boxes on Host; both beep
 * before ShowMessage and drop its result, since OK is their only button.
 */
#include "platform/host.h"

#include "platform/format.h"
#include "platform/path_display.h"

namespace vexlorm {

MessageResult FirstButtonAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOk:
    case MessageButtons::kOkCancel:
      return MessageResult::kOk;
    case MessageButtons::kYesNo:
    case MessageButtons::kYesNoCancel:
      return MessageResult::kYes;
  }
  // Only a value outside the enumerators gets here, as each of them returns above.
  return MessageResult::kOk;
}

void ShowFileError(Host& host, const std::string& message,
                   const std::string& path) {
  host.Beep(BeepSound::kExclamation);
  host.ShowMessage({"エラー",
                    Format("%s\nファイル名:%s", message.c_str(),
                           PathForDisplay(path).c_str()),
                    MessageButtons::kOk, MessageIcon::kWarning,
                    MessageOwner::kNone});
}

void ShowLineError(Host& host, const std::string& message, int line,
                   const std::string& text) {
  host.Beep(BeepSound::kExclamation);
  host.ShowMessage(
      {"エラー", Format("%d行:%s\n%s", line, message.c_str(), text.c_str()),
       MessageButtons::kOk, MessageIcon::kError, MessageOwner::kNone});
}

}  // namespace vexlorm
