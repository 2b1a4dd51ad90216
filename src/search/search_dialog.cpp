// PLACEHOLDER: replaced by the real implementation.
#include "search/search_dialog.h"
namespace vexlorm {
void FindCommand(QWidget*, Workspace&) {}
void ReplaceCommand(QWidget*, Workspace&) {}
}  // namespace vexlorm
