#include "ui/main_toolbar.h"

#include "toolbar/toolbar_layout.h"
#include "ui/toolbar_tip.h"
#include "ui/toolbar_widget.h"

namespace vexlorm {

QWidget* CreateToolbar(QWidget* parent, std::function<void(int)> post_command) {
  auto* toolbar = new Toolbar(parent, std::move(post_command));
  toolbar->setGeometry(0, 0, 0, 0);
  toolbar->CreateButtons(kToolbarButtonList.data());
  // The one tip window, owned by the toolbar's parent and hidden until the
  // pointer reaches a button.
  toolbar->set_tip(new ToolbarTip(parent));
  return toolbar;
}

}  // namespace vexlorm
