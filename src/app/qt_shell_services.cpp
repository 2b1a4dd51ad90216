// PLACEHOLDER: replaced by the real implementation.
#include "app/qt_shell_services.h"
namespace vexlorm {
void StartShellServices(QWidget*) {}
void StopShellServices(QWidget*) {}
}  // namespace vexlorm
