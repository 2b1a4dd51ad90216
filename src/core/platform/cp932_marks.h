// Where the characters of code page 932 text begin, worked out 64 bytes at a
// time as bit masks (bit i for the chunk's byte i), for the scans that look
// at every byte of a set: a byte begins a character unless it is the second
// byte of a double-byte one, and which bytes those are depends on every lead
// byte before it, so stepping through the characters one by one is what
// these masks replace.
#ifndef VEXLORM_PLATFORM_CP932_MARKS_H_
#define VEXLORM_PLATFORM_CP932_MARKS_H_

#include <cstdint>

#include "platform/cp932.h"

namespace vexlorm {

// The bits of the 64 bytes at `bytes` that are, XORed with `mask`, lead
// bytes (0x81-0x9F, 0xE0-0xFC).
inline std::uint64_t LeadBits64(const unsigned char* bytes,
                                unsigned char mask = 0) {
  std::uint64_t bits = 0;
  for (unsigned i = 0; i < 64; ++i)
    if (IsLeadByte(static_cast<unsigned char>(bytes[i] ^ mask)))
      bits |= std::uint64_t{1} << i;
  return bits;
}

// The bits of the 64 bytes at `bytes` that equal `byte`.
inline std::uint64_t ByteBits64(const unsigned char* bytes,
                                unsigned char byte) {
  std::uint64_t bits = 0;
  for (unsigned i = 0; i < 64; ++i)
    if (bytes[i] == byte) bits |= std::uint64_t{1} << i;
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
