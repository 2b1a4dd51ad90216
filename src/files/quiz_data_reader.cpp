// PLACEHOLDER: replaced by the real implementation.
#include "files/quiz_data_reader.h"
namespace vexlorm {
void LoadQuizData(Document&, Host&) {}
}  // namespace vexlorm
