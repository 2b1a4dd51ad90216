#include "files/quiz_text.h"

#include <array>
#include <cstring>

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

void ScrambleText(char* buffer, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    buffer[i] = static_cast<char>(static_cast<unsigned char>(buffer[i]) ^
                                  kScrambleMask);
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

// Whether bytes[at] begins a character, given that bytes[from] does: the
// lead bytes right before it pair off evenly. A byte that is not a lead byte
// always ends a character, so the walk back stops at the first of them.
bool BeginsCharacter(const unsigned char* bytes, std::size_t from,
                     std::size_t at) {
  std::size_t i = at;
  while (i > from && kScrambledLead[bytes[i - 1]]) --i;
  return (at - i) % 2 == 0;
}

}  // namespace

bool AppendUnscrambledText(std::string_view field, std::string& out) {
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
    const void* hit = std::memchr(bytes + from, ' ', size - from);
    if (hit == nullptr) break;
    const auto at = static_cast<std::size_t>(
        static_cast<const unsigned char*>(hit) - bytes);
    if (BeginsCharacter(bytes, from, at)) {
      end = at;
      break;
    }
    // The second byte of a character: the next one begins after it.
    from = at + 1;
  }
  bool whole = true;
  if (end == size && !BeginsCharacter(bytes, from, size)) {
    // Half a character: its second byte would lie past the field.
    whole = false;
    end = size - 1;
  }
  const std::size_t start = out.size();
  out.resize(start + end);
  char* const to = out.data() + start;
  for (std::size_t i = 0; i < end; ++i)
    to[i] = static_cast<char>(bytes[i] ^ kScrambleMask);
  return whole;
}

std::optional<std::string> UnscrambleText(std::string_view field) {
  std::string text;
  if (!AppendUnscrambledText(field, text)) return std::nullopt;
  return text;
}

}  // namespace vexlorm
