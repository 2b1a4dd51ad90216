/*
 * Walks a block or an item one line per limit, looking in each for the first LF, CR or NUL no
 * further than one byte past the limit.
 */
#include "lines/plain_lines.h"

#include <algorithm>

#include "document/question_item.h"

namespace vexlorm {

std::size_t MeasurePlainLines(LineKind kind, const char* bytes,
                              std::size_t available,
                              std::span<const std::size_t> max_lengths) {
  std::size_t at = 0;
  for (const std::size_t max_length : max_lengths) {
    // The line's LF, if it comes within the limit, ends what is looked at.
    const std::string_view rest(bytes + at,
                                std::min(available - at, max_length + 1));
    const std::size_t length = FindLineBreakingByte(rest);
    // With a limit of 5, six bytes are looked at: an LF after five passes, a sixth text byte
    // leaves no room for it.
    if (length == rest.size() || rest[length] != '\n') return 0;
    if (kind == LineKind::kSignificant && (length == 0 || rest[0] == '/'))
      return 0;
    at += length + 1;
  }
  return at;
}

bool IsPlainItem(std::string_view item,
                 std::span<const std::size_t> max_lengths) {
  std::size_t at = 0;
  for (std::size_t line = 0; line < max_lengths.size(); ++line) {
    const std::string_view rest = item.substr(at, max_lengths[line] + 1);
    const std::size_t length = FindLineBreakingByte(rest);
    // Only the item's end may close the last text, so in "a\nb\nc\n" it stops at 5 of 6 bytes and
    // fails.
    if (line + 1 == max_lengths.size())
      return length <= max_lengths[line] && at + length == item.size();
    if (length == rest.size() || rest[length] != '\n') return false;
    at += length + 1;
  }
  return false;
}

}  // namespace vexlorm
