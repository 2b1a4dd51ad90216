#include "platform/line_feeds.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexlorm {

std::size_t CountLineFeeds(std::string_view bytes) {
  std::size_t count = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Each of 16 byte counters goes down by one (less 0xFF) for each LF in
  // its lane, for at most 255 steps of 16 bytes; then their sum is taken.
  const __m128i lf = _mm_set1_epi8('\n');
  while (bytes.size() - i >= 16) {
    const std::size_t steps =
        std::min<std::size_t>((bytes.size() - i) / 16, 255);
    __m128i lanes = _mm_setzero_si128();
    for (std::size_t step = 0; step < steps; ++step, i += 16) {
      const __m128i v =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(v, lf));
    }
    // Two sums of eight lanes, each in the low bits of its half.
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count +=
        static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
        static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
#endif
  for (; i < bytes.size(); ++i) count += bytes[i] == '\n' ? 1 : 0;
  return count;
}

}  // namespace vexlorm
