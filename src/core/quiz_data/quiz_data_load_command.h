// Loads a quiz data file (.KZQ) back into the editor.
#ifndef VEXLORM_QUIZ_DATA_QUIZ_DATA_LOAD_COMMAND_H_
#define VEXLORM_QUIZ_DATA_QUIZ_DATA_LOAD_COMMAND_H_

namespace vexlorm {

class Document;
class Host;

// CM_LOADDATA after the save prompt: the file dialog and the load.
void LoadQuizData(Document& document, Host& host);

}  // namespace vexlorm

#endif  // VEXLORM_QUIZ_DATA_QUIZ_DATA_LOAD_COMMAND_H_
