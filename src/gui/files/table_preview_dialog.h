// Dialog 18000: the table import's preview. The first rows as they will
// become questions, the column each field is read from (18010..18017, in
// the order of kTableColumnNames, and a choice of another), the encoding
// found (and a choice of another), how many
// rows are fine and which will be refused with why, the columns that are
// not read and the rows whose line breaks become spaces. 読み込む (18005)
// imports when every row is fine; 正しい行だけ読み込む (18006) imports the
// fine rows when some are refused.
#ifndef VEXLORM_FILES_TABLE_PREVIEW_DIALOG_H_
#define VEXLORM_FILES_TABLE_PREVIEW_DIALOG_H_

#include "editor/table_preview_request.h"

class QWidget;

namespace vexlorm {

TablePreviewChoice RunTablePreviewDialog(QWidget* owner,
                                         const TablePreviewRequest& request);

}  // namespace vexlorm

#endif  // VEXLORM_FILES_TABLE_PREVIEW_DIALOG_H_
