// The save prompt, Save, Save As and Open of the question source file, and
// the file named on the command line.
#include "source/source_file.h"

#include "document/document.h"
#include "platform/file_stamp.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/path_display.h"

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

// True when the save may write: the file is as this document last saw it,
// or the author says to overwrite another program's changes.
bool MayOverwriteSource(const Document& document, Host& host) {
  if (!ChangedSince(document.source_stamp, document.source_path)) return true;
  MessageBoxRequest request;
  request.title = "Vexlorm";
  request.text =
      Format("%sは他のプログラムによって変更されています。\n上書きしますか？",
             PathForDisplay(document.source_path).c_str());
  request.buttons = MessageButtons::kYesNo;
  request.icon = MessageIcon::kWarning;
  request.owner = MessageOwner::kMainWindow;
  return host.ShowMessage(request) == MessageResult::kYes;
}

// Loads the file the author chose and titles the window with `title`.
void LoadChosenSource(Document& document, Host& host, const std::string& path,
                      const std::string& title);

}  // namespace

MessageResult AskSaveChanges(Document& document, Host& host) {
  if (!document.modified()) return MessageResult::kNo;
  const std::string& name = document.source_path.empty()
                                ? std::string("このデータ")
                                : document.source_path;
  MessageBoxRequest request;
  request.title = "Vexlorm";
  request.text = Format("%sは変更されています。保存しますか？",
                        PathForDisplay(name).c_str());
  request.buttons = MessageButtons::kYesNoCancel;
  request.icon = MessageIcon::kQuestion;
  request.owner = MessageOwner::kMainWindow;
  return host.ShowMessage(request);
}

SaveResult SaveSourceAs(Document& document, Host& host) {
  FileDialogRequest request = SourceFileDialog(FileDialogRequest::Kind::kSave,
                                               "問題ソースを保存", document);
  request.default_extension = "KZX";
  if (!host.RunFileDialog(request)) return SaveResult::kCancelled;
  // The quiz data names stay as they were, even under a new source name.
  document.source_path = request.path;
  // The dialog asked before a file there is replaced: what is there now is
  // what the author agreed to write over, also for the next Save when this
  // save fails.
  document.source_stamp = StampFile(document.source_path);
  const SaveResult result = SaveSource(document, host, document.source_path);
  document.SetTitle(ChosenTitle(request));
  return result;
}

void OpenSourceCommand(Document& document, Host& host) {
  FileDialogRequest request = SourceFileDialog(FileDialogRequest::Kind::kOpen,
                                               "問題ソースを開く", document);
  if (!host.RunFileDialog(request)) return;
  LoadChosenSource(document, host, request.path, ChosenTitle(request));
}

void OpenSourceFile(Document& document, Host& host, const std::string& path) {
  LoadChosenSource(document, host, path, FileTitle(path));
}

namespace {

void LoadChosenSource(Document& document, Host& host, const std::string& path,
                      const std::string& title) {
  document.source_path = path;
  if (LoadSource(document, host, document.source_path) ==
      SourceLoadResult::kLoaded) {
    document.SetTitle(title);
  } else {
    // The emptied document must not carry the name of the file that failed
    // to load: a save would replace that file, and whatever could still be
    // recovered from it, with nothing.
    document.source_path.clear();
    document.SetTitle("無題");
  }
  document.UpdateStatusLine();
}

}  // namespace

void SaveSourceCommand(Document& document, Host& host) {
  if (document.source_path.empty()) {
    SaveSourceAs(document, host);
    return;
  }
  if (!MayOverwriteSource(document, host)) return;
  SaveSource(document, host, document.source_path);
}

void OpenCommandLineSource(Document& document, Host& host,
                           const std::string& path) {
  if (HoldsReplacementCharacter(path) && NamesNoFileYet(path)) {
    // Not the name the author gave: some conversion on the way lost its
    // bytes. Making a file under it would put the work where no one looks.
    ShowFileError(host, "ファイル名に使えない文字があります", path);
    document.source_path.clear();
    document.SetTitle("無題");
    document.UpdateStatusLine();
    return;
  }
  if (LoadSource(document, host, path) == SourceLoadResult::kLoaded) {
    document.source_path = path;
    document.SetTitle(FileTitle(path));
  } else if (NamesNoFileYet(path)) {
    // A new source file of that name; one that appears there before the
    // first save was made by someone else.
    document.source_path = path;
    document.source_stamp = StampFile(path);
    document.SetTitle(FileTitle(path));
  } else {
    // A file that exists but cannot be loaded is not taken as the source
    // path, so a later Save cannot overwrite it with an empty set.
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
