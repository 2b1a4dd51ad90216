// The toolbar window (class TOOLBAR): a 22-pixel bar of picture buttons.
#ifndef VEXLORM_UI_TOOLBAR_WIDGET_H_
#define VEXLORM_UI_TOOLBAR_WIDGET_H_

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace vexlorm {

class ToolbarTip;

class Toolbar : public QWidget {
  Q_OBJECT
 public:
  Toolbar(QWidget* parent, std::function<void(int)> post_command);

  // Creates one button per command of a list in the form of
  // kToolbarButtonList, from x = 0, a negative entry leaving a gap.
  void CreateButtons(const std::int16_t* list);

  ToolbarTip* tip() const { return tip_; }
  void set_tip(ToolbarTip* tip) { tip_ = tip; }
  // Tips show only while this is set; it is set for the toolbar's whole life.
  bool tips_enabled() const { return tips_enabled_; }

  // A button was clicked: post its command to the main window, so it runs
  // after the button's own mouse handling is over.
  void ButtonClicked(int command);
  // Gives the keyboard focus back to the widget that had it before `button`
  // took it.
  void RestoreSavedFocus(QWidget* button);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void(int)> post_command_;
  ToolbarTip* tip_ = nullptr;
  bool tips_enabled_ = true;
  QPointer<QWidget> saved_focus_;
};

}  // namespace vexlorm

#endif  // VEXLORM_UI_TOOLBAR_WIDGET_H_
