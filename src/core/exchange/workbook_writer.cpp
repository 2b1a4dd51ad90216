#include "exchange/workbook_writer.h"

#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "exchange/exchange_formats.h"
#include "exchange/workbook_reader.h"
#include "platform/byte_file.h"
#include "platform/path_display.h"

namespace vexlorm {

namespace {

// Column widths are in widths of the digit zero: a full-width character
// takes two, the rest one; a question text of 116 bytes fits in 120.
constexpr double kWidestColumn = 120;
constexpr double kNarrowestColumn = 6;

double DisplayWidth(std::string_view utf8) {
  double width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                                             : 4;
    // U+FF61..U+FF9F, the half-width katakana, are EF BD A1..EF BE 9F.
    const bool half_width_kana =
        length == 3 && lead == 0xEF && i + 1 < utf8.size() &&
        (static_cast<unsigned char>(utf8[i + 1]) == 0xBD ||
         static_cast<unsigned char>(utf8[i + 1]) == 0xBE);
    width += length == 1 || half_width_kana ? 1 : 2;
    i += length;
  }
  return width;
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
         (c >= 'A' && c <= 'F');
}

// Office reads "_xHHHH_" in a string as the character HHHH, and
// libxlsxwriter writes a text as it stands: a text that holds such a run
// gets its underscore written as "_x005F_", so that it reads back as typed.
std::string WithOfficeEscapesKept(const std::string& text) {
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' &&
        IsHex(text[i + 2]) && IsHex(text[i + 3]) && IsHex(text[i + 4]) &&
        IsHex(text[i + 5]) && text[i + 6] == '_') {
      out += "_x005F_";
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

// The temporary directory a workbook is made in, removed with all it holds.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    const char* base = getenv("TMPDIR");
    std::string pattern = base && *base ? base : "/tmp";
    pattern += "/vexlorm-xlsx.XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDirectory() {
    if (path_.empty()) return;
    std::remove(File().c_str());
    rmdir(path_.c_str());
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  std::string File() const { return path_ + "/book.xlsx"; }

 private:
  std::string path_;
};

ExportProblem WorkbookFailed() {
  return ExportProblem{ExportProblem::Kind::kWorkbookNotWritten, -1, -1, -1};
}

}  // namespace

std::optional<ExportProblem> WriteQuestionWorkbook(const Document& document,
                                                   std::string* out) {
  out->clear();
  // Every text is converted, and checked, before the workbook is begun.
  std::array<std::string, kGenreCount> names;
  for (int g = 0; g < kGenreCount; ++g) {
    if (std::optional<ExportProblem> problem =
            GenreNameInUtf8(document, g, &names[g]))
      return problem;
  }
  std::vector<std::vector<std::string>> rows;
  rows.emplace_back(kTableColumnNames.begin(), kTableColumnNames.end());
  if (std::optional<ExportProblem> problem = ForEachQuestionInUtf8(
          document,
          [&](int genre, int,
              const Utf8Texts& texts) -> std::optional<ExportProblem> {
            std::vector<std::string>& row = rows.emplace_back();
            row.push_back(std::string(1, static_cast<char>('1' + genre)));
            row.insert(row.end(), texts.begin(), texts.end());
            row.push_back(names[genre]);
            return std::nullopt;
          }))
    return problem;
  std::vector<double> widths(rows.front().size(), kNarrowestColumn);
  for (const std::vector<std::string>& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], DisplayWidth(row[c]) + 1);
  }

  ScratchDirectory scratch;
  if (!scratch.ok()) return WorkbookFailed();
  lxw_workbook_options options{};
  options.tmpdir = const_cast<char*>(scratch.path().c_str());
  lxw_workbook* workbook = workbook_new_opt(scratch.File().c_str(), &options);
  if (!workbook) return WorkbookFailed();
  // The title is the set's file name, as the window's title shows it.
  std::string title;
  if (!document.source_path.empty())
    title = PathForDisplay(document.source_path.substr(
        document.source_path.find_last_of('/') + 1));
  lxw_doc_properties properties{};
  properties.title = title.empty() ? nullptr : title.data();
  workbook_set_properties(workbook, &properties);

  lxw_format* text = workbook_add_format(workbook);
  format_set_num_format(text, "@");
  lxw_format* header = workbook_add_format(workbook);
  format_set_num_format(header, "@");
  format_set_bold(header);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, kWorkbookSheetName);
  bool written = sheet != nullptr;
  for (std::size_t c = 0; written && c < widths.size(); ++c) {
    written = worksheet_set_column(
                  sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                  std::min(widths[c], kWidestColumn), text) == LXW_NO_ERROR;
  }
  if (written) worksheet_freeze_panes(sheet, 1, 0);
  for (std::size_t r = 0; written && r < rows.size(); ++r) {
    for (std::size_t c = 0; written && c < rows[r].size(); ++c) {
      written = worksheet_write_string(
                    sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                    WithOfficeEscapesKept(rows[r][c]).c_str(),
                    r == 0 ? header : text) == LXW_NO_ERROR;
    }
  }
  // Closing writes the file, and frees the workbook whatever came before.
  const bool closed = workbook_close(workbook) == LXW_NO_ERROR;
  if (!written || !closed) return WorkbookFailed();
  if (ReadWholeFile(scratch.File(), out, kWorkbookFileLimit) != FileStatus::kOk)
    return WorkbookFailed();
  return std::nullopt;
}

}  // namespace vexlorm
