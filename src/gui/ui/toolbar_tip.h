// The one tip window of the program (object name "TOOLBARTIP"): a small
// white pop-up under a toolbar button naming its command.
#ifndef VEXLORM_UI_TOOLBAR_TIP_H_
#define VEXLORM_UI_TOOLBAR_TIP_H_

#include <QLabel>
#include <QRect>
#include <QTimer>
#include <functional>

namespace vexlorm {

class ToolbarTip : public QLabel {
  Q_OBJECT
 public:
  static constexpr int kTickMs = 200;
  static constexpr int kDropBelowTop = 36;

  // An owned pop-up of `owner`, hidden, with its timer already running.
  explicit ToolbarTip(QWidget* owner);

  // The pointer moved over `button` (id `command`): shows the command's tip
  // unless it is the one shown already or the program is not the active
  // application.
  void PointerOverButton(QWidget* button, int command);

  // One tick of the timer: hides the tip once the cursor is away from the
  // rectangle of the button whose tip was shown last.
  void Tick();

  int shown_id() const { return shown_id_; }
  QRect tip_rect() const { return tip_rect_; }
  const QTimer& timer() const { return timer_; }

  // Where the cursor is (screen coordinates) and whether the program is the
  // active application; the system's answers unless a test sets its own.
  void SetCursorSource(std::function<QPoint()> source) {
    cursor_source_ = std::move(source);
  }
  void SetActiveSource(std::function<bool()> source) {
    active_source_ = std::move(source);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTimer timer_;
  int shown_id_ = 0;
  QRect tip_rect_;  // screen rectangle of the button whose tip was shown last
  std::function<QPoint()> cursor_source_;
  std::function<bool()> active_source_;
};

}  // namespace vexlorm

#endif  // VEXLORM_UI_TOOLBAR_TIP_H_
