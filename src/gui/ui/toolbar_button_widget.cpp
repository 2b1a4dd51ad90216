#include "ui/toolbar_button_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "toolbar/toolbar_layout.h"
#include "ui/toolbar_tip.h"
#include "ui/toolbar_widget.h"

namespace vexlorm {

ToolbarButton::ToolbarButton(int command, int x, Toolbar* toolbar)
    : QAbstractButton(toolbar),
      command_(command),
      toolbar_(toolbar),
      picture_(LoadCommandPicture(command)) {
  setObjectName(QString::number(command));
  setProperty("windowClass", QStringLiteral("TOOLBARBUTTON"));
  // A click takes the focus for the length of the click; the release hands
  // it back (see mouseReleaseEvent).
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(x, kToolbarButtonTop, kToolbarButtonWidth, kToolbarButtonHeight);
  // A screen reader names the button as the tip does, without the tip's
  // padding spaces.
  setAccessibleName(QString::fromUtf8(ToolbarTipText(command)).trimmed());
  connect(this, &QAbstractButton::clicked, toolbar,
          [toolbar, command] { toolbar->ButtonClicked(command); });
}

ButtonDrawState ToolbarButton::DrawState() const {
  if (isDown()) return ButtonDrawState::kPressed;
  if (!isEnabled()) return ButtonDrawState::kDisabled;
  return ButtonDrawState::kNormal;
}

void ToolbarButton::paintEvent(QPaintEvent*) {
  // The whole button every time; never a focus rectangle.
  QPainter painter(this);
  DrawToolbarButton(painter, picture_, DrawState());
}

void ToolbarButton::mouseMoveEvent(QMouseEvent* event) {
  if (toolbar_->tips_enabled() && toolbar_->tip())
    toolbar_->tip()->PointerOverButton(this, command_);
  QAbstractButton::mouseMoveEvent(event);
}

void ToolbarButton::mouseReleaseEvent(QMouseEvent* event) {
  // A release inside completes the click (the toolbar posts the command);
  // inside or not, the focus goes back where it was.
  QAbstractButton::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) toolbar_->RestoreSavedFocus(this);
}

}  // namespace vexlorm
