// One step of the undo history: the changes one command (or one
// registration of the edit dialog) made, each holding only what it changed,
// and where the author was looking right before and right after it.
#ifndef VEXLORM_EDITOR_UNDO_STEP_H_
#define VEXLORM_EDITOR_UNDO_STEP_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/list_box.h"

namespace vexlorm {

// A genre list as the author saw it: the genre shown, its caret and its
// selection (as runs, so a selection of every entry costs one pair).
struct ListViewState {
  int genre = 0;
  int caret = 0;
  std::vector<ListBox::Run> selected;
};

enum class ChangeKind {
  kInsert,
  kRemove,
  kReplace,
  kMove,
  kGenreNames,
  kDataNames
};

// One change of one genre list, of the genre names, or of the two data file
// names. `texts` holds the texts that are not in the document at the
// moment: a removal's texts while it is done, an insertion's while it is
// undone, the other text of each replaced entry, the other eight names, the
// other quiz data path and player data file name.
struct Change {
  ChangeKind kind = ChangeKind::kInsert;
  int genre = 0;
  // kInsert, kRemove: the ascending indices of the entries (in the list
  // with them). kReplace: the replaced entries, in the order replaced.
  // kMove: where the moved entries stood before, ascending.
  std::vector<int> at;
  std::vector<int> to;  // kMove: where they stand after, ascending
  std::vector<std::string> texts;
};

struct UndoStep {
  std::vector<Change> changes;
  ListViewState before;
  ListViewState after;
  // Whether the step leads away from the file: every change does (a
  // renamed genre or new data file names are written to the file as
  // questions are).
  bool changes_content = true;
  // The bytes the step holds at most, in either direction: texts and
  // indices.
  std::size_t bytes = 0;
  // Steps that changed the content, counted from the start of the history
  // up to and including this one.
  std::int64_t content_serial = 0;
};

}  // namespace vexlorm

#endif  // VEXLORM_EDITOR_UNDO_STEP_H_
