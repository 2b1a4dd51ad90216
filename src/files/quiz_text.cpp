/*
 * Helpers for the fixed-width text fields of quiz data: classifying characters by width, padding,
 * and the XOR scrambling.
 */
#include "files/quiz_text.h"

#include "files/quiz_data_format.h"
#include "platform/cp932.h"

namespace vexlorm {

// Gives 0 for double-byte characters only, 1 for a mixture, and 2 when there are none, which
// includes empty text.
int ClassifyWidth(std::string_view text) {
  bool double_byte = false;
  bool single_byte = false;
  for (std::size_t i = 0; i < text.size(); i = AnsiNext(text, i)) {
    if (IsLeadByte(text[i])) {
      double_byte = true;
    } else {
      single_byte = true;
    }
  }
  if (!double_byte) return 2;
  return single_byte ? 1 : 0;
}

bool PadWithSpaces(std::string& text, std::size_t width) {
  if (text.size() > width) return false;
  text.append(width - text.size(), ' ');
  return true;
}

void ScrambleText(char* buffer, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    buffer[i] = static_cast<char>(static_cast<unsigned char>(buffer[i]) ^ kScrambleMask);
}

std::optional<std::string> UnscrambleText(std::string_view field) {
  std::string text;
  text.reserve(field.size());
  std::size_t i = 0;
  while (i < field.size()) {
    // The end mark is a plain space, so it is looked for before the XOR. A trail byte is taken
    // without this test, since its scrambled form may equal a space.
    if (field[i] == ' ') break;
    char byte = static_cast<char>(static_cast<unsigned char>(field[i]) ^ kScrambleMask);
    text.push_back(byte);
    ++i;
    if (IsLeadByte(byte)) {
      if (i == field.size()) return std::nullopt;
      text.push_back(static_cast<char>(static_cast<unsigned char>(field[i]) ^ kScrambleMask));
      ++i;
    }
  }
  return text;
}

}  // namespace vexlorm
