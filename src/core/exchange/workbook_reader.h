// The reader of an Excel workbook (.xlsx: Office Open XML, a ZIP archive of
// XML parts). It takes one sheet's cells as text: shared strings (their
// rich text runs joined, phonetic guides left out), inline strings, formula
// results, and numbers as they were written ("1", "0.5"); TRUE and FALSE
// for booleans. Cells stay UTF-8, as the workbook holds them.
//
// The archive is read with libzip and each part streamed through expat, so
// a part is never held whole. A workbook is outside bytes: the number of
// entries and the bytes unpacked are both bounded, and reading stops the
// moment a bound is passed, whatever the archive claims its sizes are.
#ifndef VEXLORM_EXCHANGE_WORKBOOK_READER_H_
#define VEXLORM_EXCHANGE_WORKBOOK_READER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexlorm {

struct WorkbookLimits {
  std::size_t entries = 10000;                     // in the archive
  std::size_t unpacked_bytes = 256 * 1024 * 1024;  // of every part read
};

// The most bytes a workbook file may hold, read or written.
inline constexpr std::size_t kWorkbookFileLimit = 64 * 1024 * 1024;

// The widest sheet Excel makes (column XFD).
inline constexpr int kSheetColumnLimit = 16384;

// One row of a sheet that holds a cell with a value: its number (from 1)
// and those cells, (column from 0, text) in the sheet's order.
struct SheetRow {
  int line = 0;
  std::vector<std::pair<int, std::string>> cells;
};

struct WorkbookSheet {
  std::string sheet_name;  // UTF-8
  std::vector<SheetRow> rows;
  std::string error;  // UTF-8; empty when the sheet was read
};

// The sheet named `sheet_name` (exactly, else without ASCII case), or the
// first sheet when `sheet_name` is empty.
WorkbookSheet ReadWorkbookSheet(std::string_view bytes,
                                std::string_view sheet_name,
                                const WorkbookLimits& limits = {});

// A row's cells as fields: column 0 first, an empty field for each cell
// left empty, at least `width` fields.
std::vector<std::string> SheetRowFields(const SheetRow& row, std::size_t width);

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_WORKBOOK_READER_H_
