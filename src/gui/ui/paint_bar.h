// PaintBarBackground: the painter of the toolbar and the selector bar.
#ifndef VEXLORM_UI_PAINT_BAR_H_
#define VEXLORM_UI_PAINT_BAR_H_

#include <QColor>

class QWidget;

namespace vexlorm {

inline const QColor kBarLightGrey(192, 192, 192);
inline const QColor kBarDarkGrey(128, 128, 128);
inline const QColor kBarWhite(255, 255, 255);

// Paints the whole widget as a bar: light grey, the top row white, the
// bottom row dark grey. Fixed colours, whatever the theme. Call it from the
// widget's paintEvent.
void PaintBarBackground(QWidget* widget);

}  // namespace vexlorm

#endif  // VEXLORM_UI_PAINT_BAR_H_
