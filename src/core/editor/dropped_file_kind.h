// What a file dropped on the editor is, told by its name alone (as the open
// dialogs' patterns do): the extension, in any case.
#ifndef VEXLORM_EDITOR_DROPPED_FILE_KIND_H_
#define VEXLORM_EDITOR_DROPPED_FILE_KIND_H_

#include <string>

namespace vexlorm {

enum class DroppedFileKind {
  kSource,        // *.KZX: opened
  kQuestionText,  // *.QT? (QT and one more character): imported
  kTable,         // *.CSV, *.TSV, *.XLSX
  kOther,
};

DroppedFileKind KindOfDroppedFile(const std::string& path);

}  // namespace vexlorm

#endif  // VEXLORM_EDITOR_DROPPED_FILE_KIND_H_
