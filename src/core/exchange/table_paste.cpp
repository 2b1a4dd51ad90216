/*
 * Turns clipboard text into questions of the current genre in three stages: conversion to code
 * page 932, reading and checking as a table, then one insertion at the caret. A failure in either
 * of the first two shows its line and returns before the document is touched.
 */
#include "exchange/table_paste.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "exchange/table_reader.h"
#include "platform/cp932_convert.h"
#include "platform/host.h"

namespace vexlorm {

int PasteQuestionRows(Document& document, Host& host, const std::string& utf8,
                      bool csv) {
  std::string_view rows = utf8;
  if (rows.starts_with("\xEF\xBB\xBF")) rows.remove_prefix(3);
  ConversionError conversion;
  std::optional<std::string> text = Utf8ToCp932(rows, &conversion);
  if (!text) {
    const std::size_t begin = rows.rfind('\n', conversion.offset);
    const std::size_t start = begin == std::string_view::npos ? 0 : begin + 1;
    const std::size_t end = rows.find('\n', conversion.offset);
    const int line = 1 + static_cast<int>(std::count(
                             rows.begin(), rows.begin() + start, '\n'));
    std::string shown(rows.substr(start, end == std::string_view::npos
                                             ? std::string_view::npos
                                             : end - start));
    if (!shown.empty() && shown.back() == '\r') shown.pop_back();
    ShowLineError(host, "シフトJISに変換できない文字があります", line, shown);
    return 0;
  }
  // A genre cell must still name a genre or its row is refused, but the genre found is not used
  // below.
  QuestionTable table =
      ReadQuestionTable(*text, csv ? TableFormat::kCsv : TableFormat::kTsv,
                        FormulaGuard::kOff, &document.GenreNames());
  if (table.error) {
    ShowLineError(host, TableErrorText(*table.error), table.error->line,
                  Cp932ToDisplay(table.error->text));
    return 0;
  }
  // Blank lines or a lone header give no rows: nothing is shown or marked modified.
  if (table.rows.empty()) return 0;
  std::vector<std::string> items;
  items.reserve(table.rows.size());
  for (TableRow& row : table.rows) items.push_back(std::move(row.item));
  const int count = static_cast<int>(items.size());
  ListBox& list = document.CurrentList();
  const int caret = std::max(list.Caret(), 0);
  // With the caret on 1 and two rows pasted, it ends on 3, the entry it stood on before.
  if (list.InsertStrings(caret, std::move(items)) >= 0)
    list.SetCaret(caret + count);
  document.SetModified(true);
  return count;
}

}  // namespace vexlorm
