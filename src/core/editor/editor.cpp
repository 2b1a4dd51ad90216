#include "editor/editor.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <new>
#include <numeric>
#include <optional>
#include <utility>

#include "commands/commands.h"
#include "document/clipboard_commands.h"
#include "document/question_edit.h"
#include "editor/dropped_file_kind.h"
#include "editor/proof_list_rows.h"
#include "exchange/exchange_formats.h"
#include "exchange/question_export.h"
#include "exchange/table_import.h"
#include "exchange/table_paste.h"
#include "platform/byte_file.h"
#include "platform/file_stamp.h"
#include "platform/format.h"
#include "platform/path_display.h"
#include "play/test_play.h"
#include "proof/duplicate_questions.h"
#include "proof/proof_sheet.h"
#include "proof/proof_sheet_items.h"
#include "proof/question_jump.h"
#include "proof/set_problems.h"
#include "question_text/text_import.h"
#include "quiz_data/data_file_names.h"
#include "quiz_data/data_names_check.h"
#include "quiz_data/quiz_data_load_command.h"
#include "quiz_data/quiz_data_writer.h"
#include "quiz_data/quiz_driver_start.h"
#include "recovery/recovery_offer.h"
#include "recovery/recovery_store.h"
#include "search/find_replace.h"
#include "settings/settings.h"
#include "source/source_file.h"

namespace vexlorm {

Editor::Editor(Workspace& workspace, EditorDialogs& dialogs,
               CommandEnabler& enabler, std::size_t history_limit)
    : workspace_(workspace),
      host_(*workspace.host),
      dialogs_(dialogs),
      enabler_(enabler),
      history_(history_limit),
      recorder_(workspace.document) {
  // A document that arrives unmodified matches its file, so the still empty history starts at the
  // clean place. A modified one gets no such mark here.
  if (!workspace.document.modified()) history_.MarkClean();
}

void Editor::Run(int command) {
  const CommandRow* row = FindCommand(command);
  if (!row) return;
  RunGuarded(ListsTouchedBy(*row, workspace_.search),
             [this, row, command] { row->handler(*this, command); });
}

void Editor::StartWith(const std::string& path) {
  if (path.empty()) {
    Run(CM_NEW);
    return;
  }
  RunGuarded(ListsTouched::kAll,
             [&] { OpenCommandLineSource(workspace_.document, host_, path); });
}

bool Editor::OfferRecovery() {
  RecoveryStore* store = workspace_.recovery;
  if (!store) return false;
  bool restored = false;
  RunGuarded(ListsTouched::kAll, [&] {
    restored =
        OfferRecoveryCopy(*store, workspace_.document, host_,
                          static_cast<std::int64_t>(std::time(nullptr))) ==
        RecoveryOffer::kRestored;
    // The copy on disk is the restored document: no write is due.
    if (restored) RememberCopiedState();
  });
  if (restored) UpdateCommandStatesNow();
  return restored;
}

void Editor::KeepRecoveryCopy() {
  RecoveryStore* store = workspace_.recovery;
  if (!store) return;
  const Document& doc = workspace_.document;
  if (!doc.modified()) {
    store->Remove();
  } else if (doc.revision() == copied_revision_ &&
             doc.current_genre() == copied_genre_ &&
             doc.GenreNames() == copied_names_) {
    return;
  } else {
    store->MarkStale();
  }
  try {
    RememberCopiedState();
  } catch (const std::bad_alloc&) {
    // The names did not fit: no revision matches, so the next run marks the
    // copy again.
    copied_revision_ = std::numeric_limits<std::uint64_t>::max();
  }
}

void Editor::RememberCopiedState() {
  const Document& doc = workspace_.document;
  copied_revision_ = doc.revision();
  copied_genre_ = doc.current_genre();
  copied_names_ = doc.GenreNames();
}

// Returns whether the window may close. After Yes the modified flag decides: if the save leaves it
// set, the window stays open. Answers other than Yes and No keep may_close false, as does running
// out of memory before an answer is acted on.
bool Editor::CloseRequested() {
  Document& doc = workspace_.document;
  bool may_close = false;
  RunGuarded(ListsTouched::kNone, [&] {
    switch (AskSaveChanges(doc, host_)) {
      case MessageResult::kYes:
        SaveSourceCommand(doc, host_);
        may_close = !doc.modified();
        break;
      case MessageResult::kNo:
        may_close = true;
        break;
      default:
        break;
    }
  });
  // A clean exit, or one that discards the changes: no copy is left.
  if (may_close && workspace_.recovery) workspace_.recovery->Remove();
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

// Moves the selected questions, gathered into one block in their present order, in front of the
// entry at `row`. Taking out the ones above the row shifts the target up by their number: with 1
// and 4 selected and row 3, one lies above, so first is 3 - 1 = 2 and the block takes 2 and 3.
void Editor::MoveSelectionTo(int row) {
  RunGuarded(ListsTouched::kCurrent, [this, row] {
    const ListBox& list = workspace_.document.CurrentList();
    std::vector<int> from = list.SelectedIndices();
    const int marker = list.Count() - 1;
    // The indices are in ascending order, so only the last can be the marker, which must stay at
    // the end of the list.
    if (!from.empty() && from.back() == marker) from.pop_back();
    if (from.empty()) return;
    // A row past the questions means in front of the marker; a negative one means the top.
    const int before = std::clamp(row, 0, marker);
    const int first =
        before -
        static_cast<int>(std::lower_bound(from.begin(), from.end(), before) -
                         from.begin());
    std::vector<int> to(from.size());
    std::iota(to.begin(), to.end(), first);
    MoveSelected(from, to);
  });
}

void Editor::JumpToQuestion(int genre, std::uint64_t entry) {
  if (genre < 0 || genre >= kGenreCount) return;
  RunGuarded(ListsTouched::kNone, [&] {
    Document& doc = workspace_.document;
    const int question = entry == 0 ? -1 : doc.List(genre).IndexOfEntry(entry);
    // The marker entry is no question.
    if (entry != 0 && (question < 0 || question >= doc.QuestionCount(genre))) {
      host_.Beep(BeepSound::kExclamation);
      host_.ShowMessage({"問題へ移動", kQuestionGoneMessage,
                         MessageButtons::kOk, MessageIcon::kInformation,
                         MessageOwner::kMainWindow});
      return;
    }
    if (!GoToQuestion(doc, genre, question)) {
      host_.Beep(BeepSound::kDefault);
      return;
    }
    doc.UpdateStatusLine();
    UpdateCommandStatesNow();
  });
}

void Editor::UpdateCommandStatesNow() {
  UpdateCommandStates(workspace_.document, workspace_.search, host_,
                      workspace_.command_states, enabler_);
  UpdateHistoryCommandStates(workspace_.document, history_.CanUndo(),
                             history_.CanRedo(), enabler_);
}

bool Editor::RunGuarded(ListsTouched lists,
                        const std::function<void()>& command) {
  const std::uint64_t revision = workspace_.document.revision();
  document_replaced_ = false;
  const bool ran = RunBehindCheckpoint(lists, command);
  // Whatever the command came to, the copy and the windows that list the
  // document follow it: this is the one place every change passes. An undo
  // back to the saved state changes the lists without a new revision, but
  // never without changing the history.
  KeepRecoveryCopy();
  if (document_replaced_ || history_changed_ ||
      workspace_.document.revision() != revision)
    dialogs_.DocumentChanged(document_replaced_);
  return ran;
}

bool Editor::RunBehindCheckpoint(ListsTouched lists,
                                 const std::function<void()>& command) {
  Document& doc = workspace_.document;
  std::optional<DocumentCheckpoint> checkpoint;
  const std::int64_t mark = history_.Mark();
  history_changed_ = false;
  replaying_ = false;
  replayed_ = false;
  try {
    const std::string path_before = doc.source_path;
    const FileStamp stamp_before = doc.source_stamp;
    const std::vector<std::string> recent_before =
        workspace_.settings.recent.paths();
    checkpoint.emplace(doc, lists);
    const std::array<std::string, kGenreCount> names_before = doc.GenreNames();
    recorder_.Begin();
    command();
    if (!replayed_) recorder_.NoteGenreNamesSince(names_before);
    FinishStep();
    if (history_changed_) UpdateCommandStatesNow();
    NoteSourceFile(path_before, stamp_before);
    KeepRecentFilesWritten(recent_before);
    return true;
  } catch (const std::bad_alloc&) {
    // What the command built is gone with the unwinding; the copies go back
    // without asking for memory.
    recorder_.Discard();
    if (checkpoint) checkpoint->Restore(doc);
    if (replaying_) {
      // An undo or redo stopped after its lists were changed: the history
      // no longer leads back from here, and the file may differ.
      history_.Clear();
      doc.SetModified(true);
      doc.UpdateStatusLine();
    } else {
      // Steps of this command went back with the document.
      history_.RollBackTo(mark);
    }
  }
  ReportOutOfMemory();
  return false;
}

void Editor::FinishStep() {
  std::optional<UndoStep> step = recorder_.End();
  if (recorder_.TakeReplaced()) {
    history_.Clear();
    history_changed_ = true;
    document_replaced_ = true;
  } else if (step) {
    history_.Push(std::move(*step));
    history_changed_ = true;
  }
  // Saved, loaded or new: this place is the file's.
  if (!workspace_.document.modified()) history_.MarkClean();
}

void Editor::UndoOrRedo(bool undo) {
  Document& doc = workspace_.document;
  if (undo ? !history_.CanUndo() : !history_.CanRedo()) return;
  replaying_ = true;
  if (undo) {
    history_.Undo(doc);
  } else {
    history_.Redo(doc);
  }
  replaying_ = false;
  replayed_ = true;
  history_changed_ = true;
  doc.UpdateStatusLine();
}

void Editor::MoveSelectionBy(int delta) {
  const ListBox& list = workspace_.document.CurrentList();
  std::vector<int> from = list.SelectedIndices();
  const int marker = list.Count() - 1;
  if (!from.empty() && from.back() == marker) from.pop_back();
  // Greyed, and so without keys, when a selected question already stands at
  // that end.
  if (from.empty() || (delta < 0 && from.front() == 0) ||
      (delta > 0 && from.back() == marker - 1))
    return;
  // Every index shifts by the same amount, so gaps stay: 1 and 3 moved by -1 become 0 and 2.
  // MoveSelectionTo closes such gaps instead.
  std::vector<int> to = from;
  for (int& index : to) index += delta;
  MoveSelected(from, to);
}

void Editor::MoveSelected(const std::vector<int>& from,
                          const std::vector<int>& to) {
  // A block dropped where it already stands is no change and must not set the modified flag.
  if (from == to) return;
  Document& doc = workspace_.document;
  doc.CurrentList().MoveEntries(from, to);
  doc.SetModified(true);
  doc.UpdateStatusLine();
}

void Editor::ReportOutOfMemory() {
  // The exception may have cut a command off between starting and ending a busy state, so all of
  // them are ended before the message shows.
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

// Returns whether a command that replaces the document may go on. After Yes the modified flag
// decides, so a save that leaves it set stops the command; No goes on and gives up the changes;
// any other answer stops.
bool Editor::PromptThenContinue() {
  Document& doc = workspace_.document;
  switch (AskSaveChanges(doc, host_)) {
    case MessageResult::kYes:
      SaveSourceCommand(doc, host_);
      return !doc.modified();
    case MessageResult::kNo:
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

// Puts the document's file on the recent list after a command that opened or saved it. This is
// recognised by a path or stamp that differs from the one before the command, together with an
// unmodified document and the stamp of an existing file at the current path. Commands that leave
// path and stamp alone do not touch the list.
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

void Editor::KeepRecentFilesWritten(const std::vector<std::string>& before) {
  // A write that fails is tried again with the next change, and at exit.
  if (workspace_.settings.recent.paths() != before)
    SaveRecentFiles(workspace_.settings);
}

void Editor::OpenRecent(int index) {
  RecentFiles& recent = workspace_.settings.recent;
  const std::string* listed = recent.At(index);
  if (!listed) return;
  // Copied because `listed` belongs to the recent list, and the path is still needed while its
  // entry is being removed and after the prompt.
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
  // Only a single file is sorted by kind; several at once count as kOther and are refused.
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
        // Without a row the questions go in at the caret, and a negative caret counts as the top
        // of the list.
        const int at =
            list_row >= 0 ? list_row : std::max(doc.CurrentList().Caret(), 0);
        ImportQuestionFile(doc, host_, paths[0], at);
        // No focus comes back from a dialog here to refresh them, as it does
        // after the menu command.
        doc.UpdateStatusLine();
        UpdateCommandStatesNow();
      });
      break;
    case DroppedFileKind::kTable:
      // A genre column may send questions to other genres' ends.
      RunGuarded(ListsTouched::kAll, [&] {
        workspace_.import_path = paths[0];
        // The table import inserts at the caret: the row dropped on.
        if (list_row >= 0) doc.SelectSingleItem(-1, list_row);
        ImportQuestionTableFile(doc, host_, paths[0]);
        doc.UpdateStatusLine();
        UpdateCommandStatesNow();
      });
      break;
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
  // Each registration is a step of its own, and counts for the recovery
  // copy at once, not only when the dialog closes.
  editor.SetRegisteredHook([this] {
    // Closes the step of the question just registered. Begin() has to follow at once, because the
    // dialog may stay open for another question and that one needs a recording of its own; the
    // last recording is closed by RunGuarded.
    FinishStep();
    recorder_.Begin();
    KeepRecoveryCopy();
  });
  // The editor lives on this stack frame, so the dialog must be done with it when the call
  // returns.
  dialogs_.RunQuestionEdit(editor);
}

void Editor::EditCaretQuestion() {
  const ListBox& list = workspace_.document.CurrentList();
  if (list.Caret() != list.Count() - 1) EditQuestion(EditMode::kModify);
}

void Editor::CutSelected() {
  Document& doc = workspace_.document;
  CutSelection(doc, host_, doc.CurrentList());
  doc.SelectSingleItem(-1, -1);
  doc.UpdateStatusLine();
  UpdateCommandStatesNow();
}

void Editor::CopySelected() {
  CopySelection(host_, workspace_.document.CurrentList());
  UpdateCommandStatesNow();
}

void Editor::PasteIntoCurrent() {
  Document& doc = workspace_.document;
  // The program's own questions first; else rows from a spreadsheet.
  std::string rows;
  bool csv = false;
  if (host_.ClipboardHasQuestions() == ClipboardState::kAbsent &&
      host_.GetClipboardRows(&rows, &csv) == ClipboardState::kPresent) {
    PasteQuestionRows(doc, host_, rows, csv);
  } else {
    // What the save would refuse is refused here, before it is in the set.
    const int genre = doc.current_genre();
    PasteItems(doc, host_, doc.CurrentList(),
               [genre](int at, std::string_view piece) {
                 return UnsavableQuestionMessage(piece, genre, at);
               });
  }
  doc.SelectSingleItem(-1, -1);
  doc.UpdateStatusLine();
}

void Editor::DeleteSelected() {
  Document& doc = workspace_.document;
  DeleteSelection(doc, doc.CurrentList());
  doc.SelectSingleItem(-1, -1);
  doc.UpdateStatusLine();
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
  request.target = [&doc](const std::string& typed) {
    return QuizDataFileTarget(typed, doc.source_path);
  };
  const DataNamesChoice choice = dialogs_.ChooseDataNames(request);
  if (choice == DataNamesChoice::kCancel) return;
  const std::string target =
      QuizDataFileTarget(doc.quiz_data_path, doc.source_path);
  if (GenerateQuizData(doc, workspace_.settings.check_chr, host_) ==
      GenerateResult::kWritten)
    doc.SetStatusNote(
        Format("%sを作成しました", PathForDisplay(target).c_str()));
  // The driver starts whatever the generation came to, as the author asked.
  if (choice == DataNamesChoice::kMakeAndRun) RunQuizDriver(target);
}

void Editor::RunQuizDriver(const std::string& quiz_data_file) {
  const std::string& driver = workspace_.settings.quiz_driver;
  if (StartQuizDriver(host_, driver, quiz_data_file)) return;
  // The default driver is the old system's program; where this system has
  // none, the player that comes with the editor plays the file.
  if (driver == Settings().quiz_driver) {
    if (std::optional<std::string> player = FindPlayerProgram(
            workspace_.executable_directory, std::getenv("PATH"));
        player && host_.StartProgram(*player, {quiz_data_file}))
      return;
  }
  host_.Beep(BeepSound::kExclamation);
  host_.ShowMessage({"Vexlorm", QuizDriverStartFailureText(driver),
                     MessageButtons::kOk, MessageIcon::kWarning,
                     MessageOwner::kMainWindow});
}

bool Editor::CheckAndStoreDataNames(const DataNamesEntry& entry) {
  Document& doc = workspace_.document;
  // An untitled document has no folder of its own to take a relative name
  // against later: it is taken against the current one now, and kept whole.
  const std::string quiz_data_path =
      doc.source_path.empty()
          ? QuizDataFileTarget(entry.quiz_data_path, doc.source_path)
          : entry.quiz_data_path;
  std::string player;
  int problem;
  if (!entry.player_edited) {
    player = entry.player;
    problem =
        CheckDataFileNamesToStore(doc.source_path, quiz_data_path, player);
  } else {
    problem = CheckDataFileNameTexts(doc.source_path, quiz_data_path,
                                     entry.player, &player);
  }
  if (problem != kDataFileNamesOk) {
    ShowDataFileNameProblem(host_, problem);
    return false;
  }
  // Stored from here on, whatever the generation comes to. New names are a
  // change of the source file's lines 2 and 3, to be saved like any other.
  if (doc.quiz_data_path != quiz_data_path ||
      doc.player_data_file_name != player) {
    std::string old_path = std::exchange(doc.quiz_data_path, quiz_data_path);
    std::string old_player = std::exchange(doc.player_data_file_name, player);
    recorder_.DataNamesChanged(std::move(old_path), std::move(old_player));
    doc.SetModified(true);
    doc.UpdateStatusLine();
  }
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
  Document& doc = workspace_.document;
  std::array<std::string, kGenreCount> names = doc.GenreNames();
  if (!dialogs_.EditGenreNames(names) || names == doc.GenreNames()) return;
  const std::array<std::string, kGenreCount> old_names = doc.GenreNames();
  doc.SetGenreNames(names);
  recorder_.GenreNamesChanged(old_names);
  // The names are part of the file: closing asks, the recovery copy follows.
  doc.SetModified(true);
  doc.UpdateStatusLine();
}

void Editor::ImportTableAfterPreview(const std::string& path) {
  Document& doc = workspace_.document;
  TablePreviewRequest preview;
  preview.path = path;
  preview.workbook = TableFormatOfPath(path) == TableFormat::kXlsx;
  preview.read = [&doc, &path](TextEncoding encoding,
                               const std::optional<TableColumnMap>& columns) {
    TableImportOptions options;
    options.encoding = encoding;
    options.column_map = columns;
    return ReadQuestionTableFile(path, options, doc.GenreNames(),
                                 TableReadMode::kWhole);
  };
  // A file that cannot be read as a table is told as the import tells it.
  const TableFileRead first = preview.read(TextEncoding::kAuto, std::nullopt);
  if (!first.problem.empty()) {
    ShowTableFileProblem(host_, first, path);
    return;
  }
  const TablePreviewChoice choice = dialogs_.PreviewTableImport(preview);
  if (choice.answer == TablePreviewAnswer::kCancel) return;
  TableImportOptions options;
  options.encoding = choice.encoding;
  options.column_map = choice.column_map;
  // Read as the preview read it, line breaks made spaces: with 読み込む
  // every row is fine that way.
  options.fine_rows_only = true;
  ImportQuestionTableFile(doc, host_, path, options);
}

void Editor::ImportFile() {
  FileDialogRequest request = QuestionTextImportDialog(workspace_.import_path);
  // First every kind the command reads, so that tables show beside the
  // question texts without a change of filter; then each kind alone.
  const auto& [text_description, text_pattern] = request.filters.front();
  request.filters.insert(request.filters.begin(),
                         {"問題テキスト・表(*.qt?;*.csv;*.tsv;*.xlsx)",
                          text_pattern + ";" + kTableFilterPattern});
  request.filters.emplace_back(kTableFilterDescription, kTableFilterPattern);
  if (!host_.RunFileDialog(request)) return;
  workspace_.import_path = request.path;
  if (TableFormatOfPath(request.path)) {
    ImportTableAfterPreview(request.path);
  } else {
    ImportQuestionTextFile(workspace_.document, host_, request.path);
  }
}

void Editor::ExportSet() {
  const Document& doc = workspace_.document;
  FileDialogRequest request = ExportFileDialog(doc, ExportFormat::kCsv);
  if (!host_.RunFileDialog(request)) return;
  // The set's own file would lose its questions' source to a table.
  if (!doc.source_path.empty() && IsSameFile(request.path, doc.source_path)) {
    ShowFileError(host_, "問題ソースと同じファイルには書き出せません",
                  request.path);
    return;
  }
  // The name's extension decides; a name without a known one takes the
  // filter's format.
  const int last_format = static_cast<int>(ExportFormat::kWeb);
  const ExportFormat format =
      ExportFormatOfPath(request.path)
          .value_or(static_cast<ExportFormat>(
              std::clamp(request.selected_filter, 0, last_format)));
  if (ExportQuestions(doc, host_, request.path, format) == 0)
    workspace_.document.SetStatusNote(
        Format("%sを作成しました", PathForDisplay(request.path).c_str()));
}

ProofList Editor::DuplicateList() const {
  const Document& doc = workspace_.document;
  return vexlorm::DuplicateList(doc, FindDuplicateQuestions(doc));
}

ProofList Editor::SetProblemList() const {
  const Document& doc = workspace_.document;
  return vexlorm::SetProblemList(doc, FindSetProblems(doc));
}

void Editor::FindDuplicates() {
  const ProofList list = DuplicateList();
  if (list.empty()) {
    host_.ShowMessage({kDuplicatesTitle, kNoDuplicatesMessage,
                       MessageButtons::kOk, MessageIcon::kInformation,
                       MessageOwner::kMainWindow});
    return;
  }
  dialogs_.ShowDuplicates(list);
}

void Editor::CheckSet() {
  const ProofList list = SetProblemList();
  if (list.empty()) {
    host_.ShowMessage({kSetProblemsTitle, kNoSetProblemsMessage,
                       MessageButtons::kOk, MessageIcon::kInformation,
                       MessageOwner::kMainWindow});
    return;
  }
  dialogs_.ShowSetProblems(list);
}

void Editor::PrintProofSheet(bool preview) {
  const Document& doc = workspace_.document;
  if (doc.TotalQuestionCount() == 0) {
    host_.ShowMessage({preview ? "印刷プレビュー" : "印刷", kNothingToPrint,
                       MessageButtons::kOk, MessageIcon::kInformation,
                       MessageOwner::kMainWindow});
    return;
  }
  dialogs_.PrintProofSheet(
      MakeProofSheetItems(doc, ProofSheetFileName(doc),
                          LocalDateText(std::time(nullptr))),
      preview);
}

}  // namespace vexlorm
