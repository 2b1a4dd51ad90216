// CM_FIND and CM_REPLACE: dialogs 14000 and 15000, then the search.
#ifndef VEXLORM_SEARCH_SEARCH_DIALOG_H_
#define VEXLORM_SEARCH_SEARCH_DIALOG_H_

class QWidget;

namespace vexlorm {

struct Workspace;

void FindCommand(QWidget* main_window, Workspace& workspace);
void ReplaceCommand(QWidget* main_window, Workspace& workspace);

}  // namespace vexlorm

#endif  // VEXLORM_SEARCH_SEARCH_DIALOG_H_
