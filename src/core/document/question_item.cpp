#include "document/question_item.h"

#include <cstdint>
#include <cstring>

namespace vexlorm {

ItemFields SplitItem(std::string_view item) {
  ItemFields fields;
  const char* text = item.data();
  const char* const end = text + item.size();
  while (true) {
    if (fields.count == kFieldCount - 1)
      fields.from_sixth = std::string_view(text, end - text);
    const char* const lf = text == end
                               ? nullptr
                               : static_cast<const char*>(std::memchr(
                                     text, kFieldSeparator, end - text));
    const char* const stop = lf ? lf : end;
    if (fields.count < kFieldCount)
      fields.texts[fields.count] = std::string_view(text, stop - text);
    ++fields.count;
    if (!lf) return fields;
    text = lf + 1;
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

namespace {}  // namespace

bool HasLineBreakingByte(std::string_view text) {
  return FindLineBreakingByte(text) != text.size();
}

void AppendItemText(std::string& item, std::string_view text) {
  item += kFieldSeparator;
  item += text;
}

}  // namespace vexlorm
