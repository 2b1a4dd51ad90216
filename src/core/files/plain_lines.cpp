#include "files/plain_lines.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexlorm {

namespace {

bool IsMark(char c) { return c == '\n' || c == '\r' || c == '\0'; }

// One bit for each LF, CR or NUL among the (up to 16) bytes at `bytes`.
unsigned MarkMask(const char* bytes, std::size_t count) {
#if defined(__SSE2__)
  if (count >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')),
                                  _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))),
                     _mm_cmpeq_epi8(v, _mm_setzero_si128()));
    return static_cast<unsigned>(_mm_movemask_epi8(hit));
  }
#endif
  unsigned mask = 0;
  for (std::size_t j = 0; j < std::min<std::size_t>(count, 16); ++j)
    mask |= IsMark(bytes[j]) ? 1u << j : 0u;
  return mask;
}

}  // namespace

std::size_t MeasurePlainLines(const char* bytes, std::size_t available,
                              std::span<const std::size_t> max_lengths,
                              LineKind kind) {
  const std::size_t lines = max_lengths.size();
  std::size_t line = 0;
  std::size_t line_start = 0;
  for (std::size_t chunk = 0; line < lines; chunk += 16) {
    // The line's LF can no longer come within its limit.
    if (chunk >= available || chunk > line_start + max_lengths[line]) return 0;
    unsigned mask = MarkMask(bytes + chunk, available - chunk);
    while (mask != 0) {
      const std::size_t at = chunk + std::countr_zero(mask);
      mask &= mask - 1;
      const std::size_t length = at - line_start;
      if (bytes[at] != '\n' || length > max_lengths[line]) return 0;
      if (kind == LineKind::kSignificant &&
          (length == 0 || bytes[line_start] == '/'))
        return 0;
      line_start = at + 1;
      if (++line == lines) break;
    }
  }
  return line_start;
}

bool IsPlainItem(std::string_view item,
                 std::span<const std::size_t> max_lengths) {
  const std::size_t lines = max_lengths.size();
  const char* const bytes = item.data();
  const std::size_t size = item.size();
  std::size_t line = 0;
  std::size_t line_start = 0;
  for (std::size_t chunk = 0; chunk < size; chunk += 16) {
    if (chunk > line_start + max_lengths[line]) return false;
    for (unsigned mask = MarkMask(bytes + chunk, size - chunk); mask != 0;
         mask &= mask - 1) {
      const std::size_t at = chunk + std::countr_zero(mask);
      if (bytes[at] != '\n' || line + 1 == lines ||
          at - line_start > max_lengths[line])
        return false;
      line_start = at + 1;
      ++line;
    }
  }
  return line + 1 == lines && size - line_start <= max_lengths[line];
}

}  // namespace vexlorm
