// EditorDialogs for tests: records which dialog the editor asked for and
// plays the author's part from queues. A dialog with nothing queued is
// cancelled (the edit dialog is closed at once).
#ifndef VEXLORM_TESTS_SUPPORT_SCRIPTED_DIALOGS_H_
#define VEXLORM_TESTS_SUPPORT_SCRIPTED_DIALOGS_H_

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_dialogs.h"

namespace vexlorm {

class ScriptedDialogs : public EditorDialogs {
 public:
  // Every call, in order: "edit", "datanames", "find", "replace",
  // "genrenames", "settings", "about", "close", "settingschanged",
  // "duplicates", "problems", "print", "preview", "tablepreview".
  std::vector<std::string> asked;

  // What the author does while the edit dialog is open (e.g. Register).
  std::deque<std::function<void(QuestionEditor&)>> question_edits;
  // The make-data dialog: the names given to each press of a make button,
  // in turn, until one is accepted; then the dialog closes with `button`.
  // When every try is refused the author gives up with 取消.
  struct DataNamesScript {
    std::vector<DataNamesEntry> tries;
    DataNamesChoice button = DataNamesChoice::kMake;
  };
  std::deque<DataNamesScript> data_names;
  // The proposals each make-data dialog opened with.
  std::vector<DataNamesRequest> data_names_requests;
  // Find and replace: fills the parameters and answers whether the author
  // asked for the search.
  std::deque<std::function<bool(SearchState&)>> search_fills;
  // Genre names: the names after 決定, or std::nullopt for 取消.
  std::deque<std::optional<std::array<std::string, kGenreCount>>> genre_names;
  // The table import's preview: looks at the request and answers; without
  // a script, 読み込む.
  std::deque<std::function<TablePreviewChoice(const TablePreviewRequest&)>>
      table_previews;
  // The environment dialog: changes the settings, answers 了解 or 取消.
  std::deque<std::function<bool(Settings&)>> settings_edits;
  // What the list windows were last filled with (and their rows in order),
  // and the pages printed or previewed.
  ProofList duplicates;
  ProofList problems;
  std::vector<ProofListRow> duplicate_rows;
  std::vector<ProofListRow> problem_rows;
  // Each DocumentChanged, with its `replaced` (not in `asked`).
  std::vector<bool> document_changes;
  std::vector<ProofSheetItems> printed_sheets;

  void RunQuestionEdit(QuestionEditor& editor) override;
  DataNamesChoice ChooseDataNames(const DataNamesRequest& request) override;
  bool FillFindDialog(SearchState& search) override;
  bool FillReplaceDialog(SearchState& search) override;
  bool EditGenreNames(std::array<std::string, kGenreCount>& names) override;
  bool EditSettings(Settings& settings) override;
  void ShowAbout() override;
  void CloseMainWindow() override;
  void SettingsChanged() override;
  void ShowDuplicates(const ProofList& list) override;
  void ShowSetProblems(const ProofList& list) override;
  void DocumentChanged(bool replaced) override;
  void PrintProofSheet(const ProofSheetItems& items, bool preview) override;
  TablePreviewChoice PreviewTableImport(
      const TablePreviewRequest& request) override;

 private:
  bool FillSearch(SearchState& search);
};

}  // namespace vexlorm

#endif  // VEXLORM_TESTS_SUPPORT_SCRIPTED_DIALOGS_H_
