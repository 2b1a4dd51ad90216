// SaveSource: the question source file writer.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "document/document.h"
#include "document/question_item.h"
#include "lines/plain_lines.h"
#include "platform/byte_file.h"
#include "platform/cp932_convert.h"
#include "platform/file_stamp.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/path_display.h"
#include "quiz_data/data_file_names.h"
#include "source/save_open_error.h"
#include "source/source_content.h"
#include "source/source_file.h"
#include "source/source_format.h"

namespace vexlorm {

namespace {

// Line 2 holds the quiz data path in code page 932: the bytes it was loaded
// from while the path is unchanged (encoding it again would give each
// character with two codes its canonical one), else the path encoded. A
// path with no such form can still be kept when it is exactly what the
// names derived from this file's path would be: the line is then left
// empty, and the next save or make-data derives the same two names again.
// Any other such path cannot be stored (nullopt).
std::optional<std::string> QuizDataPathLine(const Document& document,
                                            const std::string& path) {
  if (document.quiz_data_path == document.quiz_data_path_line.path)
    return document.quiz_data_path_line.bytes;
  if (std::optional<std::string> cp932 = Utf8ToCp932(document.quiz_data_path))
    return cp932;
  if (AreDerivedDataFileNames(path, document.quiz_data_path,
                              document.player_data_file_name)) {
    return std::string();
  }
  return std::nullopt;
}

// Whether the reader takes `line` back as it stands: within its read limit
// with the LF, and no LF, CR or NUL inside (a CR would be dropped, a NUL
// would end the text there).
bool FitsLine(std::string_view line, std::size_t limit) {
  return line.size() < limit && !HasLineBreakingByte(line);
}

// Whether `entry` is six texts that each fit their line as FitsLine says.
bool EntryFitsLines(std::string_view entry) {
  static constexpr std::size_t kMaxLengths[kFieldCount] = {
      kQuestionLineLimit - 1, kChoiceLineLimit - 1, kChoiceLineLimit - 1,
      kChoiceLineLimit - 1,   kChoiceLineLimit - 1, kChoiceLineLimit - 1};
  return IsPlainItem(entry, kMaxLengths);
}

std::string UnfitQuestionText(int genre, int index) {
  return Format(
      "ジャンル%dの%d問目が問題文と5つの選択肢の形になっていないか"
      "長すぎるため保存できません",
      genre + 1, index + 1);
}

// An entry that the file could not give back as it stands: not six texts
// (a foreign clipboard can paste anything), or a text too long for its
// line. Such a document is not written, since the file would not load, or
// would load with every later line out of step.
std::optional<std::string> FindUnwritable(const Document& document) {
  if (!FitsLine(document.player_data_file_name, kPlayerDataNameLineLimit))
    return std::string(
        "プレーヤーデータファイル名が長すぎるか改行などを含むため保存できませ"
        "ん");
  for (int g = 0; g < kGenreCount; ++g) {
    if (!FitsLine(document.GenreName(g), kGenreNameLineLimit))
      return Format(
          "ジャンル%dの名前が長すぎるか改行などを含むため保存できません",
          g + 1);
    const ListTexts entries = document.List(g).Entries();
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
      if (!EntryFitsLines(entries[i]))
        return UnfitQuestionText(g, static_cast<int>(i));
    }
  }
  return std::nullopt;
}

// Appends to a string, for the file's bytes in memory.
struct StringSink {
  std::string* bytes;
  bool Write(std::string_view text) {
    bytes->append(text);
    return true;
  }
};

// Lines gathered into blocks, so that the writer sees one call per block.
template <typename Sink>
class LineWriter {
 public:
  explicit LineWriter(Sink& writer) : writer_(writer) {
    block_.reserve(kBlock + kQuestionLineLimit + 5 * kChoiceLineLimit);
  }
  // False once a write has failed.
  bool Line(std::string_view text) {
    block_.append(text);
    block_.push_back('\n');
    return block_.size() < kBlock || Flush();
  }
  bool Flush() {
    const bool ok = writer_.Write(block_);
    block_.clear();
    return ok;
  }

 private:
  static constexpr std::size_t kBlock = 64 * 1024;
  Sink& writer_;
  std::string block_;
};

// Every line of the file, in order. Stops at the first failed write; the
// writer remembers it and Commit reports it.
template <typename Sink>
void WriteDocument(Sink& writer, const Document& document,
                   const std::string& quiz_data_line) {
  LineWriter<Sink> lines(writer);
  if (!lines.Line(kSourceHeader) || !lines.Line(quiz_data_line) ||
      !lines.Line(document.player_data_file_name)) {
    return;
  }
  for (int g = 0; g < kGenreCount; ++g) {
    if (!lines.Line(document.GenreName(g)) ||
        !lines.Line(std::to_string(document.QuestionCount(g)))) {
      return;
    }
    const ListTexts entries = document.List(g).Entries();
    // The last entry is the end-of-data marker.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
      if (!lines.Line(entries[i])) return;
    }
  }
  lines.Flush();
}

}  // namespace

std::optional<std::string> SourceFileBytes(const Document& document,
                                           const std::string& path) {
  if (FindUnwritable(document)) return std::nullopt;
  std::optional<std::string> quiz_data_line = QuizDataPathLine(document, path);
  if (!quiz_data_line || !FitsLine(*quiz_data_line, kQuizDataPathLineLimit))
    return std::nullopt;
  std::size_t size = 0;
  for (int g = 0; g < kGenreCount; ++g) {
    for (std::string_view entry : document.List(g).Entries())
      size += entry.size() + 1;
  }
  std::string bytes;
  bytes.reserve(size + 1024);
  StringSink sink{&bytes};
  WriteDocument(sink, document, *quiz_data_line);
  return bytes;
}

SaveResult SaveSource(Document& document, Host& host, const std::string& path) {
  host.BeginBusy(Format("%sを保存しています...", PathForDisplay(path).c_str()));
  // The names follow the file being written; the window always writes to
  // the document's source path.
  if (document.quiz_data_path.empty()) {
    document.quiz_data_path = DerivedQuizDataPath(path);
    document.player_data_file_name = DerivedPlayerDataFileName(path);
  }
  if (std::optional<std::string> problem = FindUnwritable(document)) {
    host.EndBusy();
    ShowFileError(host, *problem, path);
    return SaveResult::kFailed;
  }
  std::optional<std::string> quiz_data_line = QuizDataPathLine(document, path);
  if (quiz_data_line && !FitsLine(*quiz_data_line, kQuizDataPathLineLimit)) {
    host.EndBusy();
    ShowFileError(host, "けざもデータファイル名が長すぎるため保存できません",
                  path);
    return SaveResult::kFailed;
  }
  if (!quiz_data_line) {
    host.EndBusy();
    ShowFileError(host,
                  "クイズデータのファイル名にシフトJISで表せない文字があるため"
                  "保存できません",
                  document.quiz_data_path);
    return SaveResult::kFailed;
  }

  SafeFileWriter writer;
  if (FileStatus opened = writer.Open(path); opened != FileStatus::kOk) {
    host.EndBusy();
    ShowSaveOpenError(host, opened, "ファイルが開けません", path);
    return SaveResult::kFailed;
  }
  WriteDocument(writer, document, *quiz_data_line);
  // A failed write, sync or rename leaves the old file as it was.
  if (writer.Commit() != FileStatus::kOk) {
    host.EndBusy();
    ShowFileError(host, "ファイルに書き込めません", path);
    return SaveResult::kFailed;
  }
  host.EndBusy();
  document.source_stamp = StampFile(path);
  document.SetModified(false);
  document.UpdateStatusLine();
  return SaveResult::kSaved;
}

std::optional<std::string> UnsavableQuestionMessage(std::string_view entry,
                                                    int genre, int index) {
  if (EntryFitsLines(entry)) return std::nullopt;
  return UnfitQuestionText(genre, index);
}

}  // namespace vexlorm
