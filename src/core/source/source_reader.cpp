// LoadSource: the question source file reader.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "document/document.h"
#include "document/question_item.h"
#include "lines/source_line_reader.h"
#include "platform/byte_file.h"
#include "platform/cp932_convert.h"
#include "platform/file_stamp.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/path_display.h"
#include "source/source_content.h"
#include "source/source_count.h"
#include "source/source_file.h"
#include "source/source_format.h"

namespace vexlorm {

namespace {

// The shortest question block: six empty lines, each its LF.
constexpr std::uint64_t kMinQuestionBytes = kFieldCount;

using LoadResult = SourceReadResult;

class SourceReader {
 public:
  SourceReader(InputFile& file, std::optional<std::uint64_t> file_size)
      : lines_(file, file_size && *file_size > file.Tell()
                         ? *file_size - file.Tell()
                         : 0),
        file_size_(file_size) {}

  // One line within `limit`; anything but a line (too long, the file's end)
  // means the file is damaged.
  LoadResult Line(std::size_t limit, std::string_view* line) {
    return Result(lines_.Next(limit, line));
  }
  LoadResult Line(std::size_t limit, std::string* line) {
    std::string_view view;
    LoadResult r = Line(limit, &view);
    line->assign(view);
    return r;
  }

  // `count` question blocks, six lines each, each as one entry: its texts
  // joined by LF.
  LoadResult Items(std::uint64_t count, ArenaTexts* items) {
    static constexpr std::size_t kLimits[kFieldCount] = {
        kQuestionLineLimit, kChoiceLineLimit, kChoiceLineLimit,
        kChoiceLineLimit,   kChoiceLineLimit, kChoiceLineLimit};
    static_assert(kFieldSeparator == '\n');
    return Result(lines_.NextItems(kLimits, count, items));
  }

  bool SizeKnown() const { return file_size_.has_value(); }

  // Unknown (not a regular file): no bound.
  std::uint64_t BytesLeft() const {
    if (!file_size_) return std::numeric_limits<std::uint64_t>::max();
    return *file_size_ > lines_.Tell() ? *file_size_ - lines_.Tell() : 0;
  }

 private:
  static LoadResult Result(SourceLineStatus status) {
    switch (status) {
      case SourceLineStatus::kLine:
        return LoadResult::kOk;
      case SourceLineStatus::kReadError:
        return LoadResult::kReadError;
      case SourceLineStatus::kTooLong:
      case SourceLineStatus::kEnd:
        break;
    }
    return LoadResult::kBadFormat;
  }

  SourceLineReader lines_;
  std::optional<std::uint64_t> file_size_;
};

LoadResult ReadGenre(SourceReader& reader, std::string* name,
                     ArenaTexts* items) {
  if (LoadResult r = reader.Line(kGenreNameLineLimit, name);
      r != LoadResult::kOk)
    return r;
  std::string_view line;
  if (LoadResult r = reader.Line(kCountLineLimit, &line); r != LoadResult::kOk)
    return r;
  const std::int64_t count = ParseSourceCount(line);
  if (count <= 0) return LoadResult::kOk;
  // A count the rest of the file cannot hold is refused before anything is
  // read or allocated for it.
  if (static_cast<std::uint64_t>(count) >
      reader.BytesLeft() / kMinQuestionBytes)
    return LoadResult::kBadFormat;
  // A stream's count is not bounded by any size, so its reserve is. One
  // more for the end marker, which the list puts after them.
  items->texts.reserve(static_cast<std::size_t>(
      (reader.SizeKnown() ? count : std::min<std::int64_t>(count, 1 << 16)) +
      1));
  return reader.Items(static_cast<std::uint64_t>(count), items);
}

LoadResult ReadSource(SourceReader& reader, SourceContent* out) {
  std::string line;
  if (LoadResult r = reader.Line(kHeaderLineLimit, &line); r != LoadResult::kOk)
    return r;
  if (line != kSourceHeader) return LoadResult::kBadFormat;
  if (LoadResult r = reader.Line(kQuizDataPathLineLimit, &line);
      r != LoadResult::kOk)
    return r;
  // Line 2 is code page 932; the document keeps an operating-system path.
  std::optional<std::string> path = Cp932ToUtf8(line);
  if (!path) return LoadResult::kBadFormat;
  out->quiz_data_path = std::move(*path);
  out->quiz_data_path_bytes = line;
  if (LoadResult r =
          reader.Line(kPlayerDataNameLineLimit, &out->player_data_file_name);
      r != LoadResult::kOk)
    return r;
  for (int g = 0; g < kGenreCount; ++g) {
    if (LoadResult r = ReadGenre(reader, &out->genre_names[g], &out->items[g]);
        r != LoadResult::kOk)
      return r;
  }
  return LoadResult::kOk;
}

}  // namespace

SourceReadResult ReadSourceContent(InputFile& file,
                                   std::optional<std::uint64_t> file_size,
                                   SourceContent* out) {
  SourceReader reader(file, file_size);
  return ReadSource(reader, out);
}

void ApplySourceContent(SourceContent&& content, Document& document) {
  document.quiz_data_path_line = {content.quiz_data_path,
                                  std::move(content.quiz_data_path_bytes)};
  document.quiz_data_path = std::move(content.quiz_data_path);
  document.player_data_file_name = std::move(content.player_data_file_name);
  for (int g = 0; g < kGenreCount; ++g) {
    document.List(g).InsertTexts(0, std::move(content.items[g]));
    document.SelectSingleItem(g, 0);
  }
  document.SetGenreNames(content.genre_names);
  document.SwitchGenre(0);
}

SourceLoadResult LoadSource(Document& document, Host& host,
                            const std::string& path) {
  // The document is cleared first, so a failed load leaves an empty
  // document with the default genre names, never a part of the file.
  document.ClearDocument();
  host.BeginBusy(Format("%sを開いています...", PathForDisplay(path).c_str()));
  // Taken before the file is read: a write by another program while we read
  // then shows as a change at the next save, never the other way round.
  FileStamp stamp = StampFile(path);
  InputFile file;
  if (file.Open(path) != FileStatus::kOk) {
    host.EndBusy();
    ShowFileError(host, "ファイルが開けません", path);
    return SourceLoadResult::kFailed;
  }
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);

  // Everything is read before the document is touched.
  SourceContent loaded;
  const LoadResult result = ReadSourceContent(
      file,
      error ? std::nullopt
            : std::optional<std::uint64_t>(static_cast<std::uint64_t>(size)),
      &loaded);
  file.Close();
  if (result != LoadResult::kOk) {
    host.EndBusy();
    ShowFileError(host,
                  result == LoadResult::kReadError ? "読み込みエラーです"
                                                   : "ファイル形式が違います",
                  path);
    return SourceLoadResult::kFailed;
  }

  ApplySourceContent(std::move(loaded), document);
  host.EndBusy();
  document.source_stamp = std::move(stamp);
  document.SetModified(false);
  return SourceLoadResult::kLoaded;
}

}  // namespace vexlorm
