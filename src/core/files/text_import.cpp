// CM_IMPORT: questions from a question text file into the current genre, at
// the caret.
#include "files/text_import.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/question_item.h"
#include "files/import_line_reader.h"
#include "files/plain_lines.h"
#include "files/question_text_decoding.h"
#include "platform/byte_file.h"
#include "platform/cp932_convert.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/text_arena.h"

namespace vexlorm {

namespace {

struct BlockError {
  const char* message;
  int line;
  std::string text;  // code page 932
};

// The usual block: six lines one after another, each within its limit and
// none of them empty, a comment or holding a CR or NUL. Such a block is the
// item as it stands in the file, LF bytes included, and is taken as a view
// of `block`, which holds the file's bytes. False, with nothing taken, for any
// other block: the line reader then reads it line by line.
bool TakePlainBlock(QuestionTextFile& file, const TextBlock& block,
                    PlainLinesMeasure measure, ArenaTexts* items) {
  static constexpr std::size_t kMaxLengths[kFieldCount] = {
      FieldLimit(0), FieldLimit(1), FieldLimit(2),
      FieldLimit(3), FieldLimit(4), FieldLimit(5)};
  const std::string_view rest = file.bytes.substr(file.position);
  const std::size_t taken = measure(rest.data(), rest.size(),
                                    std::span<const std::size_t>(kMaxLengths));
  if (taken == 0) return false;
  items->AddView(block, rest.substr(0, taken - 1));  // less its LF
  file.position += taken;
  file.importLineNumber += kFieldCount;
  return true;
}

// After the free first significant line, one block of six significant lines
// per question: the question text (1..116 bytes) and five choices (1..28
// bytes each). Every complete block goes into `items`; reading stops at the
// first error.
std::optional<BlockError> ReadQuestionBlocks(QuestionTextFile& file,
                                             const TextBlock& block,
                                             ArenaTexts* items) {
  std::string line;
  ReadSignificantLine(file, &line);
  // One buffer builds every item; each item then takes just its size.
  std::string item;
  const PlainLinesMeasure measure =
      PlainLinesMeasureFor(LineKind::kSignificant);
  // After the first blocks, the list is sized for as many blocks as the
  // rest of the file holds at their rate (and a twentieth more), so that it
  // grows once instead of by doubling. A block takes 12 bytes at least.
  constexpr std::size_t kBlocksToJudgeBy = 1024;
  constexpr std::size_t kShortestBlock = 2 * kFieldCount;
  const std::size_t judged_at = items->texts.size() + kBlocksToJudgeBy;
  const std::size_t first_position = file.position;
  for (;;) {
    if (items->texts.size() == judged_at) {
      const std::size_t block_size = std::max(
          (file.position - first_position) / kBlocksToJudgeBy, kShortestBlock);
      const std::size_t left = file.bytes.size() - file.position;
      items->texts.reserve(judged_at + left / block_size * 21 / 20);
    }
    if (TakePlainBlock(file, block, measure, items)) continue;
    if (ReadSignificantLine(file, &line) == 0) return std::nullopt;
    if (line.empty() || line.size() > kQuestionLimit)
      return BlockError{"問題文長エラー", file.importLineNumber, line};
    item = line;
    int text_line = file.importLineNumber;
    for (int choice = 1; choice < kFieldCount; ++choice) {
      if (ReadSignificantLine(file, &line) == 0) {
        // The file ends inside the block: shown at the block's last line,
        // past any empty or comment lines after it.
        return BlockError{"ファイルが途中で終わっています", text_line,
                          item.substr(item.rfind(kFieldSeparator) + 1)};
      }
      if (line.empty() || line.size() > kChoiceLimit)
        return BlockError{"選択肢文長エラー", file.importLineNumber, line};
      AppendItemText(item, line);
      text_line = file.importLineNumber;
    }
    items->Add(item);
  }
}

}  // namespace

void ShowImportedCount(Host& host, int count, bool read_as_utf8) {
  MessageBoxRequest box;
  box.title = "インポート";
  box.text = Format(
      read_as_utf8 ? "%d問読み込みました（UTF-8）" : "%d問読み込みました",
      count);
  box.buttons = MessageButtons::kOk;
  box.icon = MessageIcon::kInformation;
  box.owner = MessageOwner::kMainWindow;
  host.ShowMessage(box);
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
  insert_at = std::clamp(insert_at, 0, list.Count() - 1);

  std::string text;
  const FileStatus status =
      ReadWholeFile(import_path, &text, kQuestionTextSizeLimit);
  if (status == FileStatus::kCannotOpen || status == FileStatus::kNotRegular) {
    ShowFileError(host, "ファイルが開けません", import_path);
    return 0;
  }
  host.BeginBusy(Format("%sを読み込んでいます...", import_path.c_str()));
  if (status != FileStatus::kOk) {
    host.EndBusy();
    ShowFileError(host,
                  status == FileStatus::kTooLarge ? "ファイルが大きすぎます"
                                                  : "読み込みエラーです",
                  import_path);
    return 0;
  }
  bool read_as_utf8 = false;
  TextDecodeError decode_error;
  if (!DecodeQuestionText(&text, encoding, &read_as_utf8, &decode_error)) {
    host.EndBusy();
    ShowLineError(host, "シフトJISに変換できない文字があります",
                  decode_error.line, decode_error.text);
    return 0;
  }

  // The blocks go into the list in one step, in file order, before any
  // message: after a failure the questions of the earlier blocks stay.
  const std::size_t size = text.size();
  const TextBlock block = TextBlockOf(std::move(text));
  QuestionTextFile file(std::string_view(block.get(), size));
  ArenaTexts items;
  const std::optional<BlockError> error =
      ReadQuestionBlocks(file, block, &items);
  const int count = static_cast<int>(items.texts.size());
  items.KeepOnlyWhatIsUsed(size);
  list.InsertTexts(insert_at, std::move(items));
  host.EndBusy();

  if (error) {
    // The document did change when earlier blocks went in.
    if (count > 0) document.SetModified(true);
    ShowLineError(host, error->message, error->line,
                  Cp932ToDisplay(error->text));
    return 0;
  }
  // The entry that was under the caret, moved down past the new questions.
  document.SelectSingleItem(-1, insert_at + count);
  ShowImportedCount(host, count, read_as_utf8);
  if (count > 0) document.SetModified(true);
  return count;
}

}  // namespace vexlorm
