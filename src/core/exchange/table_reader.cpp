#include "exchange/table_reader.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "document/question_item.h"
#include "platform/cp932.h"
#include "platform/cp932_convert.h"

namespace vexlorm {

namespace {

// The most of a record an error message shows.
constexpr std::size_t kShownRecordLimit = 256;

struct Record {
  // The first fields, at most as many as the scanner was asked to keep: a
  // line of a million commas holds no million strings.
  std::vector<std::string> fields;
  std::size_t field_count = 0;  // every field, kept or not
  bool rest_empty = true;       // whether every field not kept is empty
  int line = 0;
  std::string_view raw;  // from the record's first byte to its end
  const char* error = nullptr;
};

// Splits the text into records, one at a time. The text holds no CR.
class RecordScanner {
 public:
  RecordScanner(std::string_view text, TableFormat format)
      : text_(text),
        separator_(format == TableFormat::kCsv ? ',' : '\t'),
        quoting_(format == TableFormat::kCsv) {}

  // False at the end of the text. Keeps the first `keep` fields.
  bool Next(Record* record, std::size_t keep) {
    if (pos_ >= text_.size()) return false;
    record->fields.clear();
    record->field_count = 0;
    record->rest_empty = true;
    record->error = nullptr;
    record->line = line_;
    const std::size_t start = pos_;
    std::string field;
    for (;;) {
      field.clear();
      if (quoting_ && pos_ < text_.size() && text_[pos_] == '"') {
        if (!ReadQuoted(&field)) {
          record->error = kTableUnclosedQuoteError;
          record->raw = text_.substr(start);
          pos_ = text_.size();
          return true;
        }
        if (pos_ < text_.size() && text_[pos_] != separator_ &&
            text_[pos_] != '\n') {
          record->error = kTableAfterQuoteError;
          const std::size_t lf = text_.find('\n', pos_);
          pos_ = lf == std::string_view::npos ? text_.size() : lf;
          record->raw = text_.substr(start, pos_ - start);
          return true;
        }
      } else {
        const char stops[] = {separator_, '\n', '\0'};
        std::size_t end = text_.find_first_of(std::string_view(stops, 2), pos_);
        if (end == std::string_view::npos) end = text_.size();
        field.assign(text_.substr(pos_, end - pos_));
        pos_ = end;
      }
      if (record->field_count++ < keep) {
        record->fields.push_back(field);
      } else if (!field.empty()) {
        record->rest_empty = false;
      }
      if (pos_ < text_.size() && text_[pos_] == separator_) {
        ++pos_;
        continue;
      }
      break;
    }
    record->raw = text_.substr(start, pos_ - start);
    if (pos_ < text_.size()) {  // the LF
      ++pos_;
      ++line_;
    }
    return true;
  }

 private:
  // From the opening quote to just past the closing one; false when the
  // text ends first.
  bool ReadQuoted(std::string* field) {
    ++pos_;
    for (;;) {
      const std::size_t quote = text_.find('"', pos_);
      const std::size_t end =
          quote == std::string_view::npos ? text_.size() : quote;
      const std::string_view piece = text_.substr(pos_, end - pos_);
      line_ += static_cast<int>(std::count(piece.begin(), piece.end(), '\n'));
      *field += piece;
      if (quote == std::string_view::npos) return false;
      pos_ = quote + 1;
      if (pos_ < text_.size() && text_[pos_] == '"') {
        field->push_back('"');
        ++pos_;
        continue;
      }
      return true;
    }
  }

  std::string_view text_;
  char separator_;
  bool quoting_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

bool IsBlank(const Record& record) {
  return record.rest_empty &&
         std::all_of(record.fields.begin(), record.fields.end(),
                     [](const std::string& f) { return f.empty(); });
}

// Whether the record has fields past the first `n` and all of them are
// empty: a separator after the last column (or a few).
bool OnlyEmptyFrom(const Record& record, std::size_t n) {
  if (record.field_count <= n || !record.rest_empty) return false;
  return std::all_of(record.fields.begin() + std::min(n, record.fields.size()),
                     record.fields.end(),
                     [](const std::string& f) { return f.empty(); });
}

// The fields of the record without the empty ones at its end: those a
// separator after the last column leaves. Only kept fields are looked at.
std::size_t CountWithoutEmptyEnd(const Record& record) {
  if (record.field_count > record.fields.size() && !record.rest_empty)
    return record.field_count;
  std::size_t count = record.fields.size();
  while (count > 0 && record.fields[count - 1].empty()) --count;
  return count;
}

// The column name a header field stands for (its index in
// kTableColumnNames), or -1.
int ColumnNameIndex(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return -1;
  field = field.substr(first, field.find_last_not_of(' ') - first + 1);
  for (std::size_t n = 0; n < kTableColumnNames.size(); ++n) {
    const std::string_view name = kTableColumnNames[n];
    if (field.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) {
      char c = field[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == name[i];
    }
    if (same) return static_cast<int>(n);
  }
  return -1;
}

// Where each column of kTableColumnNames stands in a record; -1 for a
// missing genre column.
struct Columns {
  std::array<int, 7> position{};
  std::size_t count = 0;
  int last_name = kFieldCount;  // the kTableColumnNames index of the last
};

bool IsValidCp932(std::string_view text) {
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return true;
  return Cp932ToUtf8(text).has_value();
}

bool IsGenreNumber(std::string_view field) {
  return field.size() == 1 && field[0] >= '1' && field[0] <= '0' + kGenreCount;
}

// The first failed check of a data record, or nullptr with `row` filled.
const char* CheckRecord(const Record& record, const Columns& columns,
                        FormulaGuard guard, TableRow* row) {
  if (record.field_count != columns.count) {
    return OnlyEmptyFrom(record, columns.count) ? kTableTrailingSeparatorError
                                                : kTableColumnCountError;
  }
  row->genre = -1;
  if (columns.position[0] >= 0) {
    const std::string& genre = record.fields[columns.position[0]];
    if (!IsGenreNumber(genre)) return kTableGenreError;
    row->genre = genre[0] - '1';
  }
  row->item.clear();
  for (int f = 0; f < kFieldCount; ++f) {
    std::string_view text = record.fields[columns.position[f + 1]];
    if (guard == FormulaGuard::kOn) text = WithoutFormulaGuard(text);
    if (text.find('\n') != std::string_view::npos) return kTableLineBreakError;
    if (text.find('\0') != std::string_view::npos) return kTableNulError;
    if (text.empty() || text.size() > FieldLimit(f))
      return f == 0 ? kTableQuestionLengthError : kTableChoiceLengthError;
    if (!IsValidCp932(text)) return kTableInvalidCp932Error;
    if (f > 0) row->item.push_back('\n');
    row->item += text;
  }
  return nullptr;
}

TableError ErrorAt(const Record& record, const char* message,
                   const Columns& columns) {
  std::string_view shown = record.raw.substr(0, record.raw.find('\n'));
  shown = CutAtCharBoundary(shown, kShownRecordLimit);
  TableError error{message, record.line, std::string(shown), {}};
  if (message == kTableTrailingSeparatorError)
    error.column = kTableColumnNames[columns.last_name];
  return error;
}

// The columns of a table without a header row, from its first record: six
// texts, or the genre and six texts. A separator after the last column is
// counted out, so that the record is refused for it: seven fields whose
// last is empty are six texts and a separator unless the first is a genre.
std::size_t ColumnCountWithoutHeader(const Record& record) {
  const std::size_t named = CountWithoutEmptyEnd(record);
  if (record.field_count == kFieldCount + 1 && named == kFieldCount &&
      !IsGenreNumber(record.fields[0]))
    return kFieldCount;
  if (record.field_count == kFieldCount ||
      record.field_count == kFieldCount + 1)
    return record.field_count;
  return named == kFieldCount ? kFieldCount : kFieldCount + 1;
}

// The text with every line end made an LF: CR LF, and a CR alone, as old
// spreadsheet programs end their lines.
std::string WithLfLineEnds(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      plain.push_back(text[i]);
    } else if (i + 1 == text.size() || text[i + 1] != '\n') {
      plain.push_back('\n');
    }
  }
  return plain;
}

// Takes the records of a table one by one: the header row or the first
// record decides the columns, every later record is checked against them.
class RecordReader {
 public:
  RecordReader(QuestionTable* table, FormulaGuard guard)
      : table_(*table), guard_(guard) {}

  // How many fields of a record the checks look at: one past the columns
  // tells a separator after the last one from a field too many, and a
  // header names each column once.
  std::size_t FieldsToKeep() const {
    return table_.columns_known ? columns_.count + 1
                                : kTableColumnNames.size() + 1;
  }

  // False once the table stops (table.error is then set).
  bool Take(const Record& record) {
    if (record.error) return Stop(record, record.error);
    if (IsBlank(record)) return true;
    if (!table_.columns_known) return TakeFirst(record);
    if (const char* message = CheckRecord(record, columns_, guard_, &row_))
      return Stop(record, message);
    table_.rows.push_back(std::move(row_));
    return true;
  }

 private:
  bool Stop(const Record& record, const char* message) {
    table_.error = ErrorAt(record, message, columns_);
    return false;
  }

  bool TakeFirst(const Record& record) {
    table_.columns_known = true;
    columns_.position.fill(-1);
    const std::size_t named = CountWithoutEmptyEnd(record);
    const bool header =
        named <= record.fields.size() &&
        std::all_of(
            record.fields.begin(), record.fields.begin() + named,
            [](const std::string& f) { return ColumnNameIndex(f) >= 0; });
    if (header) {
      columns_.count = named;
      for (std::size_t i = 0; i < named; ++i) {
        int& position = columns_.position[ColumnNameIndex(record.fields[i])];
        if (position >= 0) return Stop(record, kTableHeaderError);
        position = static_cast<int>(i);
      }
      if (std::any_of(columns_.position.begin() + 1, columns_.position.end(),
                      [](int p) { return p < 0; }))
        return Stop(record, kTableHeaderError);
      columns_.last_name = ColumnNameIndex(record.fields[named - 1]);
      table_.has_genre_column = columns_.position[0] >= 0;
      if (record.field_count > named)
        return Stop(record, kTableTrailingSeparatorError);
      return true;
    }
    // No header: the columns in their order, with or without the genre.
    columns_.count = ColumnCountWithoutHeader(record);
    const int first_text = columns_.count == kFieldCount ? 0 : 1;
    if (first_text == 1) columns_.position[0] = 0;
    for (int f = 0; f < kFieldCount; ++f)
      columns_.position[f + 1] = first_text + f;
    table_.has_genre_column = first_text == 1;
    return Take(record);
  }

  QuestionTable& table_;
  const FormulaGuard guard_;
  Columns columns_;
  TableRow row_;
};

}  // namespace

std::string TableErrorText(const TableError& error) {
  if (error.message == kTableTrailingSeparatorError)
    return "「" + error.column + "」列の後に余分な区切り文字があります";
  return error.message;
}

QuestionTable ReadQuestionTable(std::string_view text, TableFormat format,
                                FormulaGuard guard) {
  const std::string plain = WithLfLineEnds(text);
  QuestionTable table;
  RecordScanner scanner(plain, format);
  RecordReader reader(&table, guard);
  Record record;
  while (scanner.Next(&record, reader.FieldsToKeep()) && reader.Take(record)) {
  }
  return table;
}

QuestionTable ReadQuestionRecords(std::vector<TableRecord> records) {
  QuestionTable table;
  // A cell of a sheet is text already: nothing was guarded in it.
  RecordReader reader(&table, FormulaGuard::kOff);
  Record record;
  std::size_t width = 0;
  for (TableRecord& taken : records) {
    record.fields = std::move(taken.fields);
    record.line = taken.line;
    // A sheet leaves a row's empty cells at its end out: the row still has
    // every column of the first one.
    if (width == 0) width = record.fields.size();
    if (record.fields.size() < width) record.fields.resize(width);
    record.field_count = record.fields.size();
    std::string shown;
    for (std::size_t f = 0; f < record.fields.size(); ++f) {
      if (f > 0) shown.push_back('\t');
      shown += record.fields[f];
      if (shown.size() > kShownRecordLimit) break;
    }
    record.raw = shown;
    if (!reader.Take(record)) break;
  }
  return table;
}

}  // namespace vexlorm
