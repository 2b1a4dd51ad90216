/*
 * Asks for a quiz data file and passes the chosen path and title to LoadQuizDataFile; when the
 * dialog returns false, nothing is loaded.
 */
#include "quiz_data/quiz_data_load_command.h"

#include "platform/host.h"
#include "quiz_data/quiz_data_parse.h"

namespace vexlorm {

void LoadQuizData(Document& document, Host& host) {
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kOpen;
  request.title = "けざもデータの読み込み";
  request.filters = {{"けざもデータ(*.KZQ)", "*.KZQ"}};
  if (!host.RunFileDialog(request)) return;
  LoadQuizDataFile(document, host, request.path, request.file_title);
}

}  // namespace vexlorm
