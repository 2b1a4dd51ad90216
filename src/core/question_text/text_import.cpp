// CM_IMPORT: questions from a question text file into the current genre, at
// the caret.
#include "question_text/text_import.h"

#include <algorithm>
#include <optional>
#include <string>

#include "document/document.h"
#include "platform/byte_file.h"
#include "platform/cp932_convert.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/text_arena.h"
#include "question_text/question_blocks.h"
#include "question_text/question_text_decoding.h"

namespace vexlorm {

// `note` is joined on after Format has run, so a percent sign in it is shown as it stands. A count
// of 0 gets the box too: an empty file ends with "0問読み込みました".
void ShowImportedCount(Host& host, int count, TextReading reading,
                       const std::string& note) {
  MessageBoxRequest box;
  box.title = "インポート";
  box.text =
      Format(reading == TextReading::kUtf8 ? "%d問読み込みました（UTF-8）"
             : reading == TextReading::kUtf16 ? "%d問読み込みました（UTF-16）"
                                              : "%d問読み込みました",
             count) +
      note;
  box.buttons = MessageButtons::kOk;
  box.icon = MessageIcon::kInformation;
  box.owner = MessageOwner::kMainWindow;
  host.ShowMessage(box);
}

// The decoder's line text is already UTF-8 and is shown unchanged, unlike the code page 932 text
// of a block error.
void ShowDecodeError(Host& host, const TextDecodeError& error,
                     const std::string& path) {
  if (error.line == 0) {
    ShowFileError(host, error.message, path);
  } else {
    ShowLineError(host, error.message, error.line, error.text);
  }
}

FileDialogRequest QuestionTextImportDialog(const std::string& import_path) {
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kOpen;
  request.title = "インポート";
  request.path = import_path;
  request.filters = {{"問題テキスト(*.qt?)", "*.QT?"}};
  return request;
}

int ImportQuestionText(Document& document, Host& host, std::string& import_path,
                       TextEncoding encoding) {
  FileDialogRequest request = QuestionTextImportDialog(import_path);
  if (!host.RunFileDialog(request)) return 0;
  // Stored before the file is opened, so the next dialog proposes this path even if the import
  // fails. A cancelled dialog has returned above and keeps the earlier path.
  import_path = request.path;
  return ImportQuestionTextFile(document, host, import_path, encoding);
}

int ImportQuestionTextFile(Document& document, Host& host,
                           const std::string& import_path,
                           TextEncoding encoding) {
  const int insert_at = std::max(document.CurrentList().Caret(), 0);
  return ImportQuestionFile(document, host, import_path, insert_at, encoding);
}

int ImportQuestionFile(Document& document, Host& host,
                       const std::string& import_path, int insert_at,
                       TextEncoding encoding) {
  ListBox& list = document.CurrentList();
  // The last entry is the EndOfDataMarker, so Count() - 1 is the furthest place a question may go.
  // Without that entry the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  insert_at = std::clamp(insert_at, 0, list.Count() - 1);

  std::string text;
  const FileStatus status =
      ReadWholeFile(import_path, &text, kQuestionTextSizeLimit);
  if (status == FileStatus::kCannotOpen || status == FileStatus::kNotRegular) {
    ShowFileError(host, "ファイルが開けません", import_path);
    return 0;
  }
  // From here on, every way out calls EndBusy, and does so before its box is shown.
  host.BeginBusy(Format("%sを読み込んでいます...", import_path.c_str()));
  if (status != FileStatus::kOk) {
    host.EndBusy();
    ShowFileError(host,
                  status == FileStatus::kTooLarge ? "ファイルが大きすぎます"
                                                  : "読み込みエラーです",
                  import_path);
    return 0;
  }
  TextReading reading = TextReading::kCp932;
  TextDecodeError decode_error;
  // The whole file is converted before a block is read, so one character that does not convert
  // keeps out every question, even those on earlier lines.
  if (!DecodeQuestionText(&text, encoding, &reading, &decode_error)) {
    host.EndBusy();
    ShowDecodeError(host, decode_error, import_path);
    return 0;
  }

  // The blocks go into the list in one step, in file order, before any
  // message: after a failure the questions of the earlier blocks stay.
  const std::size_t size = text.size();
  // The block owns the bytes that `file` views, so it has to outlive it. The size is taken
  // beforehand because the move gives `text` away.
  const TextBlock block = TextBlockOf(std::move(text));
  QuestionTextFile file(std::string_view(block.get(), size));
  ArenaTexts items;
  const std::optional<BlockError> error =
      ReadQuestionBlocks(file, block, &items);
  // Counted here because InsertTexts is handed the items below.
  const int count = static_cast<int>(items.texts.size());
  items.KeepOnlyWhatIsUsed(size);
  list.InsertTexts(insert_at, std::move(items));
  host.EndBusy();

  if (error) {
    // The document did change when earlier blocks went in.
    if (count > 0) document.SetModified(true);
    // The lines were read as code page 932, so this text is converted for the box.
    ShowLineError(host, error->message, error->line,
                  Cp932ToDisplay(error->text));
    // A failed import returns 0 even when earlier blocks went in; only the modified flag and the
    // list tell of them.
    return 0;
  }
  // The entry that was under the caret, moved down past the new questions.
  document.SelectSingleItem(-1, insert_at + count);
  ShowImportedCount(host, count, reading);
  if (count > 0) document.SetModified(true);
  return count;
}

}  // namespace vexlorm
