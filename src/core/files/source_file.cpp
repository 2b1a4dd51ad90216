// The save prompt, Save As and Open of the question source file.
#include "files/source_file.h"

#include "document/document.h"
#include "platform/format.h"
#include "platform/host.h"

namespace vexlorm {

namespace {

FileDialogRequest SourceFileDialog(FileDialogRequest::Kind kind,
                                   const char* title,
                                   const Document& document) {
  FileDialogRequest request;
  request.kind = kind;
  request.title = title;
  request.path = document.source_path;
  request.filters = {{"問題ソース(*.KZX)", "*.KZX"}};
  return request;
}

std::string ChosenTitle(const FileDialogRequest& request) {
  return request.file_title.empty() ? FileTitle(request.path)
                                    : request.file_title;
}

}  // namespace

int AskSaveChanges(Document& document, Host& host) {
  if (!document.modified()) return kIdNo;
  const std::string& name = document.source_path.empty()
                                ? std::string("このデータ")
                                : document.source_path;
  MessageBoxRequest request;
  request.title = "Vexlorm";
  request.text = Format("%sは変更されています。保存しますか？", name.c_str());
  request.buttons = MessageButtons::kYesNoCancel;
  request.icon = MessageIcon::kQuestion;
  request.owner = MessageOwner::kMainWindow;
  return host.ShowMessage(request);
}

int SaveSourceAs(Document& document, Host& host) {
  FileDialogRequest request = SourceFileDialog(FileDialogRequest::Kind::kSave,
                                               "問題ソースを保存", document);
  request.default_extension = "KZX";
  if (!host.RunFileDialog(request)) return 0;
  // The quiz data names stay as they were, even under a new source name.
  document.source_path = request.path;
  SaveSource(document, host, document.source_path);
  document.SetTitle(ChosenTitle(request));
  return 1;
}

void OpenSourceCommand(Document& document, Host& host) {
  FileDialogRequest request = SourceFileDialog(FileDialogRequest::Kind::kOpen,
                                               "問題ソースを開く", document);
  if (!host.RunFileDialog(request)) return;
  document.source_path = request.path;
  if (LoadSource(document, host, document.source_path) == 0) {
    document.SetTitle(ChosenTitle(request));
  } else {
    // The emptied document must not carry the name of the file that failed
    // to load: a save would replace that file, and whatever could still be
    // recovered from it, with nothing.
    document.source_path.clear();
    document.SetTitle("無題");
  }
  document.UpdateStatusLine();
}

std::string FileTitle(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace vexlorm
