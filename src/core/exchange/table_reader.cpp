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
  std::vector<std::string> fields;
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

  // False at the end of the text.
  bool Next(Record* record) {
    if (pos_ >= text_.size()) return false;
    record->fields.clear();
    record->error = nullptr;
    record->line = line_;
    const std::size_t start = pos_;
    for (;;) {
      std::string field;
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
      record->fields.push_back(std::move(field));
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
  return std::all_of(record.fields.begin(), record.fields.end(),
                     [](const std::string& f) { return f.empty(); });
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
};

bool IsValidCp932(std::string_view text) {
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return true;
  return Cp932ToUtf8(text).has_value();
}

// The first failed check of a data record, or nullptr with `row` filled.
const char* CheckRecord(const Record& record, const Columns& columns,
                        FormulaGuard guard, TableRow* row) {
  if (record.fields.size() != columns.count) return kTableColumnCountError;
  row->genre = -1;
  if (columns.position[0] >= 0) {
    const std::string& genre = record.fields[columns.position[0]];
    if (genre.size() != 1 || genre[0] < '1' || genre[0] > '0' + kGenreCount)
      return kTableGenreError;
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

TableError ErrorAt(const Record& record, const char* message) {
  std::string_view shown = record.raw.substr(0, record.raw.find('\n'));
  shown = CutAtCharBoundary(shown, kShownRecordLimit);
  return TableError{message, record.line, std::string(shown)};
}

// Takes the records of a table one by one: the header row or the first
// record decides the columns, every later record is checked against them.
class RecordReader {
 public:
  RecordReader(QuestionTable* table, FormulaGuard guard)
      : table_(*table), guard_(guard) {}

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
    table_.error = ErrorAt(record, message);
    return false;
  }

  bool TakeFirst(const Record& record) {
    table_.columns_known = true;
    columns_.position.fill(-1);
    const bool header = std::all_of(
        record.fields.begin(), record.fields.end(),
        [](const std::string& f) { return ColumnNameIndex(f) >= 0; });
    if (header) {
      columns_.count = record.fields.size();
      for (std::size_t i = 0; i < record.fields.size(); ++i) {
        int& position = columns_.position[ColumnNameIndex(record.fields[i])];
        if (position >= 0) return Stop(record, kTableHeaderError);
        position = static_cast<int>(i);
      }
      if (std::any_of(columns_.position.begin() + 1, columns_.position.end(),
                      [](int p) { return p < 0; }))
        return Stop(record, kTableHeaderError);
      table_.has_genre_column = columns_.position[0] >= 0;
      return true;
    }
    // No header: the columns in their order, with or without the genre.
    columns_.count =
        record.fields.size() == kFieldCount ? kFieldCount : kFieldCount + 1;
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

QuestionTable ReadQuestionTable(std::string_view text, TableFormat format,
                                FormulaGuard guard) {
  std::string plain;
  plain.reserve(text.size());
  for (char c : text) {
    if (c != '\r') plain.push_back(c);
  }
  QuestionTable table;
  RecordScanner scanner(plain, format);
  RecordReader reader(&table, guard);
  Record record;
  while (scanner.Next(&record) && reader.Take(record)) {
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
