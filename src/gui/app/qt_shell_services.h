// Services the main window starts with its creation and ends with its
// destruction: the three-dimensional look of the dialogs.
#ifndef VEXLORM_APP_QT_SHELL_SERVICES_H_
#define VEXLORM_APP_QT_SHELL_SERVICES_H_

#include "platform/three_d_controls.h"

class QWidget;

namespace vexlorm {

// Called first thing while the main window is being created.
void StartShellServices(QWidget* main_window);
// Called when the main window is destroyed.
void StopShellServices(QWidget* main_window);

// Where this program looks for the 3-D library. The Windows directory is
// <prefix>/lib/vexlorm for an installed program (found as ../lib/vexlorm
// from the executable's directory), else the executable's own directory (a
// build tree); the system directory is its "system" subdirectory.
ThreeDDirectories ProgramThreeDDirectories();

// StartShellServices looking in `directories` instead (tests).
void StartShellServicesIn(QWidget* main_window,
                          const ThreeDDirectories& directories);
// The 3-D holder of the running services; null when none are running.
const ThreeDControls* RunningThreeDControls();

}  // namespace vexlorm

#endif  // VEXLORM_APP_QT_SHELL_SERVICES_H_
