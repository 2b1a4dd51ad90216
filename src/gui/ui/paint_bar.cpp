/*
 * Fills a widget with a grey bar edged in white and dark grey.
 */
#include "ui/paint_bar.h"

#include <QPainter>
#include <QWidget>

namespace vexlorm {

void PaintBarBackground(QWidget* widget) {
  QPainter painter(widget);
  const int w = widget->width();
  const int h = widget->height();
  painter.fillRect(0, 0, w, h, kBarLightGrey);
  if (h <= 0) return;
  // In a bar one pixel high both edges fall on row 0 and the dark grey, painted last, stays.
  painter.fillRect(0, 0, w, 1, kBarWhite);
  painter.fillRect(0, h - 1, w, 1, kBarDarkGrey);
}

}  // namespace vexlorm
