#include "files/plain_lines.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(VEXLORM_WIDE_SCANS)
#include <immintrin.h>
#endif

namespace vexlorm {

namespace {

// The LF bytes and the CR and NUL bytes among up to 64 bytes, one bit each.
struct Marks {
  std::uint64_t lf = 0;
  std::uint64_t other = 0;
};

// Up to 16 bytes at `bytes` (`count` of them there), as bits from `shift` on.
inline void AddMarks(const char* bytes, std::size_t count, unsigned shift,
                     Marks& marks) {
#if defined(__SSE2__)
  if (count >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const auto lf = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
    const auto other = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')),
                     _mm_cmpeq_epi8(v, _mm_setzero_si128()))));
    marks.lf |= static_cast<std::uint64_t>(lf) << shift;
    marks.other |= static_cast<std::uint64_t>(other) << shift;
    return;
  }
#endif
  for (std::size_t j = 0; j < std::min<std::size_t>(count, 16); ++j) {
    const std::uint64_t bit = std::uint64_t{1} << (shift + j);
    if (bytes[j] == '\n') marks.lf |= bit;
    if (bytes[j] == '\r' || bytes[j] == '\0') marks.other |= bit;
  }
}

// The marks of the (up to 64) bytes at `bytes`, `count` of them there: in
// steps of 64, so that the loops over a block's lines turn few times.
inline Marks MarksOf(const char* bytes, std::size_t count) {
  Marks marks;
  for (unsigned off = 0; off < 64 && off < count; off += 16)
    AddMarks(bytes + off, count - off, off, marks);
  return marks;
}

// The bits of a 64-bit chunk below `count`.
inline std::uint64_t Below(std::size_t count) {
  return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// Any block's lines, chunk by chunk.
std::size_t MeasureAnyPlainLines(const char* bytes, std::size_t available,
                                 std::span<const std::size_t> max_lengths,
                                 LineKind kind) {
  const std::size_t lines = max_lengths.size();
  std::size_t line = 0;
  std::size_t line_start = 0;
  for (std::size_t chunk = 0; line < lines; chunk += 64) {
    // The line's LF can no longer come within its limit.
    if (chunk >= available || chunk > line_start + max_lengths[line]) return 0;
    const Marks marks = MarksOf(bytes + chunk, available - chunk);
    for (std::uint64_t lf = marks.lf; lf != 0; lf &= lf - 1) {
      const std::size_t at = chunk + std::countr_zero(lf);
      const std::size_t length = at - line_start;
      if (length > max_lengths[line]) return 0;
      if (kind == LineKind::kSignificant &&
          (length == 0 || bytes[line_start] == '/'))
        return 0;
      line_start = at + 1;
      if (++line == lines) break;
    }
    // A CR or NUL among the bytes of this chunk that the lines take.
    if (marks.other & Below(line == lines ? line_start - chunk : 64)) return 0;
  }
  return line_start;
}

// The usual block is short: its lines all end within the first 128 bytes.
// When none of those bytes is a CR or NUL, its LFs are taken from their
// 128-bit mask with no branch per line.
constexpr std::size_t kShortBlock = 128;

// The bits below `count` of a 128-bit mask's low and high words.
inline std::uint64_t LowBelow(std::size_t count) { return Below(count); }
inline std::uint64_t HighBelow(std::size_t count) {
  return count <= 64 ? 0 : Below(count - 64);
}

// The lines of a short block from the masks of the LFs (and, for
// LineKind::kSignificant, the slashes) in its first 128 bytes; 0 when they
// do not all end there within their limits. No step depends on where the
// lines end, so that the processor never has to guess.
template <LineKind kKind>
inline std::size_t TakeShortLines(std::uint64_t lf_low, std::uint64_t lf_high,
                                  std::uint64_t slash_low,
                                  std::uint64_t slash_high,
                                  std::span<const std::size_t> max_lengths) {
  std::uint64_t low = lf_low;
  std::uint64_t high = lf_high;
  std::size_t line_start = 0;
  bool plain = true;
  for (const std::size_t max_length : max_lengths) {
    // The next LF: 128 (and for every line after it too) when none is left.
    const std::uint64_t low_empty = low == 0;
    const std::size_t at =
        static_cast<std::size_t>(std::countr_zero(low)) +
        static_cast<std::size_t>(std::countr_zero(high)) * low_empty;
    low &= low - 1;
    high &= high - low_empty;
    plain &= at - line_start <= max_length;
    line_start = at + 1;
  }
  // The last LF lies within the 128 bytes.
  plain &= line_start <= kShortBlock;
  if constexpr (kKind == LineKind::kSignificant) {
    // A line that begins with its LF is empty, one that begins with a
    // slash a comment: the lines begin at bit 0 and after each LF.
    const std::uint64_t starts_low = (lf_low << 1) | 1;
    const std::uint64_t starts_high = (lf_high << 1) | (lf_low >> 63);
    plain &=
        (((lf_low | slash_low) & starts_low & LowBelow(line_start)) |
         ((lf_high | slash_high) & starts_high & HighBelow(line_start))) == 0;
  } else {
    (void)slash_low;
    (void)slash_high;
  }
  return plain ? line_start : 0;
}

#if defined(__SSE2__)
template <LineKind kKind>
std::size_t MeasureShortLinesBaseline(
    const char* bytes, std::span<const std::size_t> max_lengths) {
  std::uint64_t lf[2] = {0, 0};
  std::uint64_t slash[2] = {0, 0};
  __m128i breaking = _mm_setzero_si128();
  for (unsigned j = 0; j < kShortBlock / 16; ++j) {
    const __m128i v =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * j));
    const unsigned shift = 16 * (j % 4);
    lf[j / 4] |= static_cast<std::uint64_t>(static_cast<unsigned>(
                     _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')))))
                 << shift;
    if constexpr (kKind == LineKind::kSignificant)
      slash[j / 4] |=
          static_cast<std::uint64_t>(static_cast<unsigned>(
              _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('/')))))
          << shift;
    breaking = _mm_or_si128(
        breaking, _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')),
                               _mm_cmpeq_epi8(v, _mm_setzero_si128())));
  }
  if (_mm_movemask_epi8(breaking) != 0) return 0;
  return TakeShortLines<kKind>(lf[0], lf[1], slash[0], slash[1], max_lengths);
}
#endif

#if defined(VEXLORM_WIDE_SCANS)
template <LineKind kKind>
VEXLORM_WIDE_FORM std::size_t MeasureShortLinesWide(
    const char* bytes, std::span<const std::size_t> max_lengths) {
  std::uint64_t lf[2] = {0, 0};
  std::uint64_t slash[2] = {0, 0};
  __m256i breaking = _mm256_setzero_si256();
  for (unsigned j = 0; j < kShortBlock / 32; ++j) {
    const __m256i v =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32 * j));
    const unsigned shift = 32 * (j % 2);
    lf[j / 2] |=
        static_cast<std::uint64_t>(static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')))))
        << shift;
    if constexpr (kKind == LineKind::kSignificant)
      slash[j / 2] |=
          static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(
              _mm256_cmpeq_epi8(v, _mm256_set1_epi8('/')))))
          << shift;
    breaking = _mm256_or_si256(
        breaking,
        _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r')),
                        _mm256_cmpeq_epi8(v, _mm256_setzero_si256())));
  }
  if (!_mm256_testz_si256(breaking, breaking)) return 0;
  return TakeShortLines<kKind>(lf[0], lf[1], slash[0], slash[1], max_lengths);
}
#endif

// A block's lines, short ones in one scan, in each form.
#if defined(__SSE2__)
template <LineKind kKind>
std::size_t MeasureBaseline(const char* bytes, std::size_t available,
                            std::span<const std::size_t> max_lengths) {
  if (available >= kShortBlock) {
    if (const std::size_t taken =
            MeasureShortLinesBaseline<kKind>(bytes, max_lengths))
      return taken;
  }
  return MeasureAnyPlainLines(bytes, available, max_lengths, kKind);
}
#else
template <LineKind kKind>
std::size_t MeasureBaseline(const char* bytes, std::size_t available,
                            std::span<const std::size_t> max_lengths) {
  return MeasureAnyPlainLines(bytes, available, max_lengths, kKind);
}
#endif

#if defined(VEXLORM_WIDE_SCANS)
template <LineKind kKind>
VEXLORM_WIDE_FORM std::size_t MeasureWide(
    const char* bytes, std::size_t available,
    std::span<const std::size_t> max_lengths) {
  if (available >= kShortBlock) {
    if (const std::size_t taken =
            MeasureShortLinesWide<kKind>(bytes, max_lengths))
      return taken;
  }
  return MeasureAnyPlainLines(bytes, available, max_lengths, kKind);
}
#endif

template <LineKind kKind>
PlainLinesMeasure MeasureIn(ScanForm form) {
#if defined(VEXLORM_WIDE_SCANS)
  if (form == ScanForm::kWide) return &MeasureWide<kKind>;
#else
  (void)form;
#endif
  return &MeasureBaseline<kKind>;
}

}  // namespace

PlainLinesMeasure PlainLinesMeasureIn(ScanForm form, LineKind kind) {
  return kind == LineKind::kSignificant
             ? MeasureIn<LineKind::kSignificant>(form)
             : MeasureIn<LineKind::kAny>(form);
}

PlainLinesMeasure PlainLinesMeasureFor(LineKind kind) {
  static const PlainLinesMeasure any =
      PlainLinesMeasureIn(BestScanForm(), LineKind::kAny);
  static const PlainLinesMeasure significant =
      PlainLinesMeasureIn(BestScanForm(), LineKind::kSignificant);
  return kind == LineKind::kSignificant ? significant : any;
}

bool IsPlainItem(std::string_view item,
                 std::span<const std::size_t> max_lengths) {
  const std::size_t lines = max_lengths.size();
  const char* const bytes = item.data();
  const std::size_t size = item.size();
  std::size_t line = 0;
  std::size_t line_start = 0;
  for (std::size_t chunk = 0; chunk < size; chunk += 64) {
    if (chunk > line_start + max_lengths[line]) return false;
    const Marks marks = MarksOf(bytes + chunk, size - chunk);
    if (marks.other != 0) return false;
    for (std::uint64_t lf = marks.lf; lf != 0; lf &= lf - 1) {
      const std::size_t at = chunk + std::countr_zero(lf);
      if (line + 1 == lines || at - line_start > max_lengths[line])
        return false;
      line_start = at + 1;
      ++line;
    }
  }
  return line + 1 == lines && size - line_start <= max_lengths[line];
}

}  // namespace vexlorm
