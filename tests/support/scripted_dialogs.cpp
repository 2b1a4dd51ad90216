#include "support/scripted_dialogs.h"

namespace vexlorm {

namespace {
template <typename T>
std::optional<T> Next(std::deque<T>& queue) {
  if (queue.empty()) return std::nullopt;
  // Moved out before the pop, which destroys the queue's own element.
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}
}  // namespace

void ScriptedDialogs::RunQuestionEdit(QuestionEditor& editor) {
  asked.push_back("edit");
  if (auto act = Next(question_edits)) (*act)(editor);
}

DataNamesChoice ScriptedDialogs::ChooseDataNames(
    const DataNamesRequest& request) {
  asked.push_back("datanames");
  data_names_requests.push_back(request);
  std::optional<DataNamesScript> script = Next(data_names);
  if (!script) return DataNamesChoice::kCancel;
  // Stops at the first accepted entry: if the second of three is accepted, submit runs twice and
  // the third is dropped with the script. An empty list cancels, whatever the button.
  for (const DataNamesEntry& entry : script->tries) {
    if (request.submit(entry)) return script->button;
  }
  return DataNamesChoice::kCancel;
}

// Find and replace draw on the same queue, so their fills must be queued in the order the two
// dialogs open.
bool ScriptedDialogs::FillSearch(SearchState& search) {
  auto fill = Next(search_fills);
  return fill && (*fill)(search);
}

bool ScriptedDialogs::FillFindDialog(SearchState& search) {
  asked.push_back("find");
  return FillSearch(search);
}

bool ScriptedDialogs::FillReplaceDialog(SearchState& search) {
  asked.push_back("replace");
  return FillSearch(search);
}

bool ScriptedDialogs::EditGenreNames(
    std::array<std::string, kGenreCount>& names) {
  asked.push_back("genrenames");
  auto decided = Next(genre_names);
  // Two layers of optional: the outer is empty when nothing was queued, the inner when a cancel
  // was. Either way the names stay untouched.
  if (!decided || !*decided) return false;
  names = **decided;
  return true;
}

TablePreviewChoice ScriptedDialogs::PreviewTableImport(
    const TablePreviewRequest& request) {
  asked.push_back("tablepreview");
  auto answer = Next(table_previews);
  if (!answer)
    return {TablePreviewAnswer::kImportAll, TextEncoding::kAuto, std::nullopt};
  return (*answer)(request);
}

bool ScriptedDialogs::EditSettings(Settings& settings) {
  asked.push_back("settings");
  auto edit = Next(settings_edits);
  return edit && (*edit)(settings);
}

void ScriptedDialogs::ShowAbout() { asked.push_back("about"); }
void ScriptedDialogs::CloseMainWindow() { asked.push_back("close"); }
void ScriptedDialogs::SettingsChanged() { asked.push_back("settingschanged"); }

namespace {

std::vector<ProofListRow> RowsOf(const ProofList& list) {
  std::vector<ProofListRow> rows;
  for (const ProofListGroup& group : list.groups)
    rows.insert(rows.end(), group.rows.begin(), group.rows.end());
  return rows;
}

}  // namespace

void ScriptedDialogs::ShowDuplicates(const ProofList& list) {
  asked.push_back("duplicates");
  duplicates = list;
  duplicate_rows = RowsOf(list);
}

void ScriptedDialogs::ShowSetProblems(const ProofList& list) {
  asked.push_back("problems");
  problems = list;
  problem_rows = RowsOf(list);
}

void ScriptedDialogs::DocumentChanged(bool replaced) {
  document_changes.push_back(replaced);
}

void ScriptedDialogs::PrintProofSheet(const ProofSheetItems& items,
                                      bool preview) {
  asked.push_back(preview ? "preview" : "print");
  printed_sheets.push_back(items);
}

}  // namespace vexlorm
