/*
 * Maps a header cell to a column index by trimming the spaces around it, then comparing it with
 * the program's own names without regard to ASCII case, and last with a table of Japanese names
 * byte for byte. That table is built in code page 932 on first use, because header fields arrive
 * in that encoding, while the labels for display stay UTF-8. Trimming returns a view into the
 * caller's bytes, so those must outlive the result.
 */
#include "exchange/table_columns.h"

#include <string>
#include <utility>
#include <vector>

#include "exchange/exchange_formats.h"
#include "platform/cp932.h"
#include "platform/cp932_convert.h"

namespace vexlorm {

namespace {

constexpr std::string_view kFullWidthSpace = "\x81\x40";

// Only `a` is folded, so `b` must already be in lower case: a capital in it would never match.
bool SameWithoutAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

// The Japanese names in code page 932, with their columns; built once from
// UTF-8 so that no byte of them is written here by hand.
const std::vector<std::pair<std::string, int>>& JapaneseNames() {
  static const std::vector<std::pair<std::string, int>> names = [] {
    std::vector<std::pair<std::string, int>> out;
    auto add = [&](const char* utf8, int column) {
      out.emplace_back(Utf8ToCp932(utf8).value_or(""), column);
    };
    add("ジャンル", kGenreColumn);
    add("ジャンル名", kGenreNameColumn);
    add("問題", 1);
    add("問題文", 1);
    add("正解", 2);
    const char* const ascii[] = {"1", "2", "3", "4", "5"};
    const char* const wide[] = {"１", "２", "３", "４", "５"};
    // With n = 2, 選択肢2 and 誤答1 both give column 3; with n = 5, 選択肢5 and 誤答4 give 6. The wrong
    // answers count one behind the choices because the first choice is the right answer.
    for (int n = 2; n <= 5; ++n) {
      for (const char* const* digits : {ascii, wide}) {
        add((std::string("選択肢") + digits[n - 1]).c_str(), n + 1);
        add((std::string("誤答") + digits[n - 2]).c_str(), n + 1);
      }
    }
    return out;
  }();
  return names;
}

}  // namespace

const char* TableFieldLabel(int field) {
  static constexpr const char* kLabels[] = {"ジャンル", "問題文",    "正解",
                                            "選択肢2",  "選択肢3",   "選択肢4",
                                            "選択肢5",  "ジャンル名"};
  return field >= 0 && field < 8 ? kLabels[field] : "";
}

std::string_view TrimTableSpaces(std::string_view field) {
  // Forward by characters, so that a trail byte 0x81 before an ASCII '@'
  // is never taken for the first byte of a full-width space.
  std::size_t begin = std::string_view::npos, end = 0;
  for (std::size_t i = 0; i < field.size();) {
    const std::size_t next = AnsiNext(field, i);
    const std::string_view c = field.substr(i, next - i);
    if (c != " " && c != "\t" && c != kFullWidthSpace) {
      if (begin == std::string_view::npos) begin = i;
      // Moves only past characters that are not spaces, so inner spaces stay: " A B " ends with
      // begin 1 and end 4, which gives "A B".
      end = next;
    }
    i = next;
  }
  if (begin == std::string_view::npos) return std::string_view();
  return field.substr(begin, end - begin);
}

int TableColumnOfName(std::string_view field) {
  field = TrimTableSpaces(field);
  for (std::size_t n = 0; n < kTableColumnNames.size(); ++n) {
    if (SameWithoutAsciiCase(field, kTableColumnNames[n]))
      return static_cast<int>(n);
  }
  for (const auto& [name, column] : JapaneseNames()) {
    if (field == name) return column;
  }
  return -1;
}

}  // namespace vexlorm
