/*
 * Builds each question by putting a fixed prefix before each of its six texts, which
 * ForEachQuestionInUtf8 supplies, stopping at the first problem.
 */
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
        // Five prefixes of 4 bytes plus 12 for the answer line give the 32 reserved above.
        static constexpr std::string_view kBefore[kFieldCount] = {
            "", "\nA. ", "\nB. ", "\nC. ", "\nD. ", "\nE. "};
        for (int f = 0; f < kFieldCount; ++f) {
          *out += kBefore[f];
          *out += texts[f];
        }
        *out += "\nANSWER: A\n\n";
        return std::nullopt;
      });
}

}  // namespace vexlorm
