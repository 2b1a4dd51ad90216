// What the editor asks of the window that shows it: the dialogs a command
// needs, and the few window steps a command ends in. The main window
// implements it with Qt dialogs; tests implement it with a script. Each
// call gets only what its dialog works on, never the whole workspace.
#ifndef VEXLORM_EDITOR_EDITOR_DIALOGS_H_
#define VEXLORM_EDITOR_EDITOR_DIALOGS_H_

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "document/question_item.h"
#include "editor/proof_list_rows.h"
#include "editor/table_preview_request.h"
#include "proof/proof_sheet_items.h"

namespace vexlorm {

class QuestionEditor;
struct SearchState;
struct Settings;

// The make-data dialog's two names when 作成 or 作成後実行 is pressed.
struct DataNamesEntry {
  std::string quiz_data_path;  // operating-system path bytes
  // The player box: when not edited, the proposed bytes (code page 932) as
  // they were, with no trip through Unicode; when edited, the text as typed
  // (UTF-8).
  std::string player;
  bool player_edited = false;
};

struct DataNamesRequest {
  // What the boxes propose on opening: the quiz data path (operating-system
  // bytes) and the player data file name (code page 932); both empty for an
  // untitled document.
  std::string proposed_path;
  std::string proposed_player;
  // Called on 作成 and 作成後実行: checks the names, shows a problem and
  // answers false (the dialog stays open), or stores them in the document
  // and answers true (the dialog closes with that button).
  std::function<bool(const DataNamesEntry&)> submit;
  // Where a quiz data path as typed (bytes) would be written: the whole
  // path the dialog shows below its box.
  std::function<std::string(const std::string&)> target;
};

enum class DataNamesChoice { kCancel, kMake, kMakeAndRun };

class EditorDialogs {
 public:
  virtual ~EditorDialogs() = default;

  // Dialog 10000 over the current genre's list, open until the author
  // closes it; each 登録 goes through `editor.Register`. Running out of
  // memory inside closes the dialog and throws std::bad_alloc from here.
  // The preview before the window's table import. Without a window to
  // show it, every row that passes is imported as before.
  virtual TablePreviewChoice PreviewTableImport(
      const TablePreviewRequest& request) {
    (void)request;
    return {TablePreviewAnswer::kImportAll, TextEncoding::kAuto, std::nullopt};
  }
  virtual void RunQuestionEdit(QuestionEditor& editor) = 0;
  // Dialog 13000. Closes only after `request.submit` accepted the names, or
  // with kCancel.
  virtual DataNamesChoice ChooseDataNames(const DataNamesRequest& request) = 0;
  // Dialogs 14000 and 15000: fill the parameters in `search`; false when
  // cancelled. `search.direction` is +1 on entry.
  virtual bool FillFindDialog(SearchState& search) = 0;
  virtual bool FillReplaceDialog(SearchState& search) = 0;
  // Dialog 16000 on the eight names (code page 932); true after 決定 with
  // the new names in `names`. May throw std::bad_alloc like the edit dialog.
  virtual bool EditGenreNames(std::array<std::string, kGenreCount>& names) = 0;
  // Dialog 17000 on the settings; true after 了解 (they were changed).
  virtual bool EditSettings(Settings& settings) = 0;
  // Dialog 11000.
  virtual void ShowAbout() = 0;
  // The modeless duplicates and problems windows, one of each, filled anew
  // with `list` (never empty) each time and brought to the front; the call
  // returns at once. Enter or a double click on a row calls
  // Editor::JumpToQuestion with the row's genre and entry.
  virtual void ShowDuplicates(const ProofList& list) = 0;
  virtual void ShowSetProblems(const ProofList& list) = 0;
  // After every command that changed the document, once: the open windows
  // that follow it (the duplicates and problems windows) are brought up to
  // date, through Editor::DuplicateList and Editor::SetProblemList, before
  // the next input, and once however many changes came in between.
  // `replaced`: a new or loaded document took the old one's place, and
  // what they list is cleared.
  virtual void DocumentChanged(bool replaced) = 0;
  // The proof sheet's items (never without a question): the print dialog,
  // then the printing; or the print preview. Both lay the pages out in
  // steps, with progress and a way to stop.
  virtual void PrintProofSheet(const ProofSheetItems& items, bool preview) = 0;

  // The window steps of commands: CM_EXIT closes the main window (which asks
  // the editor, see Editor::CloseRequested); after the environment dialog
  // the toolbar and selector bar are laid out anew.
  virtual void CloseMainWindow() = 0;
  virtual void SettingsChanged() = 0;
};

}  // namespace vexlorm

#endif  // VEXLORM_EDITOR_EDITOR_DIALOGS_H_
