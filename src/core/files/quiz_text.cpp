#include "files/quiz_text.h"

#include <array>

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

// For each scrambled byte met where a character begins: the length of the
// character it starts (2 for a lead byte), or 0 for a scrambled space, which
// ends the text.
constexpr std::array<unsigned char, 256> MakeScrambledStepTable() {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const auto plain = static_cast<unsigned char>(b ^ kScrambleMask);
    table[b] = b == ' ' ? 0 : IsLeadByte(plain) ? 2 : 1;
  }
  return table;
}
constexpr std::array<unsigned char, 256> kScrambledStep =
    MakeScrambledStepTable();

}  // namespace

bool AppendUnscrambledText(std::string_view field, std::string& out) {
  // Find the text's end first, then unscramble it in one go.
  const auto* const bytes =
      reinterpret_cast<const unsigned char*>(field.data());
  std::size_t end = 0;
  while (end < field.size()) {
    const unsigned char step = kScrambledStep[bytes[end]];
    if (step == 0) break;
    end += step;
  }
  bool whole = true;
  if (end > field.size()) {
    // Half a character: its second byte would lie past the field.
    whole = false;
    end -= 2;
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
