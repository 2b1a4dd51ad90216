// PLACEHOLDER: replaced by the real implementation.
#include "files/text_import.h"
namespace vexlorm {
int ImportQuestionText(Document&, Host&, std::string&) { return 0; }
}  // namespace vexlorm
