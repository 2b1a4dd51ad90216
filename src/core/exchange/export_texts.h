// The texts of a set as the exported formats carry them: UTF-8, genre by
// genre, each genre's questions in list order. A text that does not
// convert, or that the format cannot carry, stops the export before a byte
// is written.
#ifndef VEXLORM_EXCHANGE_EXPORT_TEXTS_H_
#define VEXLORM_EXCHANGE_EXPORT_TEXTS_H_

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "document/question_item.h"
#include "exchange/utf8_texts.h"

namespace vexlorm {

class Document;

struct ExportProblem {
  enum class Kind {
    kNotSixTexts,          // the entry is not a question and five choices
    kTextNotUnicode,       // a text holds bytes with no Unicode form
    kGenreNameNotUnicode,  // the genre name does
    kTabInTsv,             // a text holds a tab, which separates TSV fields
    kControlInXml,         // a text holds a control character XML forbids
    kWorkbookNotWritten,   // the workbook could not be made (no genre)
  };
  Kind kind;
  int genre;     // 0..7
  int question;  // index in the genre's list; -1 for the genre name
  int field;     // 0 = question text, 1..5 = choices; -1 for none
};

// The message, UTF-8, naming the genre, the question (from 1) and the text.
std::string ExportProblemText(const Document& document,
                              const ExportProblem& problem);

// Calls `each` with genre index, question index and the question's six
// texts in UTF-8, for every question of the set; stops at the first text
// that does not convert or the first problem `each` returns.
std::optional<ExportProblem> ForEachQuestionInUtf8(
    const Document& document,
    const std::function<std::optional<ExportProblem>(
        int genre, int question, const Utf8Texts& texts)>& each);

// Reserves room in `out` for an export that adds about `extra` bytes to
// each question's texts, so that the output of a usual set is not moved as
// it grows. The room is not made much larger than the output: past a size
// the allocator takes fresh pages from the system for each export.
void ReserveForExport(const Document& document, std::size_t extra,
                      std::string* out);

// The set's name as the exports that carry one show it: the source file's
// name without its directory and extension, "無題" for an untitled set.
std::string ExportSetName(const Document& document);

// The genre name in UTF-8, or the problem.
std::optional<ExportProblem> GenreNameInUtf8(const Document& document,
                                             int genre, std::string* name);

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_EXPORT_TEXTS_H_
