#include "exchange/aiken_writer.h"

#include "document/document.h"

namespace vexlorm {

std::optional<ExportProblem> WriteAiken(const Document& document,
                                        std::string* out) {
  // The letters, the answer line and the line ends.
  ReserveForExport(document, 32, out);
  return ForEachQuestionInUtf8(
      document,
      [&](int, int, const Utf8Texts& texts) -> std::optional<ExportProblem> {
        *out += texts[0];
        *out += '\n';
        for (int f = 1; f < kFieldCount; ++f) {
          out->push_back(static_cast<char>('A' + f - 1));
          *out += ". ";
          *out += texts[f];
          *out += '\n';
        }
        *out += "ANSWER: A\n\n";
        return std::nullopt;
      });
}

}  // namespace vexlorm
