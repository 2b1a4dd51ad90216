#include "exchange/table_reader.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "document/question_item.h"
#include "exchange/table_columns.h"
#include "platform/cp932.h"
#include "platform/cp932_convert.h"

namespace vexlorm {

namespace {

// The most of a record an error message shows.
constexpr std::size_t kShownRecordLimit = 256;
// The fields of a first record looked at for column names: a header's
// columns stand among at most this many.
constexpr std::size_t kHeaderFieldsKept = 64;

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
  // Keeps a view, not a copy: the text has to outlive the scanner.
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
      // Line ends inside quotes belong to the field but still count, or the records after it would
      // be reported on too low a line.
      line_ += static_cast<int>(std::count(piece.begin(), piece.end(), '\n'));
      *field += piece;
      if (quote == std::string_view::npos) return false;
      pos_ = quote + 1;
      // Two quotes in a row stand for one and the field goes on: "a ""b""" reads as a "b".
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

// Where each column of kTableColumnNames stands in a record; -1 for a
// missing genre or genre name column.
struct Columns {
  std::array<int, kTableColumnNames.size()> position{};
  std::size_t count = 0;
  // The last column's name, as the header gives it (code page 932), for
  // the message of a separator after it.
  std::string last_name = std::string(kTableColumnNames[kFieldCount]);
  int last_position = kFieldCount;  // the highest position of a column read
};

// What a record's genre cell and genre name cell are checked against: the
// set's names and those the table gave so far.
struct GenreNaming {
  const std::array<std::string, kGenreCount>* set_names = nullptr;
  std::array<std::string, kGenreCount>* table_names = nullptr;
};

// The genre a genre cell names: its number 1..8, else a genre the set
// names so, else one an earlier record of the table named so; -1 for none.
int GenreOfCell(std::string_view cell, const GenreNaming& naming) {
  cell = TrimTableSpaces(cell);
  if (cell.size() == 1 && cell[0] >= '1' && cell[0] <= '0' + kGenreCount)
    return cell[0] - '1';
  if (cell.empty()) return -1;
  const std::array<std::string, kGenreCount>* const lists[] = {
      naming.set_names, naming.table_names};
  for (const std::array<std::string, kGenreCount>* names : lists) {
    if (!names) continue;
    for (int g = 0; g < kGenreCount; ++g) {
      if ((*names)[g] == cell) return g;
    }
  }
  return -1;
}

// Pure ASCII needs no conversion; other text is valid when it converts to UTF-8.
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
                        FormulaGuard guard, const GenreNaming& naming,
                        std::size_t field_count, bool breaks_as_spaces,
                        bool* spaced, TableRow* row) {
  if (field_count != columns.count) {
    return OnlyEmptyFrom(record, columns.count) ? kTableTrailingSeparatorError
                                                : kTableColumnCountError;
  }
  row->genre = -1;
  std::string_view genre_name;
  if (columns.position[kGenreNameColumn] >= 0) {
    genre_name = record.fields[columns.position[kGenreNameColumn]];
    if (guard == FormulaGuard::kOn)
      genre_name = WithoutFormulaGuard(genre_name);
    if (genre_name.find('\n') != std::string_view::npos)
      return kTableLineBreakError;
    if (genre_name.find('\0') != std::string_view::npos) return kTableNulError;
    if (genre_name.size() > kGenreNameLimit) return kTableGenreNameLengthError;
    if (!IsValidCp932(genre_name)) return kTableInvalidCp932Error;
  }
  if (columns.position[kGenreColumn] >= 0) {
    std::string_view genre = record.fields[columns.position[kGenreColumn]];
    if (guard == FormulaGuard::kOn) genre = WithoutFormulaGuard(genre);
    row->genre = GenreOfCell(genre, naming);
    if (row->genre < 0) return kTableGenreError;
  }
  row->item.clear();
  std::string with_spaces;
  for (int f = 0; f < kFieldCount; ++f) {
    std::string_view text = record.fields[columns.position[f + 1]];
    if (guard == FormulaGuard::kOn) text = WithoutFormulaGuard(text);
    if (text.find('\n') != std::string_view::npos) {
      if (!breaks_as_spaces) return kTableLineBreakError;
      with_spaces.assign(text);
      std::replace(with_spaces.begin(), with_spaces.end(), '\n', ' ');
      text = with_spaces;
      *spaced = true;
    }
    if (text.find('\0') != std::string_view::npos) return kTableNulError;
    if (text.empty() || text.size() > FieldLimit(f))
      return f == 0 ? kTableQuestionLengthError : kTableChoiceLengthError;
    if (!IsValidCp932(text)) return kTableInvalidCp932Error;
    if (f > 0) row->item.push_back('\n');
    row->item += text;
  }
  // The first name a genre is given in the table is the table's name for
  // it.
  if (row->genre >= 0 && !genre_name.empty() && naming.table_names &&
      (*naming.table_names)[row->genre].empty())
    (*naming.table_names)[row->genre] = genre_name;
  return nullptr;
}

TableError ErrorAt(const Record& record, const char* message,
                   const Columns& columns) {
  std::string_view shown = record.raw.substr(0, record.raw.find('\n'));
  shown = CutAtCharBoundary(shown, kShownRecordLimit);
  TableError error{message, record.line, std::string(shown), {}};
  if (message == kTableTrailingSeparatorError) error.column = columns.last_name;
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

// Takes the records of a table one by one: the header row or the first
// record decides the columns, every later record is checked against them.
class RecordReader {
 public:
  RecordReader(QuestionTable* table, FormulaGuard guard,
               const std::array<std::string, kGenreCount>* set_names,
               TableReadMode mode, const TableColumnMap* column_map)
      : table_(*table),
        guard_(guard),
        naming_{set_names, &table->genre_names},
        mode_(mode),
        column_map_(column_map) {}

  // How many fields of a record the checks look at: one past the last
  // column read tells a separator after the last one from a field too many
  // (the fields not kept are known to be empty or not), and a header may
  // name its columns among extra ones.
  std::size_t FieldsToKeep() const {
    return table_.columns_known
               ? static_cast<std::size_t>(columns_.last_position) + 2
               : kHeaderFieldsKept;
  }

  // False once the table stops (table.error is then set).
  bool Take(const Record& record) {
    if (record.error) return Refuse(record, record.error);
    if (IsBlank(record)) return true;
    if (!table_.columns_known) return TakeFirst(record);
    std::size_t field_count = record.field_count;
    if (header_field_count_ > 0) {
      if (field_count == header_field_count_ &&
          OnlyEmptyFrom(record, columns_.count)) {
        // The header's empty column at the end, on this record too.
        field_count = columns_.count;
        trailing_column_kept_ = true;
      } else if (field_count == columns_.count) {
        table_.error = header_error_;
        return false;
      }
    }
    bool spaced = false;
    if (const char* message =
            CheckRecord(record, columns_, guard_, naming_, field_count,
                        mode_ == TableReadMode::kWhole, &spaced, &row_))
      return Refuse(record, message);
    if (spaced) table_.spaced_lines.push_back(record.line);
    table_.rows.push_back(std::move(row_));
    table_.row_lines.push_back(record.line);
    return true;
  }

  // After the last record: a header whose empty column at its end no
  // record had is told.
  void Finish() {
    if (!table_.error && header_field_count_ > 0 && !trailing_column_kept_)
      table_.error = header_error_;
  }

 private:
  bool Stop(const Record& record, const char* message) {
    table_.error = ErrorAt(record, message, columns_);
    return false;
  }

  // A record that fails its checks: the end of the table, or when the
  // table is read whole one refused record more.
  bool Refuse(const Record& record, const char* message) {
    if (mode_ != TableReadMode::kWhole || !table_.columns_known)
      return Stop(record, message);
    table_.refused.push_back(ErrorAt(record, message, columns_));
    return true;
  }

  // The columns the caller chose, in a table of `count` columns; false, with
  // the table stopped, when a text has none or one past the table's.
  bool UseColumnMap(const Record& record, std::size_t count) {
    const std::size_t readable = std::min(count, kHeaderFieldsKept);
    columns_.last_position = 0;
    for (std::size_t field = 0; field < kTableColumnNames.size(); ++field) {
      const int position = (*column_map_)[field];
      const bool required = field != kGenreColumn && field != kGenreNameColumn;
      const char* message =
          position < 0 ? (required ? kTableUnmappedFieldError : nullptr)
          : static_cast<std::size_t>(position) >= readable
              ? kTableMappedColumnMissingError
              : nullptr;
      if (message) {
        table_.field_columns = *column_map_;
        table_.error = ErrorAt(record, message, columns_);
        table_.error->column =
            Utf8ToCp932(TableFieldLabel(static_cast<int>(field))).value_or("");
        return false;
      }
      columns_.position[field] = position;
      columns_.last_position = std::max(columns_.last_position, position);
    }
    return true;
  }

  // The table's columns, as the first record shows them, for the caller to
  // choose among.
  void NoteColumns(const Record& record, std::size_t count, bool header) {
    table_.column_count = static_cast<int>(count);
    if (!header) return;
    for (std::size_t i = 0; i < count; ++i)
      table_.column_names.push_back(
          i < record.fields.size()
              ? std::string(TrimTableSpaces(record.fields[i]))
              : std::string());
  }

  // The columns the fields are read from, once decided.
  void NoteFieldColumns() {
    table_.field_columns = columns_.position;
    table_.has_genre_column = columns_.position[kGenreColumn] >= 0;
  }

  bool TakeFirst(const Record& record) {
    table_.columns_known = true;
    columns_.position.fill(-1);
    // A header row: every field before the empty ones at its end that is
    // not empty names a column, or those fields name every column a
    // question needs, whatever else they hold.
    const std::size_t named = CountWithoutEmptyEnd(record);
    const std::size_t looked_at = std::min(named, record.fields.size());
    std::size_t known = 0, empty = 0;
    std::array<bool, kTableColumnNames.size()> seen{};
    for (std::size_t i = 0; i < looked_at; ++i) {
      const int column = TableColumnOfName(record.fields[i]);
      if (column >= 0) {
        ++known;
        seen[column] = true;
      } else if (TrimTableSpaces(record.fields[i]).empty()) {
        ++empty;
      }
    }
    const bool all_required =
        std::all_of(seen.begin() + 1, seen.begin() + 1 + kFieldCount,
                    [](bool n) { return n; });
    if (known > 0 && (known + empty == named || all_required)) {
      columns_.count = named;
      columns_.last_position = 0;
      NoteColumns(record, named, true);
      if (column_map_) {
        if (!UseColumnMap(record, named)) return false;
        for (std::size_t i = 0; i < looked_at; ++i) {
          if (std::find(column_map_->begin(), column_map_->end(),
                        static_cast<int>(i)) == column_map_->end())
            table_.ignored_columns.push_back(record.fields[i]);
        }
      }
      for (std::size_t i = 0; i < looked_at && !column_map_; ++i) {
        const int column = TableColumnOfName(record.fields[i]);
        if (column < 0) {
          // An extra column: not read.
          table_.ignored_columns.push_back(record.fields[i]);
          continue;
        }
        int& position = columns_.position[column];
        if (position >= 0) return Stop(record, kTableHeaderError);
        position = static_cast<int>(i);
        columns_.last_position = position;
      }
      // Columns past those kept are extra too, and unnamed here.
      for (std::size_t i = looked_at; i < named; ++i)
        table_.ignored_columns.emplace_back();
      if (!all_required && !column_map_) return Stop(record, kTableHeaderError);
      columns_.last_name =
          named <= record.fields.size()
              ? std::string(TrimTableSpaces(record.fields[named - 1]))
              : std::string();
      NoteFieldColumns();
      if (record.field_count > named) {
        // An empty column at the end of the header: ignored when every
        // record has it too, else the header's separator is told.
        header_field_count_ = record.field_count;
        header_error_ = ErrorAt(record, kTableTrailingSeparatorError, columns_);
      }
      return true;
    }
    // No header: the columns in their order, with or without the genre, or
    // as the caller chose them among every field of the first record.
    NoteColumns(record, std::min(record.field_count, kHeaderFieldsKept), false);
    if (column_map_) {
      columns_.count = record.field_count;
      if (!UseColumnMap(record, columns_.count)) return false;
    } else {
      columns_.count = ColumnCountWithoutHeader(record);
      const int first_text = columns_.count == kFieldCount ? 0 : 1;
      if (first_text == 1) columns_.position[0] = 0;
      for (int f = 0; f < kFieldCount; ++f)
        columns_.position[f + 1] = first_text + f;
      columns_.last_position = static_cast<int>(columns_.count) - 1;
    }
    NoteFieldColumns();
    return Take(record);
  }

  QuestionTable& table_;
  const FormulaGuard guard_;
  const GenreNaming naming_;
  const TableReadMode mode_;
  const TableColumnMap* const column_map_;
  Columns columns_;
  TableRow row_;
  // A header with an empty column at its end: its fields with them, and
  // what is told when the records do not have them.
  std::size_t header_field_count_ = 0;
  std::optional<TableError> header_error_;
  bool trailing_column_kept_ = false;
};

}  // namespace

void MakeLfLineEnds(std::string* text) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text->size(); ++i) {
    const char c = (*text)[i];
    if (c != '\r') {
      (*text)[kept++] = c;
    } else if (i + 1 == text->size() || (*text)[i + 1] != '\n') {
      (*text)[kept++] = '\n';
    }
  }
  text->resize(kept);
}

std::string TableErrorText(const TableError& error) {
  if (error.message == kTableTrailingSeparatorError)
    return "「" + Cp932ToDisplay(error.column) +
           "」列の後に余分な区切り文字があります";
  if (error.message == kTableUnmappedFieldError)
    return "「" + Cp932ToDisplay(error.column) + "」を読む列が選ばれていません";
  if (error.message == kTableMappedColumnMissingError)
    return "「" + Cp932ToDisplay(error.column) +
           "」に選ばれた列が表にありません";
  return error.message;
}

QuestionTable ReadQuestionTable(
    std::string_view text, TableFormat format, FormulaGuard guard,
    const std::array<std::string, kGenreCount>* set_names, TableReadMode mode,
    const TableColumnMap* column_map) {
  // A table with CR line ends is read from a copy with LF ones; one
  // without (as the import leaves it) as it is.
  std::string plain;
  if (text.find('\r') != std::string_view::npos) {
    plain.assign(text);
    MakeLfLineEnds(&plain);
    text = plain;
  }
  QuestionTable table;
  RecordScanner scanner(text, format);
  RecordReader reader(&table, guard, set_names, mode, column_map);
  Record record;
  while (scanner.Next(&record, reader.FieldsToKeep()) && reader.Take(record)) {
  }
  reader.Finish();
  return table;
}

QuestionTable ReadQuestionRecords(
    std::vector<TableRecord> records,
    const std::array<std::string, kGenreCount>* set_names, TableReadMode mode,
    const TableColumnMap* column_map) {
  QuestionTable table;
  // A cell of a sheet is text already: nothing was guarded in it.
  RecordReader reader(&table, FormulaGuard::kOff, set_names, mode, column_map);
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
  reader.Finish();
  return table;
}

}  // namespace vexlorm
