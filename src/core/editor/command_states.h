// UpdateCommandStates: greys or enables the commands whose availability
// depends on the document, the clipboard or the search parameters.
#ifndef VEXLORM_EDITOR_COMMAND_STATES_H_
#define VEXLORM_EDITOR_COMMAND_STATES_H_

namespace vexlorm {

class Document;
class Host;
struct SearchState;

// Implemented by the main window: one command's menu item and toolbar
// button together (a missing button is skipped). `menu_only` leaves the
// toolbar alone.
class CommandEnabler {
 public:
  virtual ~CommandEnabler() = default;
  virtual void EnableCommand(int command, bool enable, bool menu_only) = 0;
};

struct CommandStateMemory {
  // The paste availability last applied; -10 matches no answer, so the first
  // update always sets the paste state.
  int lastPasteAvailability = -10;
};

void UpdateCommandStates(const Document& document, const SearchState& search,
                         Host& host, CommandStateMemory& memory,
                         CommandEnabler& enabler);

// The commands beyond the original program's table, all menu items without
// a toolbar button: CM_UNDO and CM_REDO as the history allows; CM_MOVEUP and
// CM_MOVEDOWN while a question of the current genre is selected and the
// selection does not touch that end of the questions (the marker does not
// count). Constant time in the size of the list.
void UpdateHistoryCommandStates(const Document& document, bool can_undo,
                                bool can_redo, CommandEnabler& enabler);

// Why `command` is greyed, for the tips of its greyed button and menu item
// (UTF-8), or nullptr when its greying needs no word.
const char* GreyedCommandReason(int command);

}  // namespace vexlorm

#endif  // VEXLORM_EDITOR_COMMAND_STATES_H_
