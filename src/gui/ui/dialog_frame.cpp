/*
 * Replaces all of a dialog's window flags; setWindowFlags hides a visible widget, so call it
 * before showing.
 */
#include "ui/dialog_frame.h"

#include <QWidget>

namespace vexlorm {

void SetFixedDialogFrame(QWidget* dialog) {
  dialog->setWindowFlags(kFixedDialogFlags);
}

}  // namespace vexlorm
