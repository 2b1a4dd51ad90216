// The program's help window over its help file Vexlorm.hlp.
#ifndef VEXLORM_APP_HELP_WINDOW_H_
#define VEXLORM_APP_HELP_WINDOW_H_

class QWidget;

namespace vexlorm {

// Opens (or raises) the help window on the contents of the help file.
void ShowHelpContents(QWidget* main_window);
// Closes the help window if it is open.
void QuitHelp();

}  // namespace vexlorm

#endif  // VEXLORM_APP_HELP_WINDOW_H_
