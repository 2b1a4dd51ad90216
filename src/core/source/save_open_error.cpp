/*
 * Picks the warning for a save target that could not be opened and hands it, with the path, to
 * ShowFileError.
 */
#include "source/save_open_error.h"

#include "platform/host.h"

namespace vexlorm {

void ShowSaveOpenError(Host& host, FileStatus status, const char* otherwise,
                       const std::string& path) {
  const char* message = otherwise;
  if (status == FileStatus::kNotRegular)
    message = "通常のファイルではないため保存できません";
  else if (status == FileStatus::kReadOnly)
    message = "ファイルが書き込み禁止です";
  ShowFileError(host, message, path);
}

}  // namespace vexlorm
