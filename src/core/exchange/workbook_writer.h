// The set as an Excel workbook (.xlsx), written with libxlsxwriter: one
// sheet "問題" holding the table's header row and one row per question,
// genre by genre in list order, as the CSV export has them. Every cell is
// a text cell, the genre number too, so that "001" or "3/4" is never taken
// for a number or a date. The header row is frozen, each column is as wide
// as its longest text, and the set's file name is the document's title.
#ifndef VEXLORM_EXCHANGE_WORKBOOK_WRITER_H_
#define VEXLORM_EXCHANGE_WORKBOOK_WRITER_H_

#include <optional>
#include <string>

#include "exchange/export_texts.h"

namespace vexlorm {

class Document;

inline constexpr char kWorkbookSheetName[] = "問題";

// The workbook's bytes into `*out` (replaced). libxlsxwriter writes only to
// a file, so the workbook is made in a private temporary directory and
// read back; nothing is left there either way.
std::optional<ExportProblem> WriteQuestionWorkbook(const Document& document,
                                                   std::string* out);

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_WORKBOOK_WRITER_H_
