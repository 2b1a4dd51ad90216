// The generator of the quiz data file: the half-width scan, the records,
// and the safe write.
#ifndef VEXLORM_QUIZ_DATA_QUIZ_DATA_WRITER_H_
#define VEXLORM_QUIZ_DATA_QUIZ_DATA_WRITER_H_

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace vexlorm {

class Document;
class Host;

enum class QuizDataType { kStandard, kExtended };

// kExtended as soon as one text of one question holds a single-byte
// character: ClassifyWidth of the item's six texts joined, taken text by
// text, which is the same for items that FindQuizDataProblems passes.
QuizDataType ScanQuizDataType(const Document& document);

// One 256-byte genre header record. `name` at most 16 bytes; the player
// data file name is cut to 12 bytes at a character boundary.
void AppendGenreHeaderRecord(std::string& out, std::string_view name,
                             int question_count, int first_record_index,
                             std::string_view player_data_file_name,
                             QuizDataType type);

// One 256-byte question record from the six texts (question, choices 1-5),
// each no longer than its field.
void AppendQuestionRecord(std::string& out,
                          const std::array<std::string_view, 6>& texts);
// The same record written over the 256 bytes at `record`.
void WriteQuestionRecord(char* record,
                         const std::array<std::string_view, 6>& texts);

// The whole file for a document that FindQuizDataProblems passes, handed
// to `sink` in pieces of whole records (so a large set is never held twice).
void BuildQuizData(const Document& document, QuizDataType type,
                   const std::function<void(std::string_view)>& sink);
std::string BuildQuizData(const Document& document, QuizDataType type);

// Shows the first problem that stops the generator, as F5 shows it; false
// (and nothing shown) when there is none.
bool ShowQuizDataRefusal(const Document& document, Host& host);

enum class GenerateResult {
  kWritten,
  kRefused,    // a problem was shown; nothing written
  kCancelled,  // the half-width warning was cancelled; nothing written
  kCreateFailed,  // shown as "ファイルが作れません"; an old file is untouched
  kWriteFailed,  // shown with a message of its own; an old file is untouched
};

// GenerateQuizData: writes the file at the document's quiz data path.
// With `check_chr` set, data of the extended type is made only after
// the author accepts the warning. Changes neither the lists, nor the genre
// names, nor the modified flag; refreshes the status line after a write.
GenerateResult GenerateQuizData(Document& document, bool check_chr, Host& host);

}  // namespace vexlorm

#endif  // VEXLORM_QUIZ_DATA_QUIZ_DATA_WRITER_H_
