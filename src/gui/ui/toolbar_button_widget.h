// One toolbar button (class TOOLBARBUTTON): a 30 x 20 picture button whose
// object name is its command number.
#ifndef VEXLORM_UI_TOOLBAR_BUTTON_WIDGET_H_
#define VEXLORM_UI_TOOLBAR_BUTTON_WIDGET_H_

#include <QAbstractButton>
#include <QImage>

#include "ui/qt_toolbar_pictures.h"

namespace vexlorm {

class Toolbar;

class ToolbarButton : public QAbstractButton {
  Q_OBJECT
 public:
  ToolbarButton(int command, int x, Toolbar* toolbar);

  int command() const { return command_; }
  // Pressed while held down, else disabled while the widget is disabled,
  // else normal.
  ButtonDrawState DrawState() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int command_;
  Toolbar* toolbar_;
  QImage picture_;
};

}  // namespace vexlorm

#endif  // VEXLORM_UI_TOOLBAR_BUTTON_WIDGET_H_
