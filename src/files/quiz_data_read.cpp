/*
 * Loads a quiz data file into the document. LoadQuizDataFile reads the header records, works out
 * from them how many question records follow, and reads just those. ParseQuizData then checks the
 * bytes and builds a separate QuizDataContent, and the document is changed only once that has
 * succeeded, so a failed load leaves the open document as it was.
 */
#include "files/quiz_data_read.h"

#include <cstdint>
#include <cstring>

#include "document/document.h"
#include "files/quiz_data_format.h"
#include "files/quiz_text.h"
#include "platform/byte_file.h"
#include "platform/cp932.h"
#include "platform/format.h"
#include "platform/host.h"

namespace vexlorm {

namespace {

// Low byte first, and signed: the bytes FF FF give -1. The caller makes sure that offset + 1 lies
// inside the record.
int GetInt16(std::string_view record, std::size_t offset) {
  const auto lo = static_cast<unsigned char>(record[offset]);
  const auto hi = static_cast<unsigned char>(record[offset + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

// A header text taken as it stands: it must be whole characters and keep
// the document's one-line texts one line.
bool IsStorableName(std::string_view text) {
  return text.find('\n') == std::string_view::npos && EndsOnCharBoundary(text);
}

// Joins the unscrambled fields with LF into one list entry. An empty field or one holding an LF is
// refused, since the entry's lines would no longer match the fields one to one.
std::optional<std::string> ReadItem(std::string_view record) {
  std::string item;
  item.reserve(kRecordSize + kTextFieldOffsets.size());
  for (std::size_t f = 0; f < kTextFieldOffsets.size(); ++f) {
    if (f > 0) item += '\n';
    const std::size_t start = item.size();
    if (!AppendUnscrambledText(
            record.substr(kTextFieldOffsets[f], kTextFieldWidths[f]), item))
      return std::nullopt;
    if (item.size() == start || item.find('\n', start) != std::string::npos)
      return std::nullopt;
  }
  return item;
}

// The number of question records the headers announce.
std::size_t AnnouncedQuestions(std::string_view headers) {
  // Needs all header records to be present. A negative count adds nothing, in step with
  // ParseQuizData, whose question loop does not run for one.
  std::size_t total = 0;
  for (int g = 0; g < kHeaderRecordCount; ++g) {
    int count = GetInt16(headers.substr(g * kRecordSize, kRecordSize),
                         kQuestionCountOffset);
    if (count > 0) total += static_cast<std::size_t>(count);
  }
  return total;
}

// Appends up to `size` bytes, fewer only when the file ends first; false
// on a read error.
bool ReadMore(InputFile& file, std::size_t size, std::string& out) {
  std::size_t got = out.size();
  out.resize(got + size);
  const std::size_t want = out.size();
  // One Read may give fewer bytes than asked, so reading goes on until the block is full or the
  // file ends.
  while (got < want) {
    long n = file.Read(out.data() + got, want - got);
    // The string keeps its enlarged size here, so its contents must not be used after a false
    // result.
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return true;
}

}  // namespace

std::optional<QuizDataContent> ParseQuizData(std::string_view bytes) {
  const std::size_t header_bytes = kHeaderRecordCount * kRecordSize;
  // This check has to come first, because AnnouncedQuestions reads every header record.
  if (bytes.size() < header_bytes) return std::nullopt;
  if (bytes.size() < header_bytes + AnnouncedQuestions(bytes) * kRecordSize)
    return std::nullopt;

  QuizDataContent content;
  // Runs on across all genres: the questions of genre 1 start right after the last one of genre 0.
  std::size_t next = header_bytes;
  for (int g = 0; g < kGenreCount; ++g) {
    std::string_view header = bytes.substr(g * kRecordSize, kRecordSize);
    std::string_view tag = header.substr(kTypeTagOffset, kTypeTagWidth);
    if (tag != kExtendedTypeTag && tag != kStandardTypeTag) return std::nullopt;
    content.genre_names[g] =
        std::string(header.substr(kGenreNameOffset, kGenreNameWidth));
    if (!IsStorableName(content.genre_names[g])) return std::nullopt;
    if (g == 0) {
      // Only the first header's copy of this name is read.
      content.player_data_file_name = std::string(
          header.substr(kPlayerDataFileNameOffset, kPlayerDataFileNameWidth));
      if (!IsStorableName(content.player_data_file_name)) return std::nullopt;
    }
    const int count = GetInt16(header, kQuestionCountOffset);
    std::vector<std::string>& items = content.items[g];
    items.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int i = 0; i < count; ++i) {
      std::optional<std::string> item =
          ReadItem(bytes.substr(next, kRecordSize));
      if (!item) return std::nullopt;
      items.push_back(std::move(*item));
      next += kRecordSize;
    }
  }
  return content;
}

QuizDataLoadResult LoadQuizDataFile(Document& document, Host& host,
                                    const std::string& path,
                                    const std::string& file_title) {
  InputFile file;
  if (file.Open(path) != FileStatus::kOk) {
    ShowFileError(host, "ファイルが開けません", path);
    return QuizDataLoadResult::kCannotOpen;
  }
  host.BeginBusy(Format("%sを読み込んでいます...", path.c_str()));
  // The headers say how much to read; nothing beyond the records needed is.
  std::string bytes;
  bool read_ok = ReadMore(file, kHeaderRecordCount * kRecordSize, bytes);
  // A file shorter than its headers skips the second read and is reported by ParseQuizData as a
  // bad format, not as a read error.
  if (read_ok && bytes.size() == kHeaderRecordCount * kRecordSize)
    read_ok = ReadMore(file, AnnouncedQuestions(bytes) * kRecordSize, bytes);
  file.Close();
  if (!read_ok) {
    host.EndBusy();
    ShowFileError(host, "読み込みエラーです", path);
    return QuizDataLoadResult::kReadFailed;
  }
  std::optional<QuizDataContent> content = ParseQuizData(bytes);
  if (!content) {
    // The busy state ends before the message is shown, on this path as on the read error.
    host.EndBusy();
    ShowFileError(host, "ファイル形式が違います", path);
    return QuizDataLoadResult::kBadFormat;
  }

  document.ClearDocument();
  document.SetGenreNames(content->genre_names);
  for (int g = 0; g < kGenreCount; ++g) {
    document.List(g).InsertStrings(0, std::move(content->items[g]));
    document.SelectSingleItem(g, 0);
  }
  document.player_data_file_name = content->player_data_file_name;
  document.source_path.clear();
  // Set after the lists are filled, so that loading does not itself leave the document marked as
  // modified.
  document.SetModified(false);
  document.SetTitle(file_title);
  host.EndBusy();
  document.SwitchGenre(0);
  return QuizDataLoadResult::kLoaded;
}

}  // namespace vexlorm
