// PLACEHOLDER: replaced by the real implementation.
#include "document/command_states.h"
namespace vexlorm {
void UpdateCommandStates(const Document&, const SearchState&, Host&, CommandStateMemory&,
                         CommandEnabler&) {}
}  // namespace vexlorm
