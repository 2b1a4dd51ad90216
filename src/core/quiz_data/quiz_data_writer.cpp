/*
 * Turns a Document's question lists into the bytes of a quiz data file: eight genre header
 * records, then one 256-byte record per question in genre order. GenerateQuizData checks and
 * builds in a single pass, picks the file type, asks about half-width text if told to, and hands
 * the finished buffer to SafeFileWriter. BuildQuizData makes the same layout record by record, in
 * pieces for a sink or as one string, from a document already checked and a type the caller
 * supplies. Both share WriteQuestionRecord and the header functions, so a change of layout there
 * reaches both.
 */
#include "quiz_data/quiz_data_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "document/document.h"
#include "document/question_item.h"
#include "platform/byte_file.h"
#include "platform/cp932.h"
#include "platform/format.h"
#include "platform/host.h"
#include "quiz_data/data_file_names.h"
#include "quiz_data/quiz_data_check.h"
#include "quiz_data/quiz_data_format.h"
#include "quiz_data/quiz_text.h"
#include "source/save_open_error.h"

namespace vexlorm {

namespace {

constexpr char kHalfWidthWarning[] =
    "文中に半角が含まれているため、拡張タイプのデータとして作成します。\n"
    "拡張タイプのデータは、MS-"
    "DOS用「ぽるかん」および、Windows用「めりあん」では使用できますが、"
    "PC-98シリーズ用「けざも」では使用できません。";

// Stores the low byte first: 300 is 0x012C and becomes 2C 01. Values outside the signed 16-bit
// range would wrap, so callers must keep counts and record numbers within it. The record must
// already be long enough, since indexing does not grow it.
void PutInt16(std::string& record, std::size_t offset, int value) {
  const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
  record[offset] = static_cast<char>(v & 0xFF);
  record[offset + 1] = static_cast<char>(v >> 8);
}

// Replaces exactly `width` bytes, so the record keeps its length: a 10-byte text in a 12-byte
// field gets two spaces. Anything past the width is dropped by bytes, which could split a
// character; a text that may be longer has to be cut beforehand.
void PutPadded(std::string& record, std::size_t offset, std::string_view text,
               std::size_t width) {
  std::string field(text);
  PadWithSpaces(field, width);
  record.replace(offset, width, field, 0, width);
}

}  // namespace

// Stops at the first text that is not purely double-byte. A document without questions comes out
// as kStandard.
QuizDataType ScanQuizDataType(const Document& document) {
  for (int g = 0; g < kGenreCount; ++g) {
    const ListTexts entries = document.List(g).Entries();
    // Entries also holds the end marker row, so the loop is bounded by the question count and not
    // by the size of entries.
    const int count = document.QuestionCount(g);
    for (int i = 0; i < count; ++i) {
      const ItemFields fields = SplitItem(entries[i]);
      for (int f = 0; f < fields.stored(); ++f) {
        if (ClassifyWidth(fields.texts[f]) != WidthClass::kDoubleByteOnly)
          return QuizDataType::kExtended;
      }
    }
  }
  return QuizDataType::kStandard;
}

void AppendGenreHeaderRecord(std::string& out, std::string_view name,
                             int question_count, int first_record_index,
                             std::string_view player_data_file_name,
                             QuizDataType type) {
  // Zero fill covers the bytes that no field sets: the two between name and question count, and
  // the rest of the record after the type tag.
  std::string record(kRecordSize, '\0');
  PutPadded(record, kGenreNameOffset, name, kGenreNameWidth);
  PutInt16(record, kQuestionCountOffset, question_count);
  PutInt16(record, kFirstRecordIndexOffset, first_record_index);
  PutPadded(record, kPlayerDataFileNameOffset,
            CutAtCharBoundary(player_data_file_name, kPlayerDataFileNameWidth),
            kPlayerDataFileNameWidth);
  // The tag has to be exactly kTypeTagWidth bytes long; a different length would change the size
  // of the record and shift every record after it.
  record.replace(
      kTypeTagOffset, kTypeTagWidth,
      type == QuizDataType::kExtended ? kExtendedTypeTag : kStandardTypeTag);
  out += record;
}

void WriteQuestionRecord(char* record,
                         const std::array<std::string_view, 6>& texts) {
  // Padding goes down first, so a 2-byte choice ends up as two scrambled bytes followed by 26
  // spaces.
  std::memset(record, ' ', kRecordSize);
  for (std::size_t f = 0; f < kTextFieldWidths.size(); ++f) {
    const std::string_view text = texts[f];
    // The limit keeps an overlong text from running into the next field or, for the last choice,
    // past the end of the record.
    const std::size_t n = std::min(text.size(), kTextFieldWidths[f]);
    // Only the text is scrambled; the pad spaces stay 0x20.
    CopyScrambled(text.data(), n, record + kTextFieldOffsets[f]);
  }
}

void AppendQuestionRecord(std::string& out,
                          const std::array<std::string_view, 6>& texts) {
  const std::size_t start = out.size();
  // Growing the string may move its buffer, so the write position is kept as an offset and turned
  // into a pointer only afterwards. For the same reason the texts must not point into `out`.
  out.resize(start + kRecordSize);
  WriteQuestionRecord(out.data() + start, texts);
}

namespace {

// The eight genre header records.
void AppendGenreHeaderRecords(std::string& out, const Document& document,
                              QuizDataType type) {
  // Record numbers count the headers too. With counts 3, 5, 1 the first three genres start at 8,
  // 11 and 16; a genre without questions gets the same number as the one after it.
  int first_record_index = kHeaderRecordCount;
  for (int g = 0; g < kGenreCount; ++g) {
    const int count = document.QuestionCount(g);
    AppendGenreHeaderRecord(out, document.GenreName(g), count,
                            first_record_index, document.player_data_file_name,
                            type);
    first_record_index += count;
  }
}

}  // namespace

void BuildQuizData(const Document& document, QuizDataType type,
                   const std::function<void(std::string_view)>& sink) {
  constexpr std::size_t kPieceRecords = 256;
  std::string piece;
  piece.reserve(kRecordSize * kPieceRecords);
  // The headers take up the first eight places of the first piece, which therefore carries at most
  // 248 questions.
  AppendGenreHeaderRecords(piece, document, type);
  for (int g = 0; g < kGenreCount; ++g) {
    const ListTexts entries = document.List(g).Entries();
    const int count = document.QuestionCount(g);
    for (int i = 0; i < count; ++i) {
      AppendQuestionRecord(piece, SplitItem(entries[i]).texts);
      if (piece.size() >= kRecordSize * kPieceRecords) {
        // The view handed to the sink points into `piece`, which is cleared and reused right away,
        // so the sink must copy or write the bytes before it returns.
        sink(piece);
        piece.clear();
      }
    }
  }
  // With 248 questions the loop has already handed over everything and nothing remains; without
  // questions this sends the headers alone.
  if (!piece.empty()) sink(piece);
}

std::string BuildQuizData(const Document& document, QuizDataType type) {
  std::string out;
  out.reserve(kRecordSize *
              static_cast<std::size_t>(kHeaderRecordCount +
                                       document.TotalQuestionCount()));
  BuildQuizData(document, type,
                [&out](std::string_view piece) { out.append(piece); });
  return out;
}

bool ShowQuizDataRefusal(const Document& document, Host& host) {
  std::vector<QuizDataProblem> problems = FindQuizDataProblems(document, true);
  if (problems.empty()) return false;
  host.Beep(BeepSound::kExclamation);
  host.ShowMessage({"エラー", QuizDataProblemText(document, problems.front()),
                    MessageButtons::kOk, MessageIcon::kWarning,
                    MessageOwner::kMainWindow});
  return true;
}

GenerateResult GenerateQuizData(Document& document, bool check_chr,
                                Host& host) {
  // The questions are checked and their records built in one pass; the
  // headers, which carry the type, go in front at the end. A problem found
  // stops it, and the walk in order then names the first problem.
  const auto total = static_cast<std::size_t>(document.TotalQuestionCount());
  const std::size_t size = kRecordSize * (kHeaderRecordCount + total);
  // Every byte is written below before the file is.
  const std::unique_ptr<char[]> data(new char[size]);
  // Room for the headers stays free in front because the type they carry is known only after every
  // text has been looked at.
  char* const records = data.get() + kRecordSize * kHeaderRecordCount;
  bool standard = true;
  const bool records_made = CheckQuestions(
      document,
      [records](std::size_t index, const ItemFields& fields) {
        // `index` has to run on across the genres, from 0 to total - 1. Each index has its own 256
        // bytes, so the order of the calls does not matter.
        WriteQuestionRecord(records + kRecordSize * index, fields.texts);
      },
      &standard);
  // CheckQuestions looks at the questions only; genre names and the total are tested separately.
  // The limit on the total keeps the questions' record numbers within the signed 16-bit fields of
  // the header.
  if (!records_made || !GenreNamesFit(document) ||
      total > static_cast<std::size_t>(kMaxQuestionTotal)) {
    const std::vector<QuizDataProblem> problems =
        FindQuizDataProblems(document, true);
    host.Beep(BeepSound::kExclamation);
    // front() needs a problem to be there, so FindQuizDataProblems must report one for each
    // condition tested above. A new condition added only here would read from an empty vector.
    host.ShowMessage({"エラー", QuizDataProblemText(document, problems.front()),
                      MessageButtons::kOk, MessageIcon::kWarning,
                      MessageOwner::kMainWindow});
    return GenerateResult::kRefused;
  }
  const QuizDataType type =
      standard ? QuizDataType::kStandard : QuizDataType::kExtended;
  std::string headers;
  AppendGenreHeaderRecords(headers, document, type);
  std::memcpy(data.get(), headers.data(), headers.size());
  if (type == QuizDataType::kExtended && check_chr) {
    MessageResult answer = host.ShowMessage(
        {"Vexlorm", kHalfWidthWarning, MessageButtons::kOkCancel,
         MessageIcon::kWarning, MessageOwner::kMainWindow});
    // This comes before the file is opened, so a cancelled run leaves the disk as it was. Any
    // answer other than kCancel goes on.
    if (answer == MessageResult::kCancel) return GenerateResult::kCancelled;
  }

  const std::string path =
      QuizDataFileTarget(document.quiz_data_path, document.source_path);
  // Each way out from here on must call EndBusy once, and does so before a message box appears.
  host.BeginBusy(Format("%sを作成中です...", path.c_str()));
  SafeFileWriter writer;
  if (FileStatus opened = writer.Open(path); opened != FileStatus::kOk) {
    host.EndBusy();
    ShowSaveOpenError(host, opened, "ファイルが作れません", path);
    return GenerateResult::kCreateFailed;
  }
  // A failed write makes the commit fail.
  writer.Write(std::string_view(data.get(), size));
  const FileStatus status = writer.Commit();
  host.EndBusy();
  // A failure here does not prove that the old file is still in place: if only the directory sync
  // after the rename fails, the new file is already there in full.
  if (status != FileStatus::kOk) {
    ShowFileError(host, "ファイルに書き込めません", path);
    return GenerateResult::kWriteFailed;
  }
  document.UpdateStatusLine();
  return GenerateResult::kWritten;
}

}  // namespace vexlorm
