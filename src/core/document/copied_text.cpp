/*
 * Builds the copied text by converting each chosen entry and swapping its separators.
 */
#include "document/copied_text.h"

#include <algorithm>

#include "platform/cp932_convert.h"
#include "platform/list_box.h"

namespace vexlorm {

std::string QuestionsAsPlainText(const ListBox& list,
                                 const std::vector<int>& indices) {
  std::string text;
  for (int i : indices) {
    // The item's LF separators become the row's tabs.
    std::string row = Cp932ToDisplay(list.Text(i));
    // Must come before the LF replacement; afterwards it would turn the new column tabs into
    // spaces too.
    std::replace(row.begin(), row.end(), '\t', ' ');
    std::replace(row.begin(), row.end(), '\n', '\t');
    text += row;
    text += '\n';
  }
  return text;
}

}  // namespace vexlorm
