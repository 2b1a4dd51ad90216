// The names a table's header row may give its columns: the names this
// program writes, in any case, and the Japanese ones people write, with
// spaces around them (ASCII or full-width) aside.
#ifndef VEXLORM_EXCHANGE_TABLE_COLUMNS_H_
#define VEXLORM_EXCHANGE_TABLE_COLUMNS_H_

#include <string_view>

namespace vexlorm {

// Indices in kTableColumnNames.
inline constexpr int kGenreColumn = 0;
inline constexpr int kGenreNameColumn = 7;

// The column a header field (code page 932) names, as its index in
// kTableColumnNames, or -1 for a name no column has:
//   genre     ジャンル
//   question  問題, 問題文
//   answer    正解
//   choice2..choice5   選択肢2..選択肢5, 誤答1..誤答4 (digits ASCII or
//                      full-width)
//   genre_name         ジャンル名
int TableColumnOfName(std::string_view field);

// The field's name as the window shows it (UTF-8), by its index in
// kTableColumnNames: ジャンル, 問題文, 正解, 選択肢2..選択肢5, ジャンル名.
const char* TableFieldLabel(int field);

// The field without the spaces around it.
std::string_view TrimTableSpaces(std::string_view field);

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_TABLE_COLUMNS_H_
