// What the window's table import shows before it imports: the table as it
// will be read, so that the author sees the questions, the encoding found
// and the rows that will be refused, and chooses what goes in.
#ifndef VEXLORM_EDITOR_TABLE_PREVIEW_REQUEST_H_
#define VEXLORM_EDITOR_TABLE_PREVIEW_REQUEST_H_

#include <functional>
#include <optional>
#include <string>

#include "exchange/table_import.h"
#include "question_text/question_text_decoding.h"

namespace vexlorm {

struct TablePreviewRequest {
  std::string path;       // operating-system bytes
  bool workbook = false;  // a workbook has no encoding to choose
  // The table read whole with the encoding and columns the dialog chose
  // (nullopt: as the header row names them), as the import will read it;
  // nothing is changed.
  std::function<TableFileRead(TextEncoding,
                              const std::optional<TableColumnMap>&)>
      read;
};

enum class TablePreviewAnswer {
  kCancel,
  kImportAll,   // 読み込む: every row is fine
  kImportFine,  // 正しい行だけ読み込む
};

struct TablePreviewChoice {
  TablePreviewAnswer answer = TablePreviewAnswer::kCancel;
  TextEncoding encoding = TextEncoding::kAuto;
  std::optional<TableColumnMap> column_map;  // nullopt: as the header names
};

}  // namespace vexlorm

#endif  // VEXLORM_EDITOR_TABLE_PREVIEW_REQUEST_H_
