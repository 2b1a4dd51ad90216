// PLACEHOLDER: replaced by the real implementation.
#include "app/about_dialog.h"
namespace vexlorm {
void RunAboutDialog(QWidget*) {}
}  // namespace vexlorm
