#include "document/copied_text.h"

#include <algorithm>
#include <string_view>

#include "document/formula_guard.h"
#include "platform/cp932_convert.h"
#include "platform/list_box.h"

namespace vexlorm {

std::string QuestionsAsPlainText(const ListBox& list,
                                 const std::vector<int>& indices) {
  std::string text;
  for (int i : indices) {
    std::string row = Cp932ToDisplay(list.Text(i));
    std::replace(row.begin(), row.end(), '\t', ' ');
    // The item's LF separators become the row's tabs.
    std::string_view rest = row;
    for (;;) {
      const std::size_t lf = rest.find('\n');
      AppendGuardedCell(rest.substr(0, lf), &text);
      if (lf == std::string_view::npos) break;
      text += '\t';
      rest.remove_prefix(lf + 1);
    }
    text += '\n';
  }
  return text;
}

}  // namespace vexlorm
