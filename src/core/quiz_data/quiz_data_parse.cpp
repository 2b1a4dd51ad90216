#include "quiz_data/quiz_data_parse.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

#include "document/document.h"
#include "document/question_item.h"
#include "platform/byte_file.h"
#include "platform/cp932.h"
#include "platform/format.h"
#include "platform/host.h"
#include "quiz_data/question_record_text.h"
#include "quiz_data/quiz_data_format.h"

namespace vexlorm {

namespace {

constexpr std::size_t kHeaderBytes = kHeaderRecordCount * kRecordSize;

int GetInt16(std::string_view record, std::size_t offset) {
  const auto lo = static_cast<unsigned char>(record[offset]);
  const auto hi = static_cast<unsigned char>(record[offset + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

// No text of a document may hold an LF, CR or NUL: its texts are lines of
// the source file, where CR is dropped and NUL ends the line.

// A header text taken as it stands: it must be whole characters and keep
// the document's one-line texts one line.
bool IsStorableName(std::string_view text) {
  return !HasLineBreakingByte(text) && EndsOnCharBoundary(text);
}

// Unscrambles the six fields of a question record straight into the
// genre's arena and adds them as one item. Each text must be whole and not
// empty, and no text may hold an LF, CR or NUL.
bool ReadItem(std::string_view record, ArenaTexts& items) {
  static_assert(kQuestionLimit + 5 * kChoiceLimit + 5 == kItemLimit &&
                kTextFieldWidths[0] == kQuestionLimit &&
                kTextFieldWidths[1] == kChoiceLimit);
  char* const room = items.arena.Room(kItemLimit);
  const std::size_t size = UnscrambleQuestionRecord(record.data(), room);
  if (size == 0) return false;
  items.texts.push_back(items.arena.Keep(size));
  return true;
}

// The eight headers: names, player data file name, counts (0 for a count
// of 0 or less). False when the headers are not ones a writer makes.
bool ReadHeaders(std::string_view headers, QuizDataContent& content,
                 std::array<int, kGenreCount>& counts) {
  int total = 0;
  for (int g = 0; g < kGenreCount; ++g) {
    std::string_view header = headers.substr(g * kRecordSize, kRecordSize);
    std::string_view tag = header.substr(kTypeTagOffset, kTypeTagWidth);
    if (tag != kExtendedTypeTag && tag != kStandardTypeTag) return false;
    content.genre_names[g] =
        std::string(header.substr(kGenreNameOffset, kGenreNameWidth));
    if (!IsStorableName(content.genre_names[g])) return false;
    if (g == 0) {
      content.player_data_file_name = std::string(
          header.substr(kPlayerDataFileNameOffset, kPlayerDataFileNameWidth));
      if (!IsStorableName(content.player_data_file_name)) return false;
    }
    counts[g] = std::max(0, GetInt16(header, kQuestionCountOffset));
    total += counts[g];
  }
  // Record numbers past 32,767 cannot be stored: no writer makes them.
  return total <= kMaxQuestionTotal;
}

enum class RecordRead { kRecord, kEnd, kError };

// The question records in file order, genre g taking the next counts[g] of
// them; `next` gives each record in turn.
QuizDataLoadResult ReadQuestions(
    const std::array<int, kGenreCount>& counts,
    const std::function<RecordRead(std::string_view*)>& next,
    QuizDataContent& content) {
  for (int g = 0; g < kGenreCount; ++g) {
    ArenaTexts& items = content.items[g];
    // One more for the end marker, which the list puts after them.
    items.texts.reserve(static_cast<std::size_t>(counts[g]) + 1);
    for (int i = 0; i < counts[g]; ++i) {
      std::string_view record;
      switch (next(&record)) {
        case RecordRead::kRecord:
          break;
        case RecordRead::kEnd:
          return QuizDataLoadResult::kBadFormat;
        case RecordRead::kError:
          return QuizDataLoadResult::kReadFailed;
      }
      if (!ReadItem(record, items)) return QuizDataLoadResult::kBadFormat;
    }
  }
  return QuizDataLoadResult::kLoaded;
}

// Reads up to `size` bytes into `buffer`, fewer only at the file's end;
// -1 on a read error.
long ReadFull(InputFile& file, char* buffer, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    long n = file.Read(buffer + got, size - got);
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<long>(got);
}

// Reads and checks the whole file; nothing of the document is touched.
QuizDataLoadResult ReadOpenQuizDataFile(InputFile& file,
                                        QuizDataContent& content) {
  std::string headers(kHeaderBytes, '\0');
  long got = ReadFull(file, headers.data(), headers.size());
  if (got < 0) return QuizDataLoadResult::kReadFailed;
  if (static_cast<std::size_t>(got) < kHeaderBytes)
    return QuizDataLoadResult::kBadFormat;
  std::array<int, kGenreCount> counts;
  if (!ReadHeaders(headers, content, counts))
    return QuizDataLoadResult::kBadFormat;
  char record[kRecordSize];
  return ReadQuestions(
      counts,
      [&](std::string_view* out) {
        long n = ReadFull(file, record, kRecordSize);
        if (n < 0) return RecordRead::kError;
        if (static_cast<std::size_t>(n) < kRecordSize) return RecordRead::kEnd;
        *out = std::string_view(record, kRecordSize);
        return RecordRead::kRecord;
      },
      content);
}

}  // namespace

std::optional<QuizDataContent> ParseQuizData(std::string_view bytes) {
  if (bytes.size() < kHeaderBytes) return std::nullopt;
  QuizDataContent content;
  std::array<int, kGenreCount> counts;
  if (!ReadHeaders(bytes.substr(0, kHeaderBytes), content, counts))
    return std::nullopt;
  std::size_t next = kHeaderBytes;
  QuizDataLoadResult result = ReadQuestions(
      counts,
      [&](std::string_view* out) {
        if (bytes.size() - next < kRecordSize) return RecordRead::kEnd;
        *out = bytes.substr(next, kRecordSize);
        next += kRecordSize;
        return RecordRead::kRecord;
      },
      content);
  if (result != QuizDataLoadResult::kLoaded) return std::nullopt;
  return content;
}

QuizDataLoadResult ReadQuizDataFile(const std::string& path,
                                    QuizDataContent& content) {
  InputFile file;
  if (file.Open(path) != FileStatus::kOk)
    return QuizDataLoadResult::kCannotOpen;
  const QuizDataLoadResult result = ReadOpenQuizDataFile(file, content);
  file.Close();
  return result;
}

const char* QuizDataLoadErrorText(QuizDataLoadResult result) {
  switch (result) {
    case QuizDataLoadResult::kLoaded:
      return "";
    case QuizDataLoadResult::kCannotOpen:
      return "ファイルが開けません";
    case QuizDataLoadResult::kReadFailed:
      return "読み込みエラーです";
    case QuizDataLoadResult::kBadFormat:
      return "ファイル形式が違います";
  }
  return "";
}

QuizDataLoadResult LoadQuizDataFile(Document& document, Host& host,
                                    const std::string& path,
                                    const std::string& file_title) {
  InputFile file;
  if (file.Open(path) != FileStatus::kOk) {
    ShowFileError(host, QuizDataLoadErrorText(QuizDataLoadResult::kCannotOpen),
                  path);
    return QuizDataLoadResult::kCannotOpen;
  }
  host.BeginBusy(Format("%sを読み込んでいます...", path.c_str()));
  auto content = std::make_unique<QuizDataContent>();
  const QuizDataLoadResult result = ReadOpenQuizDataFile(file, *content);
  file.Close();
  if (result != QuizDataLoadResult::kLoaded) {
    host.EndBusy();
    ShowFileError(host, QuizDataLoadErrorText(result), path);
    return result;
  }

  document.ClearDocument();
  document.SetGenreNames(content->genre_names);
  for (int g = 0; g < kGenreCount; ++g) {
    document.List(g).InsertTexts(0, std::move(content->items[g]));
    document.SelectSingleItem(g, 0);
  }
  document.player_data_file_name = content->player_data_file_name;
  document.source_path.clear();
  document.SetModified(false);
  document.SetTitle(file_title);
  host.EndBusy();
  document.SwitchGenre(0);
  return QuizDataLoadResult::kLoaded;
}

}  // namespace vexlorm
