// Rows copied from a spreadsheet, pasted as questions: the clipboard's
// text read as a table, as an import reads one.
#ifndef VEXLORM_EXCHANGE_TABLE_PASTE_H_
#define VEXLORM_EXCHANGE_TABLE_PASTE_H_

#include <string>

namespace vexlorm {

class Document;
class Host;

// Pastes the rows (UTF-8; CSV when `csv`, else separated by tabs) into the
// current genre at the caret, in their order, and puts the caret after
// them. A first row that names the columns is a header, as in a table
// import, and a genre column is not read: the current genre takes them
// all. A spreadsheet hands over its cells as they show, so no formula
// guard is taken off. Every row is checked as an import checks it; the
// first that fails pastes nothing and is shown as an import shows it
// ("%d行:%s" with the row). Returns the number pasted, 0 after a failure.
int PasteQuestionRows(Document& document, Host& host, const std::string& utf8,
                      bool csv);

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_TABLE_PASTE_H_
