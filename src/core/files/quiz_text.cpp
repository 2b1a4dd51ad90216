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

// For each scrambled byte: does it unscramble to a lead byte?
constexpr std::array<bool, 256> MakeScrambledLeadTable() {
  std::array<bool, 256> table{};
  for (int b = 0; b < 256; ++b)
    table[b] = IsLeadByte(static_cast<unsigned char>(b ^ kScrambleMask));
  return table;
}
constexpr std::array<bool, 256> kScrambledLead = MakeScrambledLeadTable();

}  // namespace

bool AppendUnscrambledText(std::string_view field, std::string& out) {
  // Find the text's end first, then unscramble it in one go.
  std::size_t end = 0;
  bool whole = true;
  while (end < field.size() && field[end] != ' ') {
    const bool lead = kScrambledLead[static_cast<unsigned char>(field[end])];
    if (lead && end + 1 == field.size()) {
      // Half a character: its second byte would lie past the field.
      whole = false;
      break;
    }
    end += lead ? 2 : 1;
  }
  const std::size_t start = out.size();
  out.append(field.substr(0, end));
  ScrambleText(out.data() + start, end);
  return whole;
}

std::optional<std::string> UnscrambleText(std::string_view field) {
  std::string text;
  if (!AppendUnscrambledText(field, text)) return std::nullopt;
  return text;
}

}  // namespace vexlorm
