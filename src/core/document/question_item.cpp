#include "document/question_item.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexlorm {

namespace {

// One bit for each LF among the (up to 16) bytes at `bytes`.
unsigned LfMask(const char* bytes, std::size_t count) {
#if defined(__SSE2__)
  if (count >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(kFieldSeparator))));
  }
#endif
  unsigned mask = 0;
  for (std::size_t j = 0; j < std::min<std::size_t>(count, 16); ++j)
    mask |= bytes[j] == kFieldSeparator ? 1u << j : 0u;
  return mask;
}

}  // namespace

ItemFields SplitItem(std::string_view item) {
  ItemFields fields;
  std::size_t start = 0;  // of the text being split off
  const auto take = [&](std::size_t stop) {
    if (fields.count == kFieldCount - 1) fields.from_sixth = item.substr(start);
    if (fields.count < kFieldCount)
      fields.texts[fields.count] = item.substr(start, stop - start);
    ++fields.count;
    start = stop + 1;
  };
  // The LFs 16 bytes at a time, each from the bit mask of its chunk.
  for (std::size_t chunk = 0; chunk < item.size(); chunk += 16) {
    for (unsigned mask = LfMask(item.data() + chunk, item.size() - chunk);
         mask != 0; mask &= mask - 1)
      take(chunk + static_cast<std::size_t>(std::countr_zero(mask)));
  }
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
  item += kFieldSeparator;
  item += text;
}

}  // namespace vexlorm
