/*
 * Appends a set to the caller's string as GIFT while ForEachQuestionInUtf8 hands over one question
 * at a time. The lambda remembers the last genre written between calls, so a category line appears
 * only where the genre changes. A conversion problem ends the walk and is returned, with the text
 * appended so far left in place.
 */
#include "exchange/gift_writer.h"

#include <charconv>

#include "document/document.h"

namespace vexlorm {

namespace {

// The characters that take a backslash.
constexpr AsciiSet kEscaped("~=#{}:\\");

// Appends `text`, which holds `ascii`, with the special characters
// escaped.
void AppendGiftText(std::string_view text, const AsciiSet& ascii,
                    std::string* out) {
  // The flags gathered for the text tell whether anything needs escaping, so a plain text is
  // appended whole.
  if (!ascii.HasAnyOf(kEscaped)) {
    *out += text;
    return;
  }
  for (char c : text) {
    if (kEscaped.Has(c)) out->push_back('\\');
    out->push_back(c);
  }
}

}  // namespace

std::optional<ExportProblem> WriteGift(const Document& document,
                                       std::string* out) {
  // The name, the marks and the escapes of a usual question.
  ReserveForExport(document, 64, out);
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
        // "::G<genre>-<question>:: ", put together first.
        char name[32] = {':', ':', 'G', static_cast<char>('1' + genre), '-'};
        // The digits follow the five characters before them; ten at most, they leave room for the
        // closing marks. Genre 1, question 0 gives "::G2-1:: ".
        char* end = std::to_chars(name + 5, name + 20, question + 1).ptr;
        *end++ = ':';
        *end++ = ':';
        *end++ = ' ';
        out->append(name, end);
        AppendGiftText(texts[0], texts.ascii[0], out);
        *out += " {=";
        AppendGiftText(texts[1], texts.ascii[1], out);
        for (int f = 2; f < kFieldCount; ++f) {
          *out += " ~";
          AppendGiftText(texts[f], texts.ascii[f], out);
        }
        *out += "}\n\n";
        return std::nullopt;
      });
}

}  // namespace vexlorm
