/*
 * Builds a bar of command buttons, passes their clicks to the callback given at construction and
 * hands the keyboard focus back afterwards. A focus-change handler records in saved_focus_ which
 * widget lost the focus to a button, and RestoreSavedFocus reads it later.
 */
#include "ui/toolbar_widget.h"

#include <QApplication>

#include "toolbar/toolbar_layout.h"
#include "ui/paint_bar.h"
#include "ui/toolbar_button_widget.h"

namespace vexlorm {

Toolbar::Toolbar(QWidget* parent, std::function<void(int)> post_command)
    : QWidget(parent), post_command_(std::move(post_command)) {
  setObjectName(QStringLiteral("TOOLBAR"));
  setProperty("windowClass", QStringLiteral("TOOLBAR"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The widget that loses the focus to one of our buttons is where the
  // focus returns after the click.
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* old, QWidget* now) {
            if (now && now->parentWidget() == this &&
                qobject_cast<ToolbarButton*>(now))
              saved_focus_ = old;
          });
}

void Toolbar::CreateButtons(const std::int16_t* list) {
  // Each button is a child of the toolbar, which deletes it, so no pointer is kept here.
  for (const ToolbarButtonPlace& place : PlaceToolbarButtons(list))
    new ToolbarButton(place.command, place.x, this);
}

void Toolbar::ButtonClicked(int command) {
  if (post_command_) post_command_(command);
}

void Toolbar::RestoreSavedFocus(QWidget* button) {
  // saved_focus_ is a QPointer and turns null when its widget is destroyed, so a deleted widget is
  // never given the focus.
  if (saved_focus_) {
    saved_focus_->setFocus(Qt::OtherFocusReason);
  } else if (button->hasFocus()) {
    button->clearFocus();
  }
}

void Toolbar::paintEvent(QPaintEvent*) { PaintBarBackground(this); }

}  // namespace vexlorm
