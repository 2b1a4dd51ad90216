#include "exchange/table_import.h"

#include <algorithm>
#include <array>
#include <vector>

#include "document/document.h"
#include "exchange/table_reader.h"
#include "exchange/workbook_reader.h"
#include "platform/byte_file.h"
#include "platform/cp932_convert.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/path_display.h"
#include "question_text/text_import.h"

namespace vexlorm {

TableImportResult ImportQuestionTable(Document& document, Host& host,
                                      std::string& import_path,
                                      const TableImportOptions& options) {
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kOpen;
  request.title = "インポート";
  request.path = import_path;
  request.filters = {{kTableFilterDescription, kTableFilterPattern}};
  // A cancel returns before import_path is assigned, so the caller keeps the path of the earlier
  // choice.
  if (!host.RunFileDialog(request)) return {TableImportStatus::kCancelled, 0};
  import_path = request.path;
  return ImportQuestionTableFile(document, host, import_path, options);
}

namespace {

// Gives the genres whose names are still the defaults the table's names
// for them. A genre the set has named otherwise keeps its name; the text
// returned tells each of those, for the count's box.
std::string TakeGenreNames(
    Document& document,
    const std::array<std::string, kGenreCount>& table_names) {
  std::array<std::string, kGenreCount> names = document.GenreNames();
  std::string kept;
  for (int g = 0; g < kGenreCount; ++g) {
    const std::string& name = table_names[g];
    if (name.empty() || name == names[g]) continue;
    if (names[g] == DefaultGenreName(g)) {
      names[g] = name;
      continue;
    }
    kept +=
        Format("\nジャンル%d: 「%s」のまま（表では「%s」）", g + 1,
               Cp932ToDisplay(names[g]).c_str(), Cp932ToDisplay(name).c_str());
  }
  if (names != document.GenreNames()) document.SetGenreNames(names);
  if (kept.empty()) return kept;
  return "\n\n表のジャンル名がこのセットと違うジャンルは、セットの名前のままで"
         "す:" +
         kept;
}

// The rows a whole reading refused, for the count's box: the first 20 with
// their messages, then how many more.
std::string RefusedRowsNote(const QuestionTable& table) {
  if (table.refused.empty()) return std::string();
  constexpr std::size_t kListed = 20;
  std::string note = Format("\n\n読み込まなかった行（%d行）:",
                            static_cast<int>(table.refused.size()));
  for (std::size_t i = 0; i < table.refused.size() && i < kListed; ++i) {
    note += Format("\n%d行: %s", table.refused[i].line,
                   TableErrorText(table.refused[i]).c_str());
  }
  if (table.refused.size() > kListed)
    note +=
        Format("\nほか%d行", static_cast<int>(table.refused.size() - kListed));
  return note;
}

// The rows whose line breaks became spaces.
std::string SpacedRowsNote(const QuestionTable& table) {
  if (table.spaced_lines.empty()) return std::string();
  std::string note = "\n\n改行を空白にした行:";
  for (std::size_t i = 0; i < table.spaced_lines.size() && i < 20; ++i)
    note += Format(" %d", table.spaced_lines[i]);
  if (table.spaced_lines.size() > 20) note += " ...";
  return note;
}

// A sheet's rows as records in code page 932; false, with the row that has
// a character code page 932 lacks, when one does not convert.
bool SheetRecords(const WorkbookSheet& sheet, std::vector<TableRecord>* records,
                  TextDecodeError* error) {
  records->reserve(sheet.rows.size());
  for (const SheetRow& row : sheet.rows) {
    TableRecord& record = records->emplace_back();
    record.line = row.line;
    record.fields = SheetRowFields(row, 0);
    for (std::string& field : record.fields) {
      std::optional<std::string> converted = Utf8ToCp932(field);
      if (!converted) {
        error->line = row.line;
        error->text.clear();
        for (const auto& [column, text] : row.cells) {
          if (!error->text.empty()) error->text.push_back('\t');
          error->text += text;
        }
        return false;
      }
      field = std::move(*converted);
    }
  }
  return true;
}

}  // namespace

TableFileRead ReadQuestionTableFile(
    const std::string& path, const TableImportOptions& options,
    const std::array<std::string, kGenreCount>& set_names, TableReadMode mode) {
  TableFileRead read;
  const TableFormat format = options.format.value_or(
      TableFormatOfPath(path).value_or(TableFormat::kCsv));
  const bool workbook = format == TableFormat::kXlsx;
  std::string text;
  const FileStatus status = ReadWholeFile(
      path, &text, workbook ? kWorkbookFileLimit : kQuestionTextSizeLimit);
  if (status != FileStatus::kOk) {
    read.problem =
        status == FileStatus::kCannotOpen || status == FileStatus::kNotRegular
            ? "ファイルが開けません"
        : status == FileStatus::kTooLarge ? "ファイルが大きすぎます"
                                          : "読み込みエラーです";
    return read;
  }
  if (workbook) {
    // A workbook's cells are Unicode text; each is converted on its own.
    WorkbookSheet sheet = ReadWorkbookSheet(text, options.sheet_name);
    text = std::string();
    if (!sheet.error.empty()) {
      read.problem = sheet.error;
      return read;
    }
    std::vector<TableRecord> records;
    TextDecodeError decode_error;
    if (!SheetRecords(sheet, &records, &decode_error)) {
      read.problem = "シフトJISに変換できない文字があります";
      read.problem_line = decode_error.line;
      read.problem_text = decode_error.text;
      return read;
    }
    sheet = WorkbookSheet();
    read.table = ReadQuestionRecords(
        std::move(records), &set_names, mode,
        options.column_map ? &*options.column_map : nullptr);
    return read;
  }
  if (!DecodeQuestionText(&text, options.encoding, &read.reading,
                          &read.decode_error)) {
    read.problem = read.decode_error.message;
    read.decoded = false;
    return read;
  }
  // The line ends in place, so that the reader keeps no copy of a large
  // table.
  MakeLfLineEnds(&text);
  read.table =
      ReadQuestionTable(text, format, options.formula_guard, &set_names, mode,
                        options.column_map ? &*options.column_map : nullptr);
  return read;
}

void ShowTableFileProblem(Host& host, const TableFileRead& read,
                          const std::string& path) {
  if (!read.decoded) {
    ShowDecodeError(host, read.decode_error, path);
  } else if (read.problem_line > 0) {
    ShowLineError(host, read.problem, read.problem_line, read.problem_text);
  } else {
    ShowFileError(host, read.problem, path);
  }
}

TableImportResult ImportQuestionTableFile(Document& document, Host& host,
                                          const std::string& path,
                                          const TableImportOptions& options) {
  const TableImportResult failed{TableImportStatus::kFailed, 0};
  host.BeginBusy(
      Format("%sを読み込んでいます...", PathForDisplay(path).c_str()));
  TableFileRead read = ReadQuestionTableFile(
      path, options, document.GenreNames(),
      options.fine_rows_only ? TableReadMode::kWhole
                             : TableReadMode::kStopAtFirst);
  if (!read.problem.empty()) {
    host.EndBusy();
    ShowTableFileProblem(host, read, path);
    return failed;
  }
  QuestionTable& table = read.table;
  const TextReading reading = read.reading;
  if (options.genre_column_required && table.columns_known &&
      !table.has_genre_column) {
    host.EndBusy();
    return {TableImportStatus::kNoGenreColumn, 0};
  }

  // Each genre's questions go in with one insertion, in table order, before
  // any message: after a failure those of the earlier records stay.
  const int current = document.current_genre();
  std::array<std::vector<std::string>, kGenreCount> by_genre;
  for (TableRow& row : table.rows) {
    by_genre[row.genre < 0 ? current : row.genre].push_back(
        std::move(row.item));
  }
  const int insert_at = std::max(document.CurrentList().Caret(), 0);
  const int current_count = static_cast<int>(by_genre[current].size());
  const int count = static_cast<int>(table.rows.size());
  for (int g = 0; g < kGenreCount; ++g) {
    if (by_genre[g].empty()) continue;
    ListBox& list = document.List(g);
    list.InsertStrings(g == current ? insert_at : list.Count() - 1,
                       std::move(by_genre[g]));
  }
  const std::string kept_names = TakeGenreNames(document, table.genre_names);
  host.EndBusy();

  if (table.error) {
    if (count > 0) document.SetModified(true);
    // The questions before the failure stay: the box says how many.
    std::string message = TableErrorText(*table.error);
    if (count > 0 && options.tell_what_stayed)
      message += Format("（この行の前までの%d問は読み込みました）", count);
    ShowLineError(host, message, table.error->line,
                  Cp932ToDisplay(table.error->text));
    return {TableImportStatus::kFailed, count};
  }
  // The entry that was under the caret, moved down past the new questions.
  document.SelectSingleItem(-1, insert_at + current_count);
  ShowImportedCount(
      host, count, reading,
      RefusedRowsNote(table) + SpacedRowsNote(table) + kept_names);
  if (count > 0) document.SetModified(true);
  return {TableImportStatus::kImported, count};
}

}  // namespace vexlorm
