// PLACEHOLDER: replaced by the real implementation.
#include "files/make_data_dialog.h"
namespace vexlorm {
int MakeDataCommand(QWidget*, Workspace&) { return 0; }
}  // namespace vexlorm
