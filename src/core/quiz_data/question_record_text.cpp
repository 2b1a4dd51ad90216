#include "quiz_data/question_record_text.h"

#include "document/question_item.h"
#include "platform/cp932.h"
#include "quiz_data/quiz_data_format.h"
#include "quiz_data/quiz_text.h"

namespace vexlorm {

namespace {

// The whole of every field fits the room of an item.
static_assert(kTextFieldWidths[0] + 5 * kTextFieldWidths[1] + 5 <= kItemLimit);

constexpr std::size_t kHalfCharacter = static_cast<std::size_t>(-1);

// The length of the text of the scrambled, space-padded field at `field`:
// up to the first pad space where a character begins, or the field's end.
// A second byte is stepped over without a look, since a scrambled second
// byte may be 0x20. kHalfCharacter when the field ends with the first byte
// of a double-byte character.
std::size_t TextLength(const char* field, std::size_t width) {
  std::size_t i = 0;
  while (i < width && field[i] != ' ') {
    if (!IsLeadByte(static_cast<unsigned char>(field[i] ^ kScrambleMask))) {
      ++i;
    } else if (i + 1 == width) {
      return kHalfCharacter;
    } else {
      i += 2;
    }
  }
  return i;
}

}  // namespace

std::size_t UnscrambleQuestionRecord(const char* record, char* out) {
  std::size_t size = 0;
  for (std::size_t f = 0; f < kTextFieldOffsets.size(); ++f) {
    const char* const field = record + kTextFieldOffsets[f];
    const std::size_t length = TextLength(field, kTextFieldWidths[f]);
    if (length == 0 || length == kHalfCharacter) return 0;
    if (f > 0) out[size++] = kFieldSeparator;
    CopyScrambled(field, length, out + size);
    if (HasLineBreakingByte(std::string_view(out + size, length))) return 0;
    size += length;
  }
  return size;
}

}  // namespace vexlorm
