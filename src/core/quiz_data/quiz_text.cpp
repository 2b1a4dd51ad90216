/*
 * Walks, pads and scrambles the code page 932 bytes of quiz texts, each function working on its
 * arguments alone.
 */
#include "quiz_data/quiz_text.h"

#include <algorithm>

#include "platform/cp932.h"
#include "quiz_data/quiz_data_format.h"

namespace vexlorm {

WidthClass ClassifyWidth(std::string_view text) {
  bool double_byte = false;
  bool single_byte = false;
  // AnsiNext's step, inline: this runs over every text of a set.
  for (std::size_t i = 0; i < text.size();) {
    if (IsLeadByte(text[i])) {
      double_byte = true;
      // A lead byte at the very end moves i one past the size, which the < test still ends.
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

// XOR with one fixed mask is its own inverse, so a second call restores the bytes.
void CopyScrambled(const char* from, std::size_t count, char* to) {
  std::size_t i = 0;
  for (; i < count; ++i)
    to[i] =
        static_cast<char>(static_cast<unsigned char>(from[i]) ^ kScrambleMask);
}

}  // namespace vexlorm
