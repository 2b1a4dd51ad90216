/*
 * Turns a count line into a number in one pass: white space, sign, then digits, ignoring whatever
 * follows.
 */
#include "source/source_count.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <limits>

namespace vexlorm {

std::int64_t ParseSourceCount(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
    ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-'))
    negative = line[i++] == '-';
  constexpr std::int64_t kCap = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
    // Capping after each digit keeps value * 10 + 9 at or below 21474836479, well inside 64 bits.
    value = std::min(kCap, value * 10 + (line[i] - '0'));
  }
  return negative ? -value : value;
}

}  // namespace vexlorm
