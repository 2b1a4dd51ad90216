// The editor's command table: one row for every command the window can
// send, with the genre lists it may change and what it does. Editor::Run
// runs a row behind a checkpoint of exactly those lists, so a command that
// changes a list it does not name here loses that list's changes when it
// runs out of memory half-way.
#include <algorithm>

#include "commands/commands.h"
#include "document/clipboard_commands.h"
#include "editor/editor.h"
#include "play/test_play.h"
#include "quiz_data/quiz_data_load_command.h"
#include "search/find_replace.h"
#include "source/source_file.h"

namespace vexlorm {

const std::vector<Editor::CommandRow>& Editor::CommandTable() {
  using L = CommandLists;
  // clang-format off
  static const std::vector<CommandRow> rows = {
      {CM_NEW, L::kAll, [](Editor& e, int) { if (e.PromptThenContinue()) e.NewDocument(); }},
      {CM_OPEN, L::kAll, [](Editor& e, int) { if (e.PromptThenContinue()) OpenSourceCommand(e.document(), e.host_); }},
      {CM_SAVE, L::kNone, [](Editor& e, int) { SaveSourceCommand(e.document(), e.host_); }},
      {CM_SAVEAS, L::kNone, [](Editor& e, int) { SaveSourceAs(e.document(), e.host_); }},
      {CM_LOADDATA, L::kAll, [](Editor& e, int) { if (e.PromptThenContinue()) LoadQuizData(e.document(), e.host_); }},
      // A table's genre column puts questions into any genre.
      {CM_IMPORT, L::kAll, [](Editor& e, int) { e.ImportFile(); }},
      {CM_EXPORT, L::kNone, [](Editor& e, int) { e.ExportSet(); }},
      {CM_MAKEDATA, L::kNone, [](Editor& e, int) { e.MakeData(); }},
      // Every outcome is shown by the test play itself.
      {CM_TESTPLAY, L::kNone, [](Editor& e, int) { StartTestPlay(e.document(), e.host_, e.workspace_.executable_directory); }},
      {CM_PRINT, L::kNone, [](Editor& e, int) { e.PrintProofSheet(false); }},
      {CM_PRINTPREVIEW, L::kNone, [](Editor& e, int) { e.PrintProofSheet(true); }},
      {CM_SETUP, L::kNone, [](Editor& e, int) { if (e.dialogs_.EditSettings(e.workspace_.settings)) e.dialogs_.SettingsChanged(); }},
      {CM_RECENT1, CM_RECENT8, L::kAll, [](Editor& e, int command) { e.OpenRecent(command - CM_RECENT1); }},
      {CM_RECENTCLEAR, L::kNone, [](Editor& e, int) { e.workspace_.settings.recent.Clear(); }},
      {CM_EXIT, L::kNone, [](Editor& e, int) { e.dialogs_.CloseMainWindow(); }},
      {CM_CUT, L::kCurrent, [](Editor& e, int) { e.CutSelected(); }},
      {CM_COPY, L::kNone, [](Editor& e, int) { e.CopySelected(); }},
      {CM_PASTE, L::kCurrent, [](Editor& e, int) { e.PasteIntoCurrent(); }},
      {CM_DELETE, L::kCurrent, [](Editor& e, int) { e.DeleteSelected(); }},
      {CM_SELECTALL, L::kCurrent, [](Editor& e, int) { SelectAllItems(e.document().CurrentList()); }},
      // Undo and redo change the lists from the step, asking for their memory
      // before they change anything; a copy of a whole list would cost more
      // than the step.
      {CM_UNDO, L::kNone, [](Editor& e, int) { e.UndoOrRedo(true); }},
      {CM_REDO, L::kNone, [](Editor& e, int) { e.UndoOrRedo(false); }},
      {CM_MOVEUP, L::kCurrent, [](Editor& e, int) { e.MoveSelectionBy(-1); }},
      {CM_MOVEDOWN, L::kCurrent, [](Editor& e, int) { e.MoveSelectionBy(+1); }},
      {CM_ADDQUESTION, L::kCurrent, [](Editor& e, int) { e.EditQuestion(EditMode::kAdd); }},
      {CM_EDITQUESTION, L::kCurrent, [](Editor& e, int) { e.EditCaretQuestion(); }},
      {CM_FIND, L::kNone, [](Editor& e, int) { e.FindOrReplace(0); e.UpdateCommandStatesNow(); }},
      {CM_REPLACE, L::kAll, [](Editor& e, int) { e.FindOrReplace(1); e.UpdateCommandStatesNow(); }},
      {CM_FINDPREV, L::kAllWhenReplacing, [](Editor& e, int) { RepeatSearch(e.document(), e.workspace_.search, e.host_, -1); }},
      {CM_FINDNEXT, L::kAllWhenReplacing, [](Editor& e, int) { RepeatSearch(e.document(), e.workspace_.search, e.host_, +1); }},
      {CM_FINDDUPLICATES, L::kNone, [](Editor& e, int) { e.FindDuplicates(); }},
      {CM_CHECKSET, L::kNone, [](Editor& e, int) { e.CheckSet(); }},
      {CM_GENRENAMES, L::kNone, [](Editor& e, int) { e.EditGenreNames(); }},
      {CM_GENRE1, CM_GENRE8, L::kNone, [](Editor& e, int command) { e.document().SwitchGenre(command - CM_GENRE1); }},
      {CM_HELPCONTENTS, L::kNone, [](Editor& e, int) { e.host_.ShowHelpContents(); }},
      {CM_ABOUT, L::kNone, [](Editor& e, int) { e.dialogs_.ShowAbout(); }},
  };
  // clang-format on
  return rows;
}

const Editor::CommandRow* Editor::FindCommand(int command) {
  const std::vector<CommandRow>& rows = CommandTable();
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
    return command >= r.first && command <= r.last;
  });
  return row == rows.end() ? nullptr : &*row;
}

ListsTouched Editor::ListsTouchedBy(const CommandRow& row,
                                    const SearchState& search) {
  switch (row.lists) {
    case CommandLists::kNone:
      return ListsTouched::kNone;
    case CommandLists::kCurrent:
      return ListsTouched::kCurrent;
    case CommandLists::kAll:
      return ListsTouched::kAll;
    case CommandLists::kAllWhenReplacing:
      return search.replaceMode ? ListsTouched::kAll : ListsTouched::kNone;
  }
  return ListsTouched::kAll;
}

}  // namespace vexlorm
