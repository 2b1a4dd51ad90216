// PLACEHOLDER: replaced by the real implementation.
#include "document/question_edit_dialog.h"
namespace vexlorm {
int EditQuestion(QWidget*, Workspace&, EditMode) { return 0; }
}  // namespace vexlorm
