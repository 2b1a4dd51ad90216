// The formats a set is exchanged in with spreadsheets and learning
// platforms: tables (CSV, TSV, Excel workbooks) both ways; GIFT, Aiken,
// Moodle XML and the web quiz (one HTML page that plays the set) out only.
#ifndef VEXLORM_EXCHANGE_EXCHANGE_FORMATS_H_
#define VEXLORM_EXCHANGE_EXCHANGE_FORMATS_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vexlorm {

enum class TableFormat { kCsv, kTsv, kXlsx };
enum class ExportFormat { kCsv, kTsv, kXlsx, kGift, kAiken, kMoodle, kWeb };

// A table's columns, as its header row names them. The genre column holds
// the genre number 1..8; then the six texts of a question in QuestionItem
// order (the answer is choice 1); last the genre's name.
inline constexpr std::array<std::string_view, 8> kTableColumnNames = {
    "genre",   "question", "answer",  "choice2",
    "choice3", "choice4",  "choice5", "genre_name"};

// The table format a file name's extension says: ".csv", ".tsv" or ".xlsx",
// in any case; nullopt for every other name.
std::optional<TableFormat> TableFormatOfPath(std::string_view path);

// The extension an exported file gets, without the period: "csv", "tsv",
// "xlsx", "gift", "txt" (Aiken files are plain text to the platforms),
// "xml", "html".
const char* ExportExtension(ExportFormat format);

// The export format of a file name's extension, in any case; nullopt for an
// extension no format has.
std::optional<ExportFormat> ExportFormatOfPath(std::string_view path);

// `path` with its extension (after the last period of its file name)
// replaced by the format's; added when it has none. An empty path gives
// an empty proposal.
std::string ExportPathFor(std::string_view path, ExportFormat format);

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_EXCHANGE_FORMATS_H_
