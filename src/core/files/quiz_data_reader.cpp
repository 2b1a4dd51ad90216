/*
 * Asks the host for a file to open and passes its path and title to LoadQuizDataFile; a dismissed
 * dialog leaves the document untouched.
 */
#include "files/quiz_data_reader.h"

#include "files/quiz_data_read.h"
#include "platform/host.h"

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
