#include "files/quiz_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "files/quiz_data_format.h"
#include "platform/cp932.h"

namespace vexlorm {

WidthClass ClassifyWidth(std::string_view text) {
  bool double_byte = false;
  bool single_byte = false;
  // AnsiNext's step, inline: this runs over every text of a set.
  for (std::size_t i = 0; i < text.size();) {
    if (IsLeadByte(text[i])) {
      double_byte = true;
      // A lead byte at the very end moves i past the size; the loop then stops, and the text still
      // counts as having a double-byte character.
      i += 2;
    } else {
      single_byte = true;
      i += 1;
    }
  }
  if (!double_byte) return WidthClass::kNoDoubleByte;
  return single_byte ? WidthClass::kMixed : WidthClass::kDoubleByteOnly;
}

bool PadWithSpaces(std::string& text, std::size_t width) {
  if (text.size() > width) return false;
  text.append(width - text.size(), ' ');
  return true;
}

void CopyScrambled(const char* from, std::size_t count, char* to) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i mask = _mm_set1_epi8(static_cast<char>(kScrambleMask));
  for (; i + 16 <= count; i += 16) {
    const __m128i v =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                     _mm_xor_si128(v, mask));
  }
#endif
  // Takes the bytes left after the 16-byte blocks, or all of them without SSE2: a count of 40
  // leaves 8.
  for (; i < count; ++i)
    to[i] =
        static_cast<char>(static_cast<unsigned char>(from[i]) ^ kScrambleMask);
}

namespace {

// Whether a scrambled byte is, unscrambled, a lead byte.
constexpr std::array<bool, 256> MakeScrambledLeadTable() {
  std::array<bool, 256> table{};
  for (int b = 0; b < 256; ++b)
    table[b] = IsLeadByte(static_cast<unsigned char>(b ^ kScrambleMask));
  return table;
}
constexpr std::array<bool, 256> kScrambledLead = MakeScrambledLeadTable();

#if defined(__SSE2__)
// One bit for each of the 16 scrambled bytes at `bytes` that is, unscrambled,
// a lead byte (0x81-0x9F or 0xE0-0xFC).
unsigned LeadMask(const unsigned char* bytes) {
  const __m128i plain =
      _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)),
                    _mm_set1_epi8(static_cast<char>(kScrambleMask)));
  // x is in [lo, hi] when x - lo, wrapped, is at most hi - lo.
  const auto in_range = [&](unsigned char lo, unsigned char hi) {
    const __m128i offset =
        _mm_sub_epi8(plain, _mm_set1_epi8(static_cast<char>(lo)));
    return _mm_cmpeq_epi8(
        _mm_subs_epu8(offset, _mm_set1_epi8(static_cast<char>(hi - lo))),
        _mm_setzero_si128());
  };
  return static_cast<unsigned>(_mm_movemask_epi8(
      _mm_or_si128(in_range(0x81, 0x9F), in_range(0xE0, 0xFC))));
}
#endif

// Whether bytes[at] begins a character, given that bytes[from] does, in a
// field of `size` bytes: the lead bytes right before it pair off evenly. A
// byte that is not a lead byte always ends a character, so the walk back
// stops at the first of them; it goes 16 bytes at a time.
bool BeginsCharacter(const unsigned char* bytes, std::size_t size,
                     std::size_t from, std::size_t at) {
  std::size_t i = at;
#if defined(__SSE2__)
  while (i - from >= 16) {
    const unsigned others = ~LeadMask(bytes + i - 16) & 0xFFFF;
    if (others != 0) {
      // Just after the last byte that is not a lead byte.
      i = i - 16 + static_cast<std::size_t>(std::bit_width(others));
      return (at - i) % 2 == 0;
    }
    i -= 16;
  }
  if (i > from && size >= 16) {
    // Fewer than 16 bytes left: one look at 16 bytes of the field that hold
    // them, the bits outside [from, i) masked off.
    const std::size_t base = std::min(from, size - 16);
    const unsigned inside =
        ((1u << (i - base)) - 1) & ~((1u << (from - base)) - 1);
    const unsigned others = ~LeadMask(bytes + base) & inside;
    i = others != 0 ? base + static_cast<std::size_t>(std::bit_width(others))
                    : from;
    return (at - i) % 2 == 0;
  }
#endif
  while (i > from && kScrambledLead[bytes[i - 1]]) --i;
  return (at - i) % 2 == 0;
}

// The offset of the first 0x20 in bytes[from, size), or size.
std::size_t FindSpace(const unsigned char* bytes, std::size_t from,
                      std::size_t size) {
  std::size_t i = from;
#if defined(__SSE2__)
  if (size - from >= 16) {
    const __m128i space = _mm_set1_epi8(' ');
    const auto spaces = [&](std::size_t at) {
      const __m128i v =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
      return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, space)));
    };
    for (; i + 16 <= size; i += 16) {
      if (const unsigned mask = spaces(i); mask != 0)
        return i + static_cast<std::size_t>(std::countr_zero(mask));
    }
    if (i == size) return size;
    // The last 16 bytes, overlapping those already looked at.
    const std::size_t last = size - 16;
    const unsigned mask = spaces(last) >> (i - last);
    return mask != 0 ? i + static_cast<std::size_t>(std::countr_zero(mask))
                     : size;
  }
#endif
  for (; i < size; ++i) {
    if (bytes[i] == ' ') return i;
  }
  return size;
}

}  // namespace

std::size_t UnscrambleTextInto(std::string_view field, char* out, bool* whole) {
  // Find the text's end first, then unscramble it in one go. The end is the
  // first scrambled space where a character begins: each space found is
  // checked by the lead bytes before it, so no byte is stepped over one by
  // one.
  const auto* const bytes =
      reinterpret_cast<const unsigned char*>(field.data());
  const std::size_t size = field.size();
  std::size_t from = 0;  // a place where a character begins
  std::size_t end = size;
  while (from < size) {
    const std::size_t at = FindSpace(bytes, from, size);
    if (at == size) break;
    if (BeginsCharacter(bytes, size, from, at)) {
      end = at;
      break;
    }
    // The second byte of a character: the next one begins after it.
    from = at + 1;
  }
  *whole = true;
  if (end == size && !BeginsCharacter(bytes, size, from, size)) {
    // Half a character: its second byte would lie past the field.
    *whole = false;
    end = size - 1;
  }
  for (std::size_t i = 0; i < end; ++i)
    out[i] = static_cast<char>(bytes[i] ^ kScrambleMask);
  return end;
}

std::optional<std::string> UnscrambleText(std::string_view field) {
  std::string text(field.size(), '\0');
  bool whole;
  text.resize(UnscrambleTextInto(field, text.data(), &whole));
  if (!whole) return std::nullopt;
  return text;
}

}  // namespace vexlorm
