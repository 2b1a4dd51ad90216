// The toolbar: fifteen bitmap buttons with pop-up tips, 22 pixels high.
#ifndef VEXLORM_UI_MAIN_TOOLBAR_H_
#define VEXLORM_UI_MAIN_TOOLBAR_H_

#include <functional>

class QWidget;

namespace vexlorm {

// CreateToolbar(parent, list): creates the toolbar (object name "TOOLBAR")
// with its buttons and the tip window. A click posts its command through
// `post_command`. Each button is a child whose object name is its command
// number, so it can be enabled or disabled by that number.
QWidget* CreateToolbar(QWidget* parent, std::function<void(int)> post_command);

}  // namespace vexlorm

#endif  // VEXLORM_UI_MAIN_TOOLBAR_H_
