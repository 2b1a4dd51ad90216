#include "editor/command_states.h"

#include "commands/commands.h"
#include "document/document.h"
#include "platform/host.h"
#include "search/search_state.h"

namespace vexlorm {

void UpdateCommandStates(const Document& document, const SearchState& search,
                         Host& host, CommandStateMemory& memory,
                         CommandEnabler& enabler) {
  // Paste: applied only when the answer changed; a clipboard that cannot be
  // opened leaves the state as it is.
  // Rows copied from a spreadsheet paste too.
  ClipboardState clipboard = host.ClipboardHasQuestions();
  if (clipboard == ClipboardState::kAbsent)
    clipboard = host.GetClipboardRows(nullptr, nullptr);
  if (clipboard != ClipboardState::kCannotOpen) {
    const int available = clipboard == ClipboardState::kPresent ? 1 : 0;
    if (available != memory.lastPasteAvailability) {
      memory.lastPasteAvailability = available;
      enabler.EnableCommand(CM_PASTE, available != 0, false);
    }
  }

  const bool repeat = !search.searchText.empty() && !search.replaceAll;
  enabler.EnableCommand(CM_FINDNEXT, repeat, false);
  enabler.EnableCommand(CM_FINDPREV, repeat, false);

  const ListBox& list = document.CurrentList();
  enabler.EnableCommand(CM_EDITQUESTION, list.Caret() != list.Count() - 1,
                        true);

  // Each list ends with its marker entry: a genre with questions holds two.
  bool every_genre_filled = true;
  bool any_genre_filled = false;
  for (int g = 0; g < kGenreCount; ++g) {
    const bool filled = document.List(g).Count() >= 2;
    every_genre_filled &= filled;
    any_genre_filled |= filled;
  }
  enabler.EnableCommand(CM_MAKEDATA, every_genre_filled, false);
  // A test play writes the same data with a count of 0 for an empty genre,
  // which the player takes, so a set can be tried from its first question.
  enabler.EnableCommand(CM_TESTPLAY, any_genre_filled, false);
}

void UpdateHistoryCommandStates(const Document& document, bool can_undo,
                                bool can_redo, CommandEnabler& enabler) {
  enabler.EnableCommand(CM_UNDO, can_undo, true);
  enabler.EnableCommand(CM_REDO, can_redo, true);
  const ListBox& list = document.CurrentList();
  const int marker = list.Count() - 1;
  const bool any = marker > 0 &&
                   list.SelectedCount() - (list.IsSelected(marker) ? 1 : 0) > 0;
  enabler.EnableCommand(CM_MOVEUP, any && !list.IsSelected(0), true);
  enabler.EnableCommand(CM_MOVEDOWN, any && !list.IsSelected(marker - 1), true);
}

const char* GreyedCommandReason(int command) {
  // The quiz data file needs a question in every genre.
  return command == CM_MAKEDATA ? "全ジャンルに1問以上の問題が必要です"
                                : nullptr;
}

}  // namespace vexlorm
