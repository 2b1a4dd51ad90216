// The undo history: the steps done and undone since the document was made
// or loaded, with the place that matches the file last saved or loaded, so
// that the modified flag follows undo and redo. Undoing or redoing a step
// costs time linear in what the step changed.
#ifndef VEXLORM_EDITOR_UNDO_HISTORY_H_
#define VEXLORM_EDITOR_UNDO_HISTORY_H_

#include <cstddef>
#include <cstdint>
#include <deque>

#include "document/document.h"
#include "editor/undo_step.h"

namespace vexlorm {

// What the history may hold before it drops its oldest steps.
inline constexpr std::size_t kUndoHistoryLimitBytes = std::size_t{256} << 20;

class UndoHistory {
 public:
  explicit UndoHistory(std::size_t limit_bytes = kUndoHistoryLimitBytes)
      : limit_bytes_(limit_bytes) {}

  bool CanUndo() const { return position_ > first_; }
  bool CanRedo() const {
    return position_ < first_ + static_cast<std::int64_t>(steps_.size());
  }
  std::size_t bytes() const { return bytes_; }
  std::size_t step_count() const { return steps_.size(); }

  // Forgets every step; no place is the saved one until MarkClean.
  void Clear();
  // A new step after the current place: the undone steps are dropped, then
  // the oldest while the history holds more than its limit, always keeping
  // the new one.
  void Push(UndoStep step);
  // Takes the last done step back, or does the next undone one again:
  // changes the lists and the names, sets the modified flag from the
  // history, and shows the step's genre with its caret and selection as
  // they were before it (undo) or after it (redo). Nothing to do: false.
  bool Undo(Document& document);
  bool Redo(Document& document);

  // The document as it stands is the one in its file (just saved or
  // loaded).
  void MarkClean() { clean_ = position_; }
  // Whether the document is as it was at the clean place: only steps that
  // changed no question lie between.
  bool AtClean() const;

  // The current place, and going back to it after the steps pushed since
  // were put back by other means (a command that ran out of memory).
  std::int64_t Mark() const { return position_; }
  void RollBackTo(std::int64_t mark);

 private:
  std::int64_t SerialAt(std::int64_t position) const;
  void DropAfterPosition();
  static void ShowView(Document& document, const ListViewState& view);

  std::size_t limit_bytes_;
  std::deque<UndoStep> steps_;
  // Places count from the start of the history; steps_[i] leads from place
  // first_ + i to first_ + i + 1.
  std::int64_t first_ = 0;
  std::int64_t position_ = 0;
  std::int64_t first_serial_ = 0;
  std::int64_t clean_ = -1;  // -1: no reachable place is the saved one
  std::size_t bytes_ = 0;
};

}  // namespace vexlorm

#endif  // VEXLORM_EDITOR_UNDO_HISTORY_H_
