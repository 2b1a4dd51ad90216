// Export of the whole set to a spreadsheet table or a learning platform's
// text format: the bytes of each format, and the editor's entry point that
// writes them.
#ifndef VEXLORM_EXCHANGE_QUESTION_EXPORT_H_
#define VEXLORM_EXCHANGE_QUESTION_EXPORT_H_

#include <optional>
#include <string>

#include "document/formula_guard.h"
#include "exchange/exchange_formats.h"
#include "exchange/export_texts.h"
#include "platform/host.h"

namespace vexlorm {

class Document;

// The whole file in `format` into `*out` (replaced); nullopt when every
// text could be written, else the first problem (ExportProblemText says it)
// and `*out` is to be dropped. `guard` is for the tables; the other
// formats are read by no spreadsheet.
std::optional<ExportProblem> RenderExport(
    const Document& document, ExportFormat format, std::string* out,
    FormulaGuard guard = FormulaGuard::kOn);

// Writes the set to `path` in `format` through the safe-save writer, under
// the busy convention ("%sを書き出しています..."). 0 on success; 1 after the
// failure was shown, with a file that was there left as it was: a text the
// format cannot carry (the problem's text with the path), a target that
// cannot be opened or written. The document is not changed.
int ExportQuestions(const Document& document, Host& host,
                    const std::string& path, ExportFormat format,
                    FormulaGuard guard = FormulaGuard::kOn);

// The export's save dialog: titled "エクスポート", one filter per format
// ("CSV(*.csv)", "TSV(*.tsv)", "Excel(*.xlsx)", "GIFT(*.gift)",
// "Aiken(*.txt)", "Moodle XML(*.xml)", "Webクイズ(*.html)", in ExportFormat
// order), proposing the source file's name with the extension of `format`.
FileDialogRequest ExportFileDialog(const Document& document,
                                   ExportFormat format);

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_QUESTION_EXPORT_H_
