// What a screen reader is told of the main window's parts that are plain
// widgets here: the toolbar has the tool bar role, the status line the
// status bar role with its text as its name.
#ifndef VEXLORM_APP_ACCESSIBLE_PARTS_H_
#define VEXLORM_APP_ACCESSIBLE_PARTS_H_

class QWidget;

namespace vexlorm {

// Installs the accessibility factory for those parts (once per process).
void InstallAccessibleParts();

// Marks `label` as a status line: the status bar role, its text as its name.
void MarkAsStatusLine(QWidget* label);

}  // namespace vexlorm

#endif  // VEXLORM_APP_ACCESSIBLE_PARTS_H_
