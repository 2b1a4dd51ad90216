// Spreadsheet programs take a cell that begins with "=", "+", "-" or "@"
// for a formula, and some do so after a leading tab or CR: a shared table
// could then carry "=HYPERLINK(...)" or a command into the reader's
// spreadsheet. A leading apostrophe makes them show the cell as text, so
// the tables this program writes put one before such a cell. A cell that
// itself begins with an apostrophe gets one too, so that reading can take
// exactly one away again: every text comes back as it was written.
#ifndef VEXLORM_DOCUMENT_FORMULA_GUARD_H_
#define VEXLORM_DOCUMENT_FORMULA_GUARD_H_

#include <string>
#include <string_view>

namespace vexlorm {

// kOff writes and reads cells raw, for tools that want them so.
enum class FormulaGuard { kOn, kOff };

// Whether the tables guard `cell` with a leading apostrophe: it begins
// with = + - @, a tab, a CR or an apostrophe.
bool NeedsFormulaGuard(std::string_view cell);

// `cell` with the apostrophe in front when it needs one.
void AppendGuardedCell(std::string_view cell, std::string* out);

// The cell without the one apostrophe AppendGuardedCell put in front of it;
// any other cell as it is. "'-1" is "-1", "''x" is "'x", "'x" stays.
std::string_view WithoutFormulaGuard(std::string_view cell);

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_FORMULA_GUARD_H_
