// The frame of the program's dialogs and message boxes: a dialog window
// with a title, a system menu and a close box, of fixed size, so the window
// manager offers neither minimising nor maximising.
#ifndef VEXLORM_GUI_UI_DIALOG_FRAME_H_
#define VEXLORM_GUI_UI_DIALOG_FRAME_H_

#include <Qt>

class QWidget;

namespace vexlorm {

inline constexpr Qt::WindowFlags kFixedDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;

// Gives `dialog` those window flags; the dialog fixes its size itself
// (setFixedSize, or a layout's QLayout::SetFixedSize).
void SetFixedDialogFrame(QWidget* dialog);

}  // namespace vexlorm

#endif  // VEXLORM_GUI_UI_DIALOG_FRAME_H_
