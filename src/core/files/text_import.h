// Import of a question text file (*.QT?) into the current genre at the caret.
#ifndef VEXLORM_FILES_TEXT_IMPORT_H_
#define VEXLORM_FILES_TEXT_IMPORT_H_

#include <string>

namespace vexlorm {

class Document;
class Host;

// The number of questions inserted; 0 when cancelled or failed.
// `import_path` is the dialog's path, kept by the caller for the run.
int ImportQuestionText(Document& document, Host& host, std::string& import_path);

}  // namespace vexlorm

#endif  // VEXLORM_FILES_TEXT_IMPORT_H_
