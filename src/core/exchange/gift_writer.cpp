/*
 * Renders a set as GIFT text in one walk of ForEachQuestionInUtf8, passing question and choice
 * texts through EscapeGiftText. A category line is written when the first question of its genre
 * arrives, so a genre without questions leaves nothing in the output.
 */
#include "exchange/gift_writer.h"

#include "document/document.h"
#include "platform/format.h"

namespace vexlorm {

std::string EscapeGiftText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Going byte by byte suits UTF-8: the bytes of a multi-byte character are all 0x80 or above and
  // match no case here. "c:d" becomes "c\:d".
  for (char c : text) {
    switch (c) {
      case '~':
      case '=':
      case '#':
      case '{':
      case '}':
      case ':':
      case '\\':
        out.push_back('\\');
        break;
      default:
        break;
    }
    out.push_back(c);
  }
  return out;
}

std::optional<ExportProblem> WriteGift(const Document& document,
                                       std::string* out) {
  // The genre of the last category line written; -1 equals no genre index, so the first question
  // always gets one before it.
  int category_written = -1;
  return ForEachQuestionInUtf8(
      document,
      [&](int genre, int question,
          const Utf8Texts& texts) -> std::optional<ExportProblem> {
        if (category_written != genre) {
          std::string name;
          if (std::optional<ExportProblem> problem =
                  GenreNameInUtf8(document, genre, &name))
            return problem;
          *out += "$CATEGORY: " + name + "\n\n";
          category_written = genre;
        }
        *out += Format("::G%d-%d:: ", genre + 1, question + 1);
        *out += EscapeGiftText(texts[0]);
        *out += " {=";
        *out += EscapeGiftText(texts[1]);
        for (int f = 2; f < kFieldCount; ++f) {
          *out += " ~";
          *out += EscapeGiftText(texts[f]);
        }
        *out += "}\n\n";
        return std::nullopt;
      });
}

}  // namespace vexlorm
