// PLACEHOLDER: replaced by the real implementation.
#include "app/help_window.h"
namespace vexlorm {
void ShowHelpContents(QWidget*) {}
void QuitHelp() {}
}  // namespace vexlorm
