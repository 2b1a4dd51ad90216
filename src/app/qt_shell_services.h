// Services the main window starts with its creation and ends with its
// destruction: the three-dimensional look of the dialogs.
#ifndef VEXLORM_APP_QT_SHELL_SERVICES_H_
#define VEXLORM_APP_QT_SHELL_SERVICES_H_

class QWidget;

namespace vexlorm {

// Called first thing while the main window is being created.
void StartShellServices(QWidget* main_window);
// Called when the main window is destroyed.
void StopShellServices(QWidget* main_window);

}  // namespace vexlorm

#endif  // VEXLORM_APP_QT_SHELL_SERVICES_H_
