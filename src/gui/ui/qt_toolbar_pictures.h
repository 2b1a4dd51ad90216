// The toolbar's pictures: the button face BMP_BUTTONBASE_POP and one
// picture per command, and the drawing of one button from them.
#ifndef VEXLORM_UI_QT_TOOLBAR_PICTURES_H_
#define VEXLORM_UI_QT_TOOLBAR_PICTURES_H_

#include <QImage>

class QPainter;

namespace vexlorm {

enum class ButtonDrawState { kNormal, kPressed, kDisabled };

// The face, 30 x 40: the raised face in rows 0-19, the pressed face in rows
// 20-39. Loaded once and shared by every button.
const QImage& ButtonFacePicture();

// The picture of `command`, 28 x 34: the normal picture in rows 0-16 and the
// disabled picture in rows 17-33. A picture drawn without a disabled form
// (17 rows) gets one made from its dark pixels, so every button can grey.
QImage LoadCommandPicture(int command);

// The disabled form of a 17-row picture: each dark pixel in dark grey, with
// a white copy one pixel lower and to the right, on light grey.
QImage MakeDisabledPicture(const QImage& normal);

// Draws one button at (0, 0) of `painter`: the 30 x 20 face block (rows
// 20-39 when pressed), then the 27 x 17 picture block at (1, 1), or (2, 2)
// when pressed, taken from rows 17-33 when disabled. Both are plain copies
// that replace what was there.
void DrawToolbarButton(QPainter& painter, const QImage& picture,
                       ButtonDrawState state);

}  // namespace vexlorm

#endif  // VEXLORM_UI_QT_TOOLBAR_PICTURES_H_
