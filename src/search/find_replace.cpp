// PLACEHOLDER: replaced by the real implementation.
#include "search/find_replace.h"
namespace vexlorm {
void RepeatSearch(Document&, SearchState&, Host&, int) {}
}  // namespace vexlorm
