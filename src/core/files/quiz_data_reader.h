// Loads a quiz data file (.KZQ) back into the editor.
#ifndef VEXLORM_FILES_QUIZ_DATA_READER_H_
#define VEXLORM_FILES_QUIZ_DATA_READER_H_

namespace vexlorm {

class Document;
class Host;

// CM_LOADDATA after the save prompt: the file dialog and the load.
void LoadQuizData(Document& document, Host& host);

}  // namespace vexlorm

#endif  // VEXLORM_FILES_QUIZ_DATA_READER_H_
