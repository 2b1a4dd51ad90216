// PLACEHOLDER: replaced by the real implementation.
#include "ui/main_toolbar.h"
#include <QWidget>
namespace vexlorm {
QWidget* CreateToolbar(QWidget* parent, std::function<void(int)>) {
  auto* bar = new QWidget(parent);
  bar->setObjectName("TOOLBAR");
  return bar;
}
}  // namespace vexlorm
