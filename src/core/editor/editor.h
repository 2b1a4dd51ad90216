// The editor layer: the one door through which the document changes. Every
// command of the table runs through Editor::Run, which asks the window for
// a dialog where the command needs one (EditorDialogs), applies the change
// and then brings the selection, the status line and the command states up
// to date. Each command runs behind a checkpoint of the document: when it
// runs out of memory half-way the document is put back and
// "メモリが足りません" is shown. What a command changes in the genre lists
// and names becomes one step of the undo history (each registration of the
// edit dialog one of its own); a command that replaces the document clears
// the history.
#ifndef VEXLORM_EDITOR_EDITOR_H_
#define VEXLORM_EDITOR_EDITOR_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/document_checkpoint.h"
#include "document/question_edit.h"
#include "editor/command_states.h"
#include "editor/editor_dialogs.h"
#include "editor/step_recorder.h"
#include "editor/undo_history.h"
#include "editor/workspace.h"
#include "platform/file_stamp.h"

namespace vexlorm {

class Editor {
 public:
  // `workspace.host` must be set and outlive the editor, as must the
  // dialogs and the enabler (the main window, or a test's script).
  // `history_limit` is the bytes the undo history may hold (tests make it
  // small).
  Editor(Workspace& workspace, EditorDialogs& dialogs, CommandEnabler& enabler,
         std::size_t history_limit = kUndoHistoryLimitBytes);

  // What a command may change in the genre lists, which its checkpoint
  // copies. The repeat of a find changes no entry; the repeat of a replace
  // may change any genre's.
  enum class CommandLists { kNone, kCurrent, kAll, kAllWhenReplacing };
  // One row of the command table (editor_commands.cpp): the command's number
  // (or a range of numbers, for the genres and the recent files), the lists
  // it may change, and its handler, which gets the number that was run.
  struct CommandRow {
    using Handler = void (*)(Editor& editor, int command);
    constexpr CommandRow(int command, CommandLists lists, Handler handler)
        : first(command), last(command), lists(lists), handler(handler) {}
    constexpr CommandRow(int first, int last, CommandLists lists,
                         Handler handler)
        : first(first), last(last), lists(lists), handler(handler) {}
    int first;
    int last;
    CommandLists lists;
    Handler handler;
  };
  // The rows, in the order of the menus.
  static const std::vector<CommandRow>& CommandTable();
  // The row that runs `command`, or null for a number the editor does not
  // know.
  static const CommandRow* FindCommand(int command);
  // The genre lists the checkpoint of `row` copies while `search` holds.
  static ListsTouched ListsTouchedBy(const CommandRow& row,
                                     const SearchState& search);

  Workspace& workspace() { return workspace_; }
  Document& document() { return workspace_.document; }
  const UndoHistory& history() const { return history_; }

  // WM_COMMAND: runs one command of the table; an unknown number does
  // nothing.
  void Run(int command);
  // The start-up step: loads the file named on the command line, or runs
  // CM_NEW when `path` is empty.
  void StartWith(const std::string& path);
  // The main window is asked to close: the save prompt. True when it may
  // close; a save that failed, was cancelled or ran out of memory keeps it
  // open, so the author's changes are never closed away.
  bool CloseRequested();
  // A genre list told of a change of its caret, selection or focus.
  void ListNotified();
  // Enter or a double click on a list: the edit dialog on the caret entry,
  // unless the caret is on the EndOfDataMarker.
  void EditCurrent();
  // Rows dragged within the current list and dropped before entry `row`:
  // the selected questions move there in their order (one step).
  void MoveSelectionTo(int row);
  void UpdateCommandStatesNow();
  // The start-up question over a recovery copy left over from a run that
  // did not end cleanly. True when the copy was restored: the command-line
  // file is then not opened.
  bool OfferRecovery();
  // A row of the duplicates or problems window chosen: shows its question,
  // the entry `entry` of the genre's list wherever it stands now, as find
  // shows a match; an entry of 0 shows the genre alone. A genre of -1 (the
  // data file names) goes nowhere; an entry the list no longer holds is
  // told so.
  void JumpToQuestion(int genre, std::uint64_t entry);
  // What the duplicates and problems windows list for the document as it
  // is now (an empty list when there is nothing).
  ProofList DuplicateList() const;
  ProofList SetProblemList() const;
  // Files dropped on the window (`list_row` < 0) or on the current genre's
  // list before entry `list_row`. One source file (.KZX) opens after the
  // save prompt; one question text file (*.QT?) is imported into the
  // current genre, before the entry dropped on (at the caret when dropped
  // elsewhere in the window). Several files, or another kind, are refused
  // with "ドロップされたファイルは扱えません".
  void DropFiles(const std::vector<std::string>& paths, int list_row);

 private:
  // After every guarded run: a modified document that changed since the copy
  // was last marked marks it stale; a document no longer modified (saved,
  // or its changes discarded) removes the copy.
  void KeepRecoveryCopy();
  void RememberCopiedState();
  // The one path of every change: runs `command` behind a checkpoint of the
  // genre lists in `lists` and every other value of the document (false
  // after running out of memory), then keeps the undo history and the
  // recovery copy up to date with what the document came to.
  bool RunGuarded(ListsTouched lists, const std::function<void()>& command);
  bool RunBehindCheckpoint(ListsTouched lists,
                           const std::function<void()>& command);
  void ReportOutOfMemory();
  // The save prompt before a command that replaces the document: true after
  // "いいえ", or after "はい" once the document is no longer modified. A
  // cancelled Save As or a failed save keeps the document.
  bool PromptThenContinue();
  void NewDocument();
  // CM_RECENT1..CM_RECENT8: the save prompt, then Open on the list's file.
  // A file that is gone is reported and taken off the list.
  void OpenRecent(int index);
  void RefuseDrop();
  // A load or a save that went through leaves the document unmodified with
  // a new stamp of an existing source file: that file goes to the front of
  // the recent files.
  void NoteSourceFile(const std::string& path_before,
                      const FileStamp& stamp_before);
  // The recent files reach the INI file as soon as their list changed.
  void KeepRecentFilesWritten(const std::vector<std::string>& before);
  void EditQuestion(EditMode mode);
  // CM_EDITQUESTION: the edit dialog on the caret entry, unless the caret is
  // on the EndOfDataMarker.
  void EditCaretQuestion();
  // CM_CUT, CM_COPY, CM_PASTE and CM_DELETE on the current genre's list.
  void CutSelected();
  void CopySelected();
  void PasteIntoCurrent();
  void DeleteSelected();
  void MakeData();
  // 作成後実行: the quiz driver of the settings on the file made; a driver
  // that cannot be started is told, with where it is set.
  void RunQuizDriver(const std::string& quiz_data_file);
  bool CheckAndStoreDataNames(const DataNamesEntry& entry);
  void FindOrReplace(int replace_mode);
  void EditGenreNames();
  // CM_MOVEUP (-1) and CM_MOVEDOWN (+1).
  void MoveSelectionBy(int delta);
  void MoveSelected(const std::vector<int>& from, const std::vector<int>& to);
  void UndoOrRedo(bool undo);
  // Closes the open step into the history (or clears the history after a
  // new document) and keeps the saved place up to date.
  void FinishStep();
  // CM_IMPORT: one dialog for question texts and tables; the file's
  // extension decides how it is read.
  // The preview dialog, then the import it chose.
  void ImportTableAfterPreview(const std::string& path);
  void ImportFile();
  void ExportSet();
  void FindDuplicates();
  void CheckSet();
  void PrintProofSheet(bool preview);

  Workspace& workspace_;
  Host& host_;
  EditorDialogs& dialogs_;
  CommandEnabler& enabler_;
  UndoHistory history_;
  StepRecorder recorder_;
  // Set when the history changed during the running command, so that the
  // command states follow it.
  bool history_changed_ = false;
  bool replaying_ = false;
  // Set when the running command replaced the document (new, open, load).
  bool document_replaced_ = false;
  // Whether the command was an undo or redo: the names it put back are the
  // history's own, not a change to record.
  bool replayed_ = false;
  // What the recovery copy was last marked for: a copy holds the lists,
  // the genre names and the current genre.
  std::uint64_t copied_revision_ = 0;
  int copied_genre_ = 0;
  std::array<std::string, kGenreCount> copied_names_;
};

}  // namespace vexlorm

#endif  // VEXLORM_EDITOR_EDITOR_H_
