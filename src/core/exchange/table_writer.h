// The set as a table for spreadsheets: a header row
// "genre,question,answer,choice2,choice3,choice4,choice5,genre_name", then
// one record per question, genre by genre in list order, its genre's name
// last. UTF-8 behind a byte-order
// mark, so that spreadsheet programs take it for UTF-8; every record ends
// with CR LF.
//
// CSV (RFC 4180): fields between commas; a field holding a comma, a double
// quote, a tab, CR or LF is put in double quotes, its double quotes doubled.
// TSV: fields between tabs, never quoted; a text holding a tab cannot be
// written and stops the export.
//
// With the formula guard on, a text that a spreadsheet would take for a
// formula gets a leading apostrophe first (document/formula_guard.h).
#ifndef VEXLORM_EXCHANGE_TABLE_WRITER_H_
#define VEXLORM_EXCHANGE_TABLE_WRITER_H_

#include <optional>
#include <string>

#include "document/formula_guard.h"
#include "exchange/exchange_formats.h"
#include "exchange/export_texts.h"

namespace vexlorm {

class Document;

// Appends the table to `out`; on a problem `out` holds a part of it.
std::optional<ExportProblem> WriteQuestionTable(
    const Document& document, TableFormat format, std::string* out,
    FormulaGuard guard = FormulaGuard::kOn);

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_TABLE_WRITER_H_
