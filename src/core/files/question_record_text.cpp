#include "files/question_record_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "document/question_item.h"
#include "files/quiz_data_format.h"
#include "files/quiz_text.h"
#include "platform/cp932.h"
#include "platform/cp932_marks.h"

namespace vexlorm {

namespace {

constexpr std::size_t kWords = kRecordSize / 64;
static_assert(kRecordSize % 64 == 0);
// A field is looked at in at most two words of bits and unscrambled 16
// bytes at a time; the whole of every field fits the room of an item.
static_assert(kTextFieldWidths[0] <= 128 && kTextFieldWidths[1] >= 16 &&
              kTextFieldWidths[0] + 5 * kTextFieldWidths[1] + 5 <= kItemLimit);

// The record's bytes as bit masks, bit i of word i / 64 for byte i.
struct RecordMarks {
  std::array<std::uint64_t, kWords> leads{};     // unscrambled, a lead byte
  std::array<std::uint64_t, kWords> spaces{};    // 0x20 as it stands: a pad
  std::array<std::uint64_t, kWords> breaking{};  // unscrambled, LF, CR or NUL
};

constexpr unsigned char kScrambledLf = '\n' ^ kScrambleMask;
constexpr unsigned char kScrambledCr = '\r' ^ kScrambleMask;
constexpr unsigned char kScrambledNul = 0 ^ kScrambleMask;

RecordMarks MarkRecord(const unsigned char* record) {
  RecordMarks marks;
  for (std::size_t i = 0; i < kRecordSize; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    const unsigned char byte = record[i];
    if (IsLeadByte(static_cast<unsigned char>(byte ^ kScrambleMask)))
      marks.leads[i / 64] |= bit;
    if (byte == ' ') marks.spaces[i / 64] |= bit;
    if (byte == kScrambledLf || byte == kScrambledCr || byte == kScrambledNul)
      marks.breaking[i / 64] |= bit;
  }
  return marks;
}

// The bits of each field's last byte.
constexpr std::array<std::uint64_t, kWords> FieldLastBits() {
  std::array<std::uint64_t, kWords> bits{};
  for (std::size_t f = 0; f < kTextFieldOffsets.size(); ++f) {
    const std::size_t last = kTextFieldOffsets[f] + kTextFieldWidths[f] - 1;
    bits[last / 64] |= std::uint64_t{1} << (last % 64);
  }
  return bits;
}
constexpr std::array<std::uint64_t, kWords> kFieldLastBits = FieldLastBits();

inline bool Bit(const std::array<std::uint64_t, kWords>& words,
                std::size_t at) {
  return (words[at / 64] >> (at % 64)) & 1;
}

// The bits of a field of `width` bytes (at most 128) at `from`, the field's
// first byte at bit 0 of `low`.
struct FieldBits {
  std::uint64_t low = 0;
  std::uint64_t high = 0;

  // The first set bit, or `width` when there is none.
  std::size_t First(std::size_t width) const {
    if (low != 0) return static_cast<std::size_t>(std::countr_zero(low));
    if (high != 0) return 64 + static_cast<std::size_t>(std::countr_zero(high));
    return width;
  }
  // Whether a bit below `count` is set.
  bool AnyBelow(std::size_t count) const {
    return (low & Below(count)) != 0 ||
           (count > 64 && (high & Below(count - 64)) != 0);
  }
  static std::uint64_t Below(std::size_t count) {
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
  }
};

// 64 bits of `words` from bit `at` on, 0 past the record.
inline std::uint64_t Window(const std::array<std::uint64_t, kWords>& words,
                            std::size_t at) {
  const std::size_t word = at / 64;
  const unsigned shift = at % 64;
  if (word >= kWords) return 0;
  std::uint64_t bits = words[word] >> shift;
  if (shift != 0 && word + 1 < kWords) bits |= words[word + 1] << (64 - shift);
  return bits;
}

inline FieldBits BitsOfField(const std::array<std::uint64_t, kWords>& words,
                             std::size_t from, std::size_t width) {
  FieldBits bits;
  bits.low = Window(words, from) & FieldBits::Below(width);
  if (width > 64)
    bits.high = Window(words, from + 64) & FieldBits::Below(width - 64);
  return bits;
}

// Writes the `count` bytes at `from` (at least 16), unscrambled, to `to`,
// 16 at a time, the last step overlapping the one before it.
inline void UnscrambleField(const char* from, std::size_t count, char* to) {
  CopyScrambled(from, count, to);
}

// The texts from the record's marks.
inline std::size_t UnscrambleMarked(const char* record,
                                    const RecordMarks& marks, char* out) {
  // Every field begins a character: a run of lead bytes is cut at each
  // field's last byte, so that the second bytes worked out over the whole
  // record are each field's own. Whether that last byte begins a double-byte
  // character is still told by the lead bytes as they are.
  std::array<std::uint64_t, kWords> lead_starts;
  std::array<std::uint64_t, kWords> ends;
  std::uint64_t carry = 0;
  for (std::size_t w = 0; w < kWords; ++w) {
    const std::uint64_t seconds =
        SecondByteBits(marks.leads[w] & ~kFieldLastBits[w], &carry);
    lead_starts[w] = marks.leads[w] & ~seconds;
    // A text ends at the first pad space where a character begins.
    ends[w] = marks.spaces[w] & ~seconds;
  }
  std::size_t size = 0;
#pragma GCC unroll 6
  for (std::size_t f = 0; f < kTextFieldOffsets.size(); ++f) {
    const std::size_t from = kTextFieldOffsets[f];
    const std::size_t width = kTextFieldWidths[f];
    const std::size_t length = BitsOfField(ends, from, width).First(width);
    // Empty, ending with half a character, or holding a byte no text may.
    if (length == 0) return 0;
    if (length == width && Bit(lead_starts, from + width - 1)) return 0;
    if (BitsOfField(marks.breaking, from, width).AnyBelow(length)) return 0;
    if (f > 0) out[size++] = kFieldSeparator;
    // The whole field: what lies past the text is written over next, and
    // the last field ends within the room of the longest item.
    UnscrambleField(record + from, width, out + size);
    size += length;
  }
  return size;
}

}  // namespace

std::size_t UnscrambleQuestionRecord(const char* record, char* out) {
  return UnscrambleMarked(
      record, MarkRecord(reinterpret_cast<const unsigned char*>(record)), out);
}

}  // namespace vexlorm
