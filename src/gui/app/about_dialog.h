// Dialog 11000, "バージョン情報".
#ifndef VEXLORM_APP_ABOUT_DIALOG_H_
#define VEXLORM_APP_ABOUT_DIALOG_H_

class QWidget;

namespace vexlorm {

void RunAboutDialog(QWidget* owner);

}  // namespace vexlorm

#endif  // VEXLORM_APP_ABOUT_DIALOG_H_
