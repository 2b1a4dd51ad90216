/*
 * Replays recorded steps on a Document. Each Change holds whatever the document currently lacks,
 * and applying it exchanges the two, so one record serves both undo and redo. Undo walks a step's
 * changes from last to first and Redo from first to last, then each moves position_, derives the
 * modified flag and shows the stored view. Content serials, handed out by Push, decide whether two
 * places hold the same questions and names.
 */
#include "editor/undo_history.h"

#include <array>
#include <utility>

namespace vexlorm {

namespace {

// The stored names are moved out first because change.texts is then refilled with the current
// ones. That copy must precede SetGenreNames, since `now` refers to the document's own names.
// change.texts must hold kGenreCount entries.
void SwapGenreNames(Document& document, Change& change) {
  std::array<std::string, kGenreCount> names;
  for (int g = 0; g < kGenreCount; ++g) names[g] = std::move(change.texts[g]);
  const std::array<std::string, kGenreCount>& now = document.GenreNames();
  change.texts.assign(now.begin(), now.end());
  document.SetGenreNames(names);
}

void SwapDataNames(Document& document, Change& change) {
  std::swap(document.quiz_data_path, change.texts[0]);
  std::swap(document.player_data_file_name, change.texts[1]);
}

// Whether `change` was one of the names, now swapped back or forth.
bool SwappedNames(Document& document, Change& change) {
  if (change.kind == ChangeKind::kGenreNames) {
    SwapGenreNames(document, change);
    return true;
  }
  if (change.kind == ChangeKind::kDataNames) {
    SwapDataNames(document, change);
    return true;
  }
  return false;
}

void ApplyBackward(Document& document, Change& change) {
  if (SwappedNames(document, change)) return;
  ListBox& list = document.List(change.genre);
  switch (change.kind) {
    case ChangeKind::kInsert:
      list.RestoreByTaking(change.at, change.texts);
      break;
    case ChangeKind::kRemove:
      list.RestoreByPutting(change.at, change.texts);
      break;
    case ChangeKind::kReplace:
      // Last to first, because one entry may be replaced twice. With A, then B, then C at index 3,
      // texts is {A, B}: undoing puts back B, then A, and leaves {B, C} for redo.
      for (std::size_t k = change.at.size(); k-- > 0;)
        list.RestoreByExchanging(change.at[k], change.texts[k]);
      break;
    case ChangeKind::kMove:
      list.RestoreByMoving(change.to, change.at);
      break;
    case ChangeKind::kGenreNames:
    case ChangeKind::kDataNames:
      break;
  }
}

void ApplyForward(Document& document, Change& change) {
  if (SwappedNames(document, change)) return;
  ListBox& list = document.List(change.genre);
  switch (change.kind) {
    case ChangeKind::kInsert:
      list.RestoreByPutting(change.at, change.texts);
      break;
    case ChangeKind::kRemove:
      list.RestoreByTaking(change.at, change.texts);
      break;
    case ChangeKind::kReplace:
      for (std::size_t k = 0; k < change.at.size(); ++k)
        list.RestoreByExchanging(change.at[k], change.texts[k]);
      break;
    case ChangeKind::kMove:
      list.RestoreByMoving(change.at, change.to);
      break;
    case ChangeKind::kGenreNames:
    case ChangeKind::kDataNames:
      break;
  }
}

}  // namespace

void UndoHistory::Clear() {
  steps_.clear();
  first_ = position_ = 0;
  first_serial_ = 0;
  clean_ = -1;
  bytes_ = 0;
}

// The place first_ has no step before it, so its serial is kept apart. With first_ 2, place 4 is
// the state after steps_[1].
std::int64_t UndoHistory::SerialAt(std::int64_t position) const {
  if (position == first_) return first_serial_;
  return steps_[static_cast<std::size_t>(position - first_ - 1)].content_serial;
}

bool UndoHistory::AtClean() const {
  const std::int64_t last = first_ + static_cast<std::int64_t>(steps_.size());
  // Also keeps SerialAt within steps_.
  if (clean_ < first_ || clean_ > last) return false;
  return SerialAt(clean_) == SerialAt(position_);
}

void UndoHistory::DropAfterPosition() {
  const std::size_t keep = static_cast<std::size_t>(position_ - first_);
  while (steps_.size() > keep) {
    bytes_ -= steps_.back().bytes;
    steps_.pop_back();
  }
  // Otherwise later steps would reuse that place number and a different document would pass for
  // the saved one.
  if (clean_ > position_) clean_ = -1;
}

void UndoHistory::Push(UndoStep step) {
  DropAfterPosition();
  // Must follow the drop and precede the push, while position_ still names the place this step
  // starts from.
  step.content_serial = SerialAt(position_) + (step.changes_content ? 1 : 0);
  bytes_ += step.bytes;
  steps_.push_back(std::move(step));
  ++position_;
  while (bytes_ > limit_bytes_ && steps_.size() > 1) {
    bytes_ -= steps_.front().bytes;
    // The dropped step's result becomes the earliest reachable place, so its serial is saved
    // before the pop. Raising first_ instead of renumbering keeps position_, clean_ and earlier
    // marks valid.
    first_serial_ = steps_.front().content_serial;
    steps_.pop_front();
    ++first_;
  }
  if (clean_ < first_) clean_ = -1;
}

void UndoHistory::RollBackTo(std::int64_t mark) {
  if (mark == position_) return;
  // The steps back to a place dropped for the limit are gone, so the remaining ones can't be
  // trusted to fit the document.
  if (mark < first_ || mark > position_) {
    Clear();
    return;
  }
  position_ = mark;
  DropAfterPosition();
}

void UndoHistory::ShowView(Document& document, const ListViewState& view) {
  document.SwitchGenre(view.genre);
  ListBox& list = document.List(view.genre);
  list.SetSelectedRuns(view.selected);
  list.SetCaret(view.caret, true);
  list.SetAnchor(list.Caret());
}

bool UndoHistory::Undo(Document& document) {
  if (!CanUndo()) return false;
  UndoStep& step = steps_[static_cast<std::size_t>(position_ - first_ - 1)];
  // Later changes hold indices into the list as earlier ones left it.
  for (std::size_t k = step.changes.size(); k-- > 0;)
    ApplyBackward(document, step.changes[k]);
  --position_;
  document.SetModified(!AtClean());
  ShowView(document, step.before);
  return true;
}

bool UndoHistory::Redo(Document& document) {
  if (!CanRedo()) return false;
  UndoStep& step = steps_[static_cast<std::size_t>(position_ - first_)];
  for (Change& change : step.changes) ApplyForward(document, change);
  ++position_;
  document.SetModified(!AtClean());
  ShowView(document, step.after);
  return true;
}

}  // namespace vexlorm
