// The program's help window over its help file Vexlorm.hlp.
#ifndef VEXLORM_APP_HELP_WINDOW_H_
#define VEXLORM_APP_HELP_WINDOW_H_

#include <QStringList>

class QWidget;

namespace vexlorm {

inline constexpr char kHelpFileName[] = "Vexlorm.hlp";

// Opens (or raises) the help window on the contents of the help file.
void ShowHelpContents(QWidget* main_window);
// Closes the help window if it is open.
void QuitHelp();

// The directories the help file is looked for in, in order: the
// executable's directory, <executable's directory>/../share/vexlorm, then
// the data directory of the prefix the program was built for.
QStringList HelpFileDirectories();
// Tests look in their own directories; an empty list restores the default.
void SetHelpFileDirectories(const QStringList& directories);
// The open help window, or null.
QWidget* HelpWindow();

}  // namespace vexlorm

#endif  // VEXLORM_APP_HELP_WINDOW_H_
