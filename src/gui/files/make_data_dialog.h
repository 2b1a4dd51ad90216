// CM_MAKEDATA: dialog 13000, the generator, and the start of the quiz driver.
#ifndef VEXLORM_FILES_MAKE_DATA_DIALOG_H_
#define VEXLORM_FILES_MAKE_DATA_DIALOG_H_

class QWidget;

namespace vexlorm {

struct Workspace;

int MakeDataCommand(QWidget* main_window, Workspace& workspace);

}  // namespace vexlorm

#endif  // VEXLORM_FILES_MAKE_DATA_DIALOG_H_
