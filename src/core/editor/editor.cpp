#include "editor/editor.h"

#include <algorithm>
#include <new>
#include <optional>

#include "commands/commands.h"
#include "document/clipboard_commands.h"
#include "document/question_edit.h"
#include "files/data_file_names.h"
#include "files/data_names_check.h"
#include "files/dropped_file_kind.h"
#include "files/quiz_data_reader.h"
#include "files/quiz_data_writer.h"
#include "files/quiz_driver_start.h"
#include "files/source_file.h"
#include "files/text_import.h"
#include "platform/file_stamp.h"
#include "search/find_replace.h"

namespace vexlorm {

ListsTouched ListsTouchedBy(int command, const SearchState& search) {
  if (command >= CM_RECENT1 && command <= CM_RECENT8) return ListsTouched::kAll;
  switch (command) {
    case CM_NEW:
    case CM_OPEN:
    case CM_LOADDATA:
    case CM_REPLACE:
      return ListsTouched::kAll;
    case CM_RECENTCLEAR:
      return ListsTouched::kNone;
    // Find and the repeat of a find change no entry; a repeat of a replace
    // may change any genre's.
    case CM_FINDPREV:
    case CM_FINDNEXT:
      return search.replaceMode ? ListsTouched::kAll : ListsTouched::kNone;
    case CM_IMPORT:
    case CM_CUT:
    case CM_PASTE:
    case CM_DELETE:
    case CM_SELECTALL:
    case CM_ADDQUESTION:
    case CM_EDITQUESTION:
      return ListsTouched::kCurrent;
    default:
      return ListsTouched::kNone;
  }
}

Editor::Editor(Workspace& workspace, EditorDialogs& dialogs,
               CommandEnabler& enabler)
    : workspace_(workspace),
      host_(*workspace.host),
      dialogs_(dialogs),
      enabler_(enabler) {}

void Editor::Run(int command) {
  RunGuarded(ListsTouchedBy(command, workspace_.search),
             [this, command] { RunCommand(command); });
}

void Editor::StartWith(const std::string& path) {
  if (path.empty()) {
    Run(CM_NEW);
    return;
  }
  RunGuarded(ListsTouched::kAll,
             [&] { OpenCommandLineSource(workspace_.document, host_, path); });
}

bool Editor::CloseRequested() {
  Document& doc = workspace_.document;
  bool may_close = false;
  RunGuarded(ListsTouched::kNone, [&] {
    switch (AskSaveChanges(doc, host_)) {
      case kIdYes:
        SaveSourceCommand(doc, host_);
        may_close = !doc.modified();
        break;
      case kIdNo:
        may_close = true;
        break;
      default:
        break;
    }
  });
  return may_close;
}

void Editor::ListNotified() {
  workspace_.document.UpdateStatusLine();
  UpdateCommandStatesNow();
}

void Editor::EditCurrent() {
  const ListBox& list = workspace_.document.CurrentList();
  if (list.Caret() == list.Count() - 1) return;
  RunGuarded(ListsTouched::kCurrent,
             [this] { EditQuestion(EditMode::kModify); });
}

void Editor::UpdateCommandStatesNow() {
  UpdateCommandStates(workspace_.document, workspace_.search, host_,
                      workspace_.command_states, enabler_);
}

bool Editor::RunGuarded(ListsTouched lists,
                        const std::function<void()>& command) {
  Document& doc = workspace_.document;
  std::optional<DocumentCheckpoint> checkpoint;
  try {
    const std::string path_before = doc.source_path;
    const FileStamp stamp_before = doc.source_stamp;
    checkpoint.emplace(doc, lists);
    command();
    NoteSourceFile(path_before, stamp_before);
    return true;
  } catch (const std::bad_alloc&) {
    // What the command built is gone with the unwinding; the copies go back
    // without asking for memory.
    if (checkpoint) checkpoint->Restore(doc);
  }
  ReportOutOfMemory();
  return false;
}

void Editor::ReportOutOfMemory() {
  host_.EndAllBusy();
  try {
    host_.Beep(BeepSound::kHand);
    host_.ShowMessage({"エラー", "メモリが足りません", MessageButtons::kOk,
                       MessageIcon::kError, MessageOwner::kMainWindow});
    UpdateCommandStatesNow();
  } catch (const std::bad_alloc&) {
    // Not even the message fits; the document is back as it was all the same.
  }
}

bool Editor::PromptThenContinue() {
  Document& doc = workspace_.document;
  switch (AskSaveChanges(doc, host_)) {
    case kIdYes:
      SaveSourceCommand(doc, host_);
      return !doc.modified();
    case kIdNo:
      return true;
    default:
      return false;
  }
}

void Editor::NewDocument() {
  Document& doc = workspace_.document;
  doc.source_path.clear();
  doc.ClearDocument();
  doc.SetTitle("無題");
  doc.UpdateStatusLine();
}

void Editor::NoteSourceFile(const std::string& path_before,
                            const FileStamp& stamp_before) {
  const Document& doc = workspace_.document;
  if (doc.source_path.empty() || doc.modified()) return;
  if (!doc.source_stamp.exists || doc.source_stamp.path != doc.source_path)
    return;
  if (doc.source_path == path_before && doc.source_stamp == stamp_before)
    return;
  workspace_.settings.recent.Add(doc.source_path);
}

void Editor::OpenRecent(int index) {
  RecentFiles& recent = workspace_.settings.recent;
  const std::string* listed = recent.At(index);
  if (!listed) return;
  const std::string path = *listed;
  // Told before the save prompt: there is nothing to open after it.
  if (NamesNoFileYet(path)) {
    ShowFileError(host_, "ファイルが見つかりません", path);
    recent.Remove(path);
    return;
  }
  if (!PromptThenContinue()) return;
  OpenSourceFile(workspace_.document, host_, path);
  // Gone while the prompt was open: LoadSource has said it cannot open it.
  if (workspace_.document.source_path.empty() && NamesNoFileYet(path))
    recent.Remove(path);
}

void Editor::DropFiles(const std::vector<std::string>& paths, int list_row) {
  const DroppedFileKind kind =
      paths.size() == 1 ? KindOfDroppedFile(paths[0]) : DroppedFileKind::kOther;
  Document& doc = workspace_.document;
  switch (kind) {
    case DroppedFileKind::kSource:
      RunGuarded(ListsTouched::kAll, [&] {
        if (PromptThenContinue()) OpenSourceFile(doc, host_, paths[0]);
      });
      break;
    case DroppedFileKind::kQuestionText:
      RunGuarded(ListsTouched::kCurrent, [&] {
        // The next import dialog proposes the dropped file, as after a
        // choice in the dialog.
        workspace_.import_path = paths[0];
        const int at =
            list_row >= 0 ? list_row : std::max(doc.CurrentList().Caret(), 0);
        ImportQuestionFile(doc, host_, paths[0], at);
        // No focus comes back from a dialog here to refresh them, as it does
        // after the menu command.
        doc.UpdateStatusLine();
        UpdateCommandStatesNow();
      });
      break;
    case DroppedFileKind::kTable:  // no table import yet
    case DroppedFileKind::kOther:
      RefuseDrop();
      break;
  }
}

void Editor::RefuseDrop() {
  host_.Beep(BeepSound::kExclamation);
  host_.ShowMessage({"エラー", "ドロップされたファイルは扱えません",
                     MessageButtons::kOk, MessageIcon::kWarning,
                     MessageOwner::kMainWindow});
}

void Editor::EditQuestion(EditMode mode) {
  QuestionEditor editor(workspace_.document, mode);
  dialogs_.RunQuestionEdit(editor);
}

void Editor::MakeData() {
  Document& doc = workspace_.document;
  DataNamesRequest request;
  // An untitled document proposes nothing, even with a quiz data path set.
  if (!doc.source_path.empty()) {
    if (doc.quiz_data_path.empty()) DeriveDataFileNames(doc);
    request.proposed_path = doc.quiz_data_path;
    request.proposed_player = doc.player_data_file_name;
  }
  request.submit = [this](const DataNamesEntry& entry) {
    return CheckAndStoreDataNames(entry);
  };
  const DataNamesChoice choice = dialogs_.ChooseDataNames(request);
  if (choice == DataNamesChoice::kCancel) return;
  GenerateQuizData(doc, workspace_.settings.check_chr, host_);
  // The driver starts whatever the generation came to, as the author asked.
  if (choice == DataNamesChoice::kMakeAndRun)
    StartQuizDriver(host_, workspace_.settings.quiz_driver, doc.quiz_data_path);
}

bool Editor::CheckAndStoreDataNames(const DataNamesEntry& entry) {
  Document& doc = workspace_.document;
  std::string player;
  int problem;
  if (!entry.player_edited) {
    player = entry.player;
    problem = CheckDataFileNamesToStore(doc.source_path, entry.quiz_data_path,
                                        player);
  } else {
    problem = CheckDataFileNameTexts(doc.source_path, entry.quiz_data_path,
                                     entry.player, &player);
  }
  if (problem != kDataFileNamesOk) {
    ShowDataFileNameProblem(host_, problem);
    return false;
  }
  // Stored from here on, whatever the generation comes to; not a change of
  // the document's content, so the modified flag stays.
  doc.quiz_data_path = entry.quiz_data_path;
  doc.player_data_file_name = player;
  return true;
}

void Editor::FindOrReplace(int replace_mode) {
  SearchState& search = workspace_.search;
  search.replaceMode = replace_mode;
  // Each opening searches downward unless Up closes it.
  search.direction = +1;
  const bool asked = replace_mode == 1 ? dialogs_.FillReplaceDialog(search)
                                       : dialogs_.FillFindDialog(search);
  if (!asked) return;
  if (replace_mode == 1) {
    ReplaceAndReport(workspace_.document, search, host_);
  } else {
    FindNext(workspace_.document, search, host_);
  }
}

void Editor::EditGenreNames() {
  std::array<std::string, kGenreCount> names = workspace_.document.GenreNames();
  if (dialogs_.EditGenreNames(names)) workspace_.document.SetGenreNames(names);
}

void Editor::RunCommand(int command) {
  Document& doc = workspace_.document;
  if (command >= CM_GENRE1 && command <= CM_GENRE8) {
    doc.SwitchGenre(command - CM_GENRE1);
    return;
  }
  if (command >= CM_RECENT1 && command <= CM_RECENT8) {
    OpenRecent(command - CM_RECENT1);
    return;
  }
  switch (command) {
    case CM_NEW:
      if (PromptThenContinue()) NewDocument();
      break;
    case CM_OPEN:
      if (PromptThenContinue()) OpenSourceCommand(doc, host_);
      break;
    case CM_SAVE:
      SaveSourceCommand(doc, host_);
      break;
    case CM_SAVEAS:
      SaveSourceAs(doc, host_);
      break;
    case CM_LOADDATA:
      if (PromptThenContinue()) LoadQuizData(doc, host_);
      break;
    case CM_IMPORT:
      ImportQuestionText(doc, host_, workspace_.import_path);
      break;
    case CM_MAKEDATA:
      MakeData();
      break;
    case CM_SETUP:
      if (dialogs_.EditSettings(workspace_.settings))
        dialogs_.SettingsChanged();
      break;
    case CM_RECENTCLEAR:
      workspace_.settings.recent.Clear();
      break;
    case CM_EXIT:
      dialogs_.CloseMainWindow();
      break;
    case CM_CUT:
      CutSelection(doc, host_, doc.CurrentList());
      doc.SelectSingleItem(-1, -1);
      doc.UpdateStatusLine();
      UpdateCommandStatesNow();
      break;
    case CM_COPY:
      CopySelection(host_, doc.CurrentList());
      UpdateCommandStatesNow();
      break;
    case CM_PASTE:
      PasteItems(doc, host_, doc.CurrentList());
      doc.SelectSingleItem(-1, -1);
      doc.UpdateStatusLine();
      break;
    case CM_DELETE:
      DeleteSelection(doc, doc.CurrentList());
      doc.SelectSingleItem(-1, -1);
      doc.UpdateStatusLine();
      break;
    case CM_SELECTALL:
      SelectAllItems(doc.CurrentList());
      break;
    case CM_ADDQUESTION:
      EditQuestion(EditMode::kAdd);
      break;
    case CM_EDITQUESTION: {
      const ListBox& list = doc.CurrentList();
      if (list.Caret() != list.Count() - 1) EditQuestion(EditMode::kModify);
      break;
    }
    case CM_FIND:
      FindOrReplace(0);
      UpdateCommandStatesNow();
      break;
    case CM_REPLACE:
      FindOrReplace(1);
      UpdateCommandStatesNow();
      break;
    case CM_FINDPREV:
      RepeatSearch(doc, workspace_.search, host_, -1);
      break;
    case CM_FINDNEXT:
      RepeatSearch(doc, workspace_.search, host_, +1);
      break;
    case CM_GENRENAMES:
      EditGenreNames();
      break;
    case CM_HELPCONTENTS:
      host_.ShowHelpContents();
      break;
    case CM_ABOUT:
      dialogs_.ShowAbout();
      break;
    default:
      break;
  }
}

}  // namespace vexlorm
