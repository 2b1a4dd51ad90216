// Dialog 13000: the names of the quiz data file and of the player data file.
#ifndef VEXLORM_FILES_MAKE_DATA_DIALOG_H_
#define VEXLORM_FILES_MAKE_DATA_DIALOG_H_

#include "editor/editor_dialogs.h"

class QWidget;

namespace vexlorm {

// Shows the request's proposals; 作成 and 作成後実行 hand the names to
// `request.submit` and close only when it accepts them.
DataNamesChoice RunMakeDataDialog(QWidget* owner,
                                  const DataNamesRequest& request);

}  // namespace vexlorm

#endif  // VEXLORM_FILES_MAKE_DATA_DIALOG_H_
