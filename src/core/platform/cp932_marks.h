// Where the characters of code page 932 text begin, worked out 64 bytes at a
// time as bit masks (bit i for the chunk's byte i), for the scans that look
// at every byte of a set: a byte begins a character unless it is the second
// byte of a double-byte one, and which bytes those are depends on every lead
// byte before it, so stepping through the characters one by one is what
// these masks replace.
#ifndef VEXLORM_PLATFORM_CP932_MARKS_H_
#define VEXLORM_PLATFORM_CP932_MARKS_H_

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/cp932.h"

namespace vexlorm {

// The bits of the 64 bytes at `bytes` that are, XORed with `mask`, lead
// bytes (0x81-0x9F, 0xE0-0xFC).
inline std::uint64_t LeadBits64(const unsigned char* bytes,
                                unsigned char mask = 0) {
  std::uint64_t bits = 0;
#if defined(__SSE2__)
  // x is a lead byte exactly when x ^ 0x20 lies in 0xA1-0xDC. Moved to the
  // bottom of the signed range, that is one compare.
  const __m128i flip = _mm_set1_epi8(static_cast<char>(mask ^ 0x20));
  const __m128i to_bottom = _mm_set1_epi8(static_cast<char>(0x80 - 0xA1));
  const __m128i above =
      _mm_set1_epi8(static_cast<char>(0x80 + 0xDC - 0xA1 + 1));
  for (unsigned j = 0; j < 4; ++j) {
    const __m128i v =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * j));
    const __m128i moved = _mm_add_epi8(_mm_xor_si128(v, flip), to_bottom);
    bits |= static_cast<std::uint64_t>(static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmplt_epi8(moved, above))))
            << (16 * j);
  }
#else
  for (unsigned i = 0; i < 64; ++i)
    if (IsLeadByte(static_cast<unsigned char>(bytes[i] ^ mask)))
      bits |= std::uint64_t{1} << i;
#endif
  return bits;
}

// The bits of the 64 bytes at `bytes` that equal `byte`.
inline std::uint64_t ByteBits64(const unsigned char* bytes,
                                unsigned char byte) {
  std::uint64_t bits = 0;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(byte));
  for (unsigned j = 0; j < 4; ++j) {
    const __m128i v =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * j));
    bits |= static_cast<std::uint64_t>(static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted))))
            << (16 * j);
  }
#else
  for (unsigned i = 0; i < 64; ++i)
    if (bytes[i] == byte) bits |= std::uint64_t{1} << i;
#endif
  return bits;
}

// The second bytes of double-byte characters in a chunk whose lead bits are
// `leads`. `*carry` says whether the chunk's first byte is one (1) or begins
// a character (0), and is set for the chunk after it.
inline std::uint64_t SecondByteBits(std::uint64_t leads, std::uint64_t* carry) {
  constexpr std::uint64_t kEvenBits = 0x5555555555555555;
  leads &= ~*carry;  // a second byte leads nothing
  // Every byte right after a lead byte, and only those, may be a second
  // byte: in a run of lead bytes the characters pair the run off from its
  // start, so the second bytes are every other byte from one after the
  // start, through the byte after the run when the run is odd.
  const std::uint64_t follows = (leads << 1) | *carry;
  // Adding its start bit to a run that starts at an odd bit clears the run;
  // the runs that start at even bits stay. Shifted by one, those mark the
  // bytes whose second-byte parity is the odd bits rather than the even.
  const std::uint64_t odd_starts = leads & ~follows & ~kEvenBits;
  const std::uint64_t even_runs = odd_starts + leads;
  const std::uint64_t second = (kEvenBits ^ (even_runs << 1)) & follows;
  *carry = (leads & ~second) >> 63;
  return second;
}

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_CP932_MARKS_H_
