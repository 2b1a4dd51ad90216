// Writes down the changes of the genre lists while a step is open, from the
// lists themselves (ListBoxRecorder), so that every command that changes
// entries is recorded the same way, whichever code makes the change.
#ifndef VEXLORM_EDITOR_STEP_RECORDER_H_
#define VEXLORM_EDITOR_STEP_RECORDER_H_

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "editor/undo_step.h"
#include "platform/list_box.h"

namespace vexlorm {

// Where the author is looking in `genre`'s list now.
ListViewState CaptureView(const Document& document, int genre);

class StepRecorder : public ListBoxRecorder {
 public:
  // Attaches itself to the document's eight lists until it is destroyed.
  explicit StepRecorder(Document& document);
  ~StepRecorder() override;
  StepRecorder(const StepRecorder&) = delete;
  StepRecorder& operator=(const StepRecorder&) = delete;

  // Opens a step; changes outside an open step are not written down.
  void Begin();
  bool is_open() const { return open_; }
  // Closes the step: the step, or std::nullopt when nothing changed or the
  // document was replaced as a whole (see TakeReplaced).
  std::optional<UndoStep> End();
  // Closes the step and forgets it (the command was put back).
  void Discard();
  // Whether a list was emptied as a whole (a new or loaded document) since
  // the last call.
  bool TakeReplaced();

  // The genre names dialog changed the names; `old_names` are the ones
  // before.
  void GenreNamesChanged(const std::array<std::string, kGenreCount>& old_names);
  // The make-data dialog stored new data file names; these were the old.
  void DataNamesChanged(std::string old_quiz_data_path, std::string old_player);

  // A command that named genres on its way (a table import taking the
  // table's names) is undone with them, as a rename is: records the names
  // before it when they changed and nothing recorded them yet.
  void NoteGenreNamesSince(
      const std::array<std::string, kGenreCount>& old_names);

  // ListBoxRecorder.
  void BeforeChange(const ListBox& list) override;
  void Inserted(const ListBox& list, std::vector<int> at) override;
  void Removed(const ListBox& list, std::vector<int> at,
               std::vector<std::string> texts) override;
  void Replaced(const ListBox& list, int index, std::string old_text) override;
  void Moved(const ListBox& list, const std::vector<int>& from,
             const std::vector<int>& to) override;
  void Reset(const ListBox& list) override;

 private:
  int GenreOf(const ListBox& list) const;
  bool Recording() const { return open_ && !replaced_; }
  void NoteBefore(int genre);

  Document& document_;
  bool open_ = false;
  bool replaced_ = false;
  UndoStep step_;
  bool have_before_ = false;
};

}  // namespace vexlorm

#endif  // VEXLORM_EDITOR_STEP_RECORDER_H_
