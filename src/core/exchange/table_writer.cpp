#include "exchange/table_writer.h"

#include <string_view>

#include "document/document.h"

namespace vexlorm {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kRecordEnd = "\r\n";

void AppendCsvField(std::string_view text, std::string* out) {
  if (text.find_first_of(",\"\t\r\n") == std::string_view::npos) {
    *out += text;
    return;
  }
  out->push_back('"');
  for (char c : text) {
    if (c == '"') out->push_back('"');
    out->push_back(c);
  }
  out->push_back('"');
}

}  // namespace

std::optional<ExportProblem> WriteQuestionTable(const Document& document,
                                                TableFormat format,
                                                std::string* out,
                                                FormulaGuard guard) {
  const char separator = format == TableFormat::kCsv ? ',' : '\t';
  *out += kByteOrderMark;
  for (std::size_t c = 0; c < kTableColumnNames.size(); ++c) {
    if (c > 0) out->push_back(separator);
    *out += kTableColumnNames[c];
  }
  *out += kRecordEnd;
  std::string cell;
  return ForEachQuestionInUtf8(
      document,
      [&](int genre, int question,
          const Utf8Texts& texts) -> std::optional<ExportProblem> {
        out->push_back(static_cast<char>('1' + genre));
        for (int f = 0; f < kFieldCount; ++f) {
          out->push_back(separator);
          if (format == TableFormat::kTsv &&
              texts[f].find('\t') != std::string::npos) {
            return ExportProblem{ExportProblem::Kind::kTabInTsv, genre,
                                 question, f};
          }
          cell.clear();
          if (guard == FormulaGuard::kOn) {
            AppendGuardedCell(texts[f], &cell);
          } else {
            cell = texts[f];
          }
          if (format == TableFormat::kCsv) {
            AppendCsvField(cell, out);
          } else {
            *out += cell;
          }
        }
        *out += kRecordEnd;
        return std::nullopt;
      });
}

}  // namespace vexlorm
