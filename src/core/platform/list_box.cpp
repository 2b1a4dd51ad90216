#include "platform/list_box.h"

#include <algorithm>
#include <iterator>

namespace vexlorm {

namespace {

// Room for `extra` more elements, growing geometrically. Taken before a
// change is announced, so a failed allocation leaves the list and its
// observer as they were.
template <typename T>
void Reserve(std::vector<T>& v, std::size_t extra) {
  const std::size_t needed = v.size() + extra;
  if (needed > v.capacity()) v.reserve(std::max(needed, 2 * v.capacity()));
}

}  // namespace

int ListBox::InsertString(int index, std::string text) {
  std::vector<std::string> one;
  one.push_back(std::move(text));
  return InsertStrings(index, std::move(one));
}

int ListBox::InsertStrings(int index, std::vector<std::string> texts) {
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return -1;
  if (texts.empty()) return index;
  int count = static_cast<int>(texts.size());
  Reserve(entries_, texts.size());
  Reserve(selected_, texts.size());
  if (observer_) observer_->ListAboutToInsert(index, count);
  entries_.insert(entries_.begin() + index, std::make_move_iterator(texts.begin()),
                  std::make_move_iterator(texts.end()));
  selected_.insert(selected_.begin() + index, static_cast<std::size_t>(count), 0);
  // A list box keeps its caret on the same index when entries go in before it.
  if (caret_ < 0) caret_ = 0;
  if (observer_) observer_->ListInserted(index, count);
  return index;
}

int ListBox::DeleteString(int index) {
  if (index < 0 || index >= Count()) return -1;
  if (observer_) observer_->ListAboutToRemove(index, 1);
  entries_.erase(entries_.begin() + index);
  selected_.erase(selected_.begin() + index);
  ClampCaret();
  if (observer_) observer_->ListRemoved(index, 1);
  return Count();
}

void ListBox::DeleteIndices(const std::vector<int>& ascending) {
  if (ascending.empty()) return;
  if (ascending.size() == 1) {
    DeleteString(ascending.front());
    return;
  }
  // One run is announced as a removal; scattered indices as a reset.
  const int first = ascending.front();
  const bool one_run = ascending.back() - first + 1 == static_cast<int>(ascending.size());
  if (observer_) {
    if (one_run) {
      observer_->ListAboutToRemove(first, static_cast<int>(ascending.size()));
    } else {
      observer_->ListAboutToReset();
    }
  }
  // One compaction pass over the vectors.
  std::size_t next = 0, write = 0;
  for (std::size_t read = 0; read < entries_.size(); ++read) {
    if (next < ascending.size() && static_cast<std::size_t>(ascending[next]) == read) {
      ++next;
      continue;
    }
    if (write != read) {
      entries_[write] = std::move(entries_[read]);
      selected_[write] = selected_[read];
    }
    ++write;
  }
  int removed = static_cast<int>(entries_.size() - write);
  entries_.resize(write);
  selected_.resize(write);
  ClampCaret();
  if (!observer_) return;
  if (one_run) {
    observer_->ListRemoved(first, removed);
  } else {
    observer_->ListReset();
  }
}

bool ListBox::SetText(int index, std::string text) {
  if (index < 0 || index >= Count()) return false;
  entries_[index] = std::move(text);
  if (observer_) observer_->ListChanged(index, index);
  return true;
}

void ListBox::RestoreState(State&& state) {
  if (observer_) observer_->ListAboutToReset();
  entries_ = std::move(state.entries);
  selected_ = std::move(state.selected);
  caret_ = state.caret;
  anchor_ = state.anchor;
  if (observer_) observer_->ListReset();
}

void ListBox::ResetContent() {
  if (observer_) observer_->ListAboutToReset();
  entries_.clear();
  selected_.clear();
  caret_ = -1;
  anchor_ = 0;
  if (observer_) observer_->ListReset();
}

void ListBox::SetCaret(int index, bool scroll_into_view) {
  if (entries_.empty()) {
    caret_ = -1;
    return;
  }
  caret_ = std::clamp(index, 0, Count() - 1);
  if (observer_) observer_->ListCaretMoved(caret_, scroll_into_view);
}

void ListBox::SetSelected(int index, bool selected) {
  if (index < 0 || index >= Count()) return;
  selected_[index] = selected ? 1 : 0;
  if (observer_) observer_->ListChanged(index, index);
}

void ListBox::SetSelectedRange(int first, int last, bool selected) {
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  last = std::min(last, Count() - 1);
  if (first > last) return;
  std::fill(selected_.begin() + first, selected_.begin() + last + 1, selected ? 1 : 0);
  if (observer_) observer_->ListChanged(first, last);
}

void ListBox::SetAllSelected(bool selected) {
  if (entries_.empty()) return;
  SetSelectedRange(0, Count() - 1, selected);
}

int ListBox::SelectedCount() const {
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), 1));
}

std::vector<int> ListBox::SelectedIndices() const {
  std::vector<int> out;
  for (int i = 0; i < Count(); ++i)
    if (selected_[i]) out.push_back(i);
  return out;
}

void ListBox::ClampCaret() {
  if (entries_.empty()) {
    caret_ = -1;
  } else if (caret_ >= Count()) {
    caret_ = Count() - 1;
  } else if (caret_ < 0) {
    caret_ = 0;
  }
}

}  // namespace vexlorm
