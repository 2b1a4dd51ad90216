/*
 * Checks which header names lead to which column, and that trimming goes by whole code page 932
 * characters and not by bytes.
 */
#include "exchange/table_columns.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp932_convert.h"

namespace vexlorm {
namespace {

// 選択肢1 and choice1 name no column, since the first choice goes under the answer's names, and 誤答5
// fails because there are only four wrong answers. A space inside a name is not forgiven, unlike
// those around it.
TEST(TableColumnsTest, HeaderNamesPeopleWrite) {
  const struct {
    const char* utf8;
    int column;
  } cases[] = {
      {"genre", 0},        {" Genre ", 0},  {"QUESTION", 1},
      {"answer", 2},       {"choice2", 3},  {"Choice5", 6},
      {"genre_name", 7},   {"ジャンル", 0}, {"　ジャンル名　", 7},
      {"問題", 1},         {"問題文", 1},   {"正解", 2},
      {"選択肢2", 3},      {"選択肢５", 6}, {"誤答1", 3},
      {"誤答４", 6},       {"選択肢1", -1}, {"誤答5", -1},
      {"choice1", -1},     {"備考", -1},    {"", -1},
      {"ジャンル 名", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TableColumnOfName(Utf8ToCp932(c.utf8).value()), c.column)
        << c.utf8;
  }
}

TEST(TableColumnsTest, SpacesAroundAreTrimmedByCharacters) {
  EXPECT_EQ(TrimTableSpaces(Utf8ToCp932(" \t　問題　 ").value()),
            Utf8ToCp932("問題").value());
  // 0x90 0x81 is one character and '@' another: no full-width space here.
  EXPECT_EQ(TrimTableSpaces("\x90\x81@"), "\x90\x81@");
  // A field of nothing but spaces gives an empty view.
  EXPECT_EQ(TrimTableSpaces("   "), "");
}

}  // namespace
}  // namespace vexlorm
