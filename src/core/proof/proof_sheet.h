// The proof sheet: the whole set as one HTML page to read and mark on
// paper. `vexlorm-cli proof` writes it; the editor prints the same texts
// laid out on pages (proof/proof_sheet_items.h). The page keeps to plain
// tags, tables, and a style sheet of element and class rules with simple
// properties. UTF-8, no scripts, black on white.
//
// Layout: the set's file name and the date at the top with the number of
// questions, then per genre a heading with its number, name and count, and
// per question a table: its number and question text, then the correct
// answer (bold, marked "○") and the four other choices. A text near its
// limit shows its byte count in the last column.
#ifndef VEXLORM_PROOF_PROOF_SHEET_H_
#define VEXLORM_PROOF_PROOF_SHEET_H_

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace vexlorm {

class Document;

// From these byte counts on, a text's count is shown.
inline constexpr std::size_t kQuestionNearLimit = 105;  // of 116
inline constexpr std::size_t kChoiceNearLimit = 26;     // of 28

// The page. `file_name` (UTF-8) and `date` ("YYYY-MM-DD") stand at the top.
std::string ProofSheetHtml(const Document& document, std::string_view file_name,
                           std::string_view date);

// The set's name for the top of the page: the source file's name without
// its directory, for display, or "無題" for an untitled document.
std::string ProofSheetFileName(const Document& document);

// The local date at `when` as "YYYY-MM-DD".
std::string LocalDateText(std::time_t when);

}  // namespace vexlorm

#endif  // VEXLORM_PROOF_PROOF_SHEET_H_
