#include "document/question_item.h"

namespace vexlorm {

ItemFields SplitItem(std::string_view item) {
  ItemFields fields;
  std::size_t start = 0;
  while (true) {
    if (fields.count == kFieldCount - 1) fields.from_sixth = item.substr(start);
    const std::size_t lf = item.find(kFieldSeparator, start);
    const std::size_t end = lf == std::string_view::npos ? item.size() : lf;
    if (fields.count < kFieldCount)
      fields.texts[fields.count] = item.substr(start, end - start);
    ++fields.count;
    if (lf == std::string_view::npos) return fields;
    start = lf + 1;
  }
}

std::string JoinItem(std::span<const std::string> texts) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += kFieldSeparator;
    out += texts[i];
  }
  return out;
}

void AppendItemText(std::string& item, std::string_view text) {
  item += kFieldSeparator;
  item += text;
}

}  // namespace vexlorm
