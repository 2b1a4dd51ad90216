#include "exchange/gift_writer.h"

#include <array>
#include <charconv>
#include <iterator>

#include "document/document.h"

namespace vexlorm {

void AppendGiftText(std::string_view text, std::string* out) {
  // The bytes that take a backslash, looked up rather than compared.
  static constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (unsigned char c : std::string_view("~=#{}:\\")) escaped[c] = true;
    return escaped;
  }();
  // Runs without a special character go in whole.
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kEscaped[static_cast<unsigned char>(text[i])]) {
      out->append(text.data() + start, i - start);
      out->push_back('\\');
      start = i;
    }
  }
  out->append(text.data() + start, text.size() - start);
}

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
        *out += "::G";
        out->push_back(static_cast<char>('1' + genre));
        out->push_back('-');
        char number[16];
        out->append(number,
                    std::to_chars(number, std::end(number), question + 1).ptr);
        *out += ":: ";
        AppendGiftText(texts[0], out);
        *out += " {=";
        AppendGiftText(texts[1], out);
        for (int f = 2; f < kFieldCount; ++f) {
          *out += " ~";
          AppendGiftText(texts[f], out);
        }
        *out += "}\n\n";
        return std::nullopt;
      });
}

}  // namespace vexlorm
