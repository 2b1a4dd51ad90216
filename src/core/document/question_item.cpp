#include "document/question_item.h"

namespace vexlorm {

std::vector<std::string> SplitItemFields(std::string_view item) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t lf = item.find('\n', start);
    if (lf == std::string_view::npos) {
      fields.emplace_back(item.substr(start));
      break;
    }
    fields.emplace_back(item.substr(start, lf - start));
    start = lf + 1;
  }
  return fields;
}

std::string JoinItemFields(const std::array<std::string, kFieldCount>& fields) {
  std::string out = fields[0];
  for (int i = 1; i < kFieldCount; ++i) {
    out += '\n';
    out += fields[i];
  }
  return out;
}

}  // namespace vexlorm
