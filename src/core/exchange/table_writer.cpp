/*
 * Writes the questions of a set as a CSV or TSV table, appending to the caller's string. The genre
 * names are converted and checked before the first record, so that the space reserved can count
 * the longest one. ForEachQuestionInUtf8 then hands each question to a callback that writes one
 * record. The ASCII set that comes with each text decides whether it is quoted or refused, without
 * a second look at the text.
 */
#include "exchange/table_writer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "document/document.h"

namespace vexlorm {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kRecordEnd = "\r\n";

// The characters that put a CSV field in quotes.
constexpr AsciiSet kQuoted(",\"\t\r\n");

// Appends `text` as a CSV field in quotes, after the formula guard's
// apostrophe when `guarded`.
void AppendQuotedCsvField(bool guarded, std::string_view text,
                          std::string* out) {
  // The text say "hi" comes out as "say ""hi""".
  out->push_back('"');
  if (guarded) out->push_back('\'');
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
  std::array<std::string, kGenreCount> names;
  std::array<AsciiSet, kGenreCount> names_ascii;
  // A name is checked even when its genre has no questions; the two -1 stand where a question and
  // a field would be named.
  for (int g = 0; g < kGenreCount; ++g) {
    if (std::optional<ExportProblem> problem =
            GenreNameInUtf8(document, g, &names[g]))
      return problem;
    names_ascii[g] = AsciiIn(names[g]);
    if (format == TableFormat::kTsv && names_ascii[g].Has('\t'))
      return ExportProblem{ExportProblem::Kind::kTabInTsv, g, -1, -1};
  }
  // The genre's number and name, the separators, the guards and the quotes.
  std::size_t longest_name = 0;
  for (const std::string& name : names)
    longest_name = std::max(longest_name, name.size());
  ReserveForExport(document, longest_name + 32, out);
  const bool csv = format == TableFormat::kCsv;
  const bool guard_on = guard == FormulaGuard::kOn;
  // The separator goes in front of each text, so the genre number must already be in the record.
  auto append = [&](std::string_view text, const AsciiSet& ascii) {
    out->push_back(separator);
    const bool guarded = guard_on && NeedsFormulaGuard(text);
    if (csv && ascii.HasAnyOf(kQuoted)) {
      AppendQuotedCsvField(guarded, text, out);
      return;
    }
    if (guarded) out->push_back('\'');
    *out += text;
  };
  return ForEachQuestionInUtf8(
      document,
      [&](int genre, int question,
          const Utf8Texts& texts) -> std::optional<ExportProblem> {
        // A single digit, genre 0 as '1': this holds for nine genres at most.
        out->push_back(static_cast<char>('1' + genre));
        for (int f = 0; f < kFieldCount; ++f) {
          // Nothing quotes a TSV field, so a tab in it would start another column.
          if (format == TableFormat::kTsv && texts.ascii[f].Has('\t')) {
            return ExportProblem{ExportProblem::Kind::kTabInTsv, genre,
                                 question, f};
          }
          append(texts[f], texts.ascii[f]);
        }
        append(names[genre], names_ascii[genre]);
        *out += kRecordEnd;
        return std::nullopt;
      });
}

}  // namespace vexlorm
