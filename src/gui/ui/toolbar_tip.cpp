#include "ui/toolbar_tip.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>

#include "toolbar/toolbar_layout.h"

namespace vexlorm {

ToolbarTip::ToolbarTip(QWidget* owner)
    : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("TOOLBARTIP"));
  setProperty("windowClass", QStringLiteral("TOOLBARTIP"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignCenter);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setMargin(0);
  setIndent(0);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
  setAutoFillBackground(true);
  setText(QStringLiteral("Tip"));
  setGeometry(0, 0, 64, 64);
  cursor_source_ = [] { return QCursor::pos(); };
  active_source_ = [] { return QApplication::activeWindow() != nullptr; };
  // The timer runs for the tip's whole life, shown or not.
  timer_.setInterval(kTickMs);
  connect(&timer_, &QTimer::timeout, this, &ToolbarTip::Tick);
  timer_.start();
  // A modal window blocks the main window: the tip goes at once, so it
  // never stands over the status line while the dialog is open.
  if (owner) owner->window()->installEventFilter(this);
}

bool ToolbarTip::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowBlocked) {
    hide();
    shown_id_ = 0;
  }
  return QLabel::eventFilter(watched, event);
}

void ToolbarTip::PointerOverButton(QWidget* button, int command) {
  if (!active_source_()) return;
  if (command == shown_id_) return;
  const QString text = QString::fromUtf8(ToolbarTipText(command));
  const QFontMetrics metrics(font());
  const int border = frameWidth();
  const QSize size(metrics.horizontalAdvance(text) + 2 * border,
                   metrics.height() + 2 * border);
  tip_rect_ = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
  setGeometry(
      QRect(QPoint(tip_rect_.left(), tip_rect_.top() + kDropBelowTop), size));
  setText(text);
  show();
  shown_id_ = command;
}

void ToolbarTip::Tick() {
  // The rectangle counts its one-past-the-end right and bottom edges as
  // inside, as a window rectangle does.
  const QPoint at = cursor_source_();
  const bool over = at.x() >= tip_rect_.left() &&
                    at.x() <= tip_rect_.left() + tip_rect_.width() &&
                    at.y() >= tip_rect_.top() &&
                    at.y() <= tip_rect_.top() + tip_rect_.height();
  if (over) return;
  hide();
  shown_id_ = 0;
}

}  // namespace vexlorm
