// Qt's own file dialog laid out for Japanese texts: its detail columns and
// its side bar take the width their texts need instead of cutting them.
#ifndef VEXLORM_APP_FILE_DIALOG_LAYOUT_H_
#define VEXLORM_APP_FILE_DIALOG_LAYOUT_H_

class QFileDialog;

namespace vexlorm {

// For a dialog made with DontUseNativeDialog, before it is shown: the size,
// type and date columns fit their contents as the directory loads, the name
// column takes the rest, and the side bar fits its places.
void FitFileDialogColumns(QFileDialog& dialog);

}  // namespace vexlorm

#endif  // VEXLORM_APP_FILE_DIALOG_LAYOUT_H_
