/*
 * Cuts an entry into views at its LF bytes, and builds entries by joining texts with the same
 * byte, unchecked.
 */
#include "document/question_item.h"

namespace vexlorm {

ItemFields SplitItem(std::string_view item) {
  ItemFields fields;
  std::size_t start = 0;  // of the text being split off
  const auto take = [&](std::size_t stop) {
    // Tested before the count rises, so 5 means the sixth text starts here.
    if (fields.count == kFieldCount - 1) fields.from_sixth = item.substr(start);
    if (fields.count < kFieldCount)
      fields.texts[fields.count] = item.substr(start, stop - start);
    ++fields.count;
    start = stop + 1;
  };
  for (std::size_t lf = item.find(kFieldSeparator);
       lf != std::string_view::npos; lf = item.find(kFieldSeparator, start))
    take(lf);
  // No LF ends the last text; after "a\n" it is empty but still counted.
  take(item.size());
  return fields;
}

std::string JoinItem(std::span<const std::string> texts) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += kFieldSeparator;
    out += texts[i];
  }
  return out;
}

bool HasLineBreakingByte(std::string_view text) {
  return FindLineBreakingByte(text) != text.size();
}

void AppendItemText(std::string& item, std::string_view text) {
  // An empty `item` gets the LF too, which would leave an empty first text.
  item += kFieldSeparator;
  item += text;
}

}  // namespace vexlorm
