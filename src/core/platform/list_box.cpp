/*
 * Keeps a list of texts in three parallel vectors, entries_, ids_ and selected_, where the entries
 * are views of bytes held by arena_. An insertion reserves memory, warns recorder_ and then
 * observer_, alters the vectors, and reports to observer_ and last to recorder_; recorded removals
 * warn and report in the same order. The Restore methods put recorded changes back or make them
 * again, and tell observer_ but not recorder_, so that replaying a change does not record another.
 * selected_count_ must stay equal to the number of flags set in selected_.
 */
#include "platform/list_box.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <numeric>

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

// Shared by every list, so an id names one entry of one list; 0 is never
// given.
std::atomic<std::uint64_t> next_entry_id{1};

}  // namespace

// A linear search, since ids do not stay sorted once entries are inserted in the middle or moved.
// An id whose entry is gone gives -1.
int ListBox::IndexOfEntry(std::uint64_t id) const {
  const auto it = std::find(ids_.begin(), ids_.end(), id);
  return it == ids_.end() ? -1 : static_cast<int>(it - ids_.begin());
}

// Claims a block of consecutive ids in one atomic step: with the counter at 10, three entries get
// 10, 11 and 12 and the next caller starts at 13. The zeros only make room and are overwritten at
// once.
void ListBox::InsertNewIds(int index, std::size_t count) {
  const std::uint64_t first = next_entry_id.fetch_add(count);
  ids_.insert(ids_.begin() + index, count, 0);
  std::iota(ids_.begin() + index, ids_.begin() + index + count, first);
}

// The shared course of all insertions. `put` gets the resolved index and must add exactly `count`
// views to entries_ there, as selected_ and ids_ grow by that many. An index of -1 appends; one
// outside the list gives -1 before anyone is told.
template <typename Put>
int ListBox::InsertFilled(int index, std::size_t count, Put put) {
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return -1;
  if (count == 0) return index;
  const int n = static_cast<int>(count);
  Reserve(selected_, count);
  Reserve(ids_, count);
  std::vector<int> at;
  // Filled before the change, so that nothing is left to allocate for it when the recorder is
  // told.
  if (recorder_) {
    at.resize(count);
    std::iota(at.begin(), at.end(), index);
    recorder_->BeforeChange(*this);
  }
  if (observer_) observer_->ListAboutToInsert(index, n);
  put(index);
  selected_.insert(selected_.begin() + index, count, 0);
  InsertNewIds(index, count);
  // A list box keeps its caret on the same index when entries go in before it.
  if (caret_ < 0) caret_ = 0;
  if (observer_) observer_->ListInserted(index, n);
  if (recorder_) recorder_->Inserted(*this, std::move(at));
  return index;
}

int ListBox::InsertString(int index, std::string_view text) {
  arena_.Reserve(text.size());
  Reserve(entries_, 1);
  return InsertFilled(index, 1, [&](int at) {
    entries_.insert(entries_.begin() + at, arena_.Store(text));
  });
}

// The texts are stored inside the callback, so a refused index stores none of them.
int ListBox::InsertStrings(int index, const std::vector<std::string>& texts) {
  std::size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  arena_.Reserve(bytes);
  Reserve(entries_, texts.size());
  std::vector<std::string_view> views;
  views.reserve(texts.size());
  return InsertFilled(index, texts.size(), [&](int at) {
    for (const std::string& text : texts) views.push_back(arena_.Store(text));
    entries_.insert(entries_.begin() + at, views.begin(), views.end());
  });
}

// The index is resolved and checked here as well as in InsertFilled, because the arena is absorbed
// before that call and a refused index must leave `texts` with its bytes.
int ListBox::InsertTexts(int index, ArenaTexts&& texts) {
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return -1;
  std::vector<std::string_view>& views = texts.texts;
  // Into the front of a list that holds fewer entries (a loaded file's
  // questions before the end marker): the list's entries go after the new
  // ones in their vector, which becomes the list's, so the many are not
  // copied.
  const bool take_vector = index == 0 && views.size() >= entries_.size();
  if (take_vector) {
    views.reserve(views.size() + entries_.size());
  } else {
    Reserve(entries_, views.size());
  }
  // The views are used afterwards as they stand, so this relies on the absorbed bytes keeping
  // their addresses.
  arena_.Absorb(std::move(texts.arena));
  // The size is passed by value before the callback runs; taking the vector then appends the old
  // entries to `views`, which must not raise the count.
  return InsertFilled(index, views.size(), [&](int at) {
    if (take_vector) {
      views.insert(views.end(), entries_.begin(), entries_.end());
      entries_.swap(views);
    } else {
      entries_.insert(entries_.begin() + at, views.begin(), views.end());
    }
  });
}

// Compact gets entries_ so that the views can follow their bytes. A view copied out of entries_
// earlier must not be used after this.
void ListBox::CompactIfWorthwhile() {
  if (arena_.ShouldCompact()) arena_.Compact(entries_);
}

int ListBox::DeleteString(int index) {
  if (index < 0 || index >= Count()) return -1;
  DeleteIndices({index});
  return Count();
}

// The indices must be in range, ascending and without duplicates, because Take matches them in a
// single forward walk.
void ListBox::DeleteIndices(const std::vector<int>& ascending) {
  if (ascending.empty()) return;
  if (!recorder_) {
    Take(ascending, nullptr);
    return;
  }
  std::vector<int> at = ascending;
  std::vector<std::string> texts;
  texts.reserve(ascending.size());
  recorder_->BeforeChange(*this);
  Take(ascending, &texts);
  recorder_->Removed(*this, std::move(at), std::move(texts));
}

// Removes the entries and, when `taken` is given, appends their texts to it as copies, made before
// the arena lets the bytes go.
void ListBox::Take(const std::vector<int>& ascending,
                   std::vector<std::string>* taken) {
  if (ascending.empty()) return;
  // One run is announced as a removal; scattered indices as a reset.
  const int first = ascending.front();
  // Indices 3, 4, 5 give 5 - 3 + 1 = 3, their number, so they are one run; 3 and 5 give 3 for two
  // indices and are not.
  const bool one_run =
      ascending.back() - first + 1 == static_cast<int>(ascending.size());
  if (observer_) {
    if (one_run) {
      observer_->ListAboutToRemove(first, static_cast<int>(ascending.size()));
    } else {
      observer_->ListAboutToReset();
    }
  }
  // One compaction pass over the vectors.
  std::size_t next = 0, write = 0;
  // Survivors slide down over the gaps: taking 1 and 3 from A B C D E moves C to 1 and E to 2, and
  // the vectors are then cut to 3.
  for (std::size_t read = 0; read < entries_.size(); ++read) {
    if (next < ascending.size() &&
        static_cast<std::size_t>(ascending[next]) == read) {
      ++next;
      selected_count_ -= selected_[read];
      if (taken) taken->emplace_back(entries_[read]);
      arena_.Release(entries_[read].size());
      continue;
    }
    if (write != read) {
      entries_[write] = entries_[read];
      ids_[write] = ids_[read];
      selected_[write] = selected_[read];
    }
    ++write;
  }
  int removed = static_cast<int>(entries_.size() - write);
  entries_.resize(write);
  ids_.resize(write);
  selected_.resize(write);
  ClampCaret();
  CompactIfWorthwhile();
  if (!observer_) return;
  if (one_run) {
    observer_->ListRemoved(first, removed);
  } else {
    observer_->ListReset();
  }
}

// Setting the same text again still tells the observer, but records nothing.
bool ListBox::SetText(int index, std::string_view text) {
  if (index < 0 || index >= Count()) return false;
  const bool told = recorder_ && text != entries_[index];
  std::string old_text;
  if (told) {
    old_text.assign(entries_[index]);
    recorder_->BeforeChange(*this);
  }
  // Stored before the old text is let go: `text` may be a view of it.
  const std::string_view stored = arena_.Store(text);
  arena_.Release(entries_[index].size());
  entries_[index] = stored;
  CompactIfWorthwhile();
  if (observer_) observer_->ListChanged(index, index);
  if (told) recorder_->Replaced(*this, index, std::move(old_text));
  return true;
}

// The entries are views of the bytes in the same state, so both must be taken over together. The
// selection count is worked out again from the flags.
void ListBox::RestoreState(State&& state) {
  if (observer_) observer_->ListAboutToReset();
  entries_ = std::move(state.entries);
  arena_.Restore(std::move(state.bytes));
  ids_ = std::move(state.ids);
  selected_ = std::move(state.selected);
  selected_count_ =
      static_cast<int>(std::count(selected_.begin(), selected_.end(), 1));
  caret_ = state.caret;
  anchor_ = state.anchor;
  if (observer_) observer_->ListReset();
}

void ListBox::ResetContent() {
  if (observer_) observer_->ListAboutToReset();
  entries_.clear();
  arena_.Clear();
  ids_.clear();
  selected_.clear();
  selected_count_ = 0;
  caret_ = -1;
  anchor_ = 0;
  if (observer_) observer_->ListReset();
  if (recorder_) recorder_->Reset(*this);
}

// The entry at from[i] ends at to[i]. Both lists must be ascending and in range; lists of unequal
// length, or equal lists, change nothing and tell nobody.
void ListBox::MoveEntries(const std::vector<int>& from,
                          const std::vector<int>& to) {
  if (from.empty() || from.size() != to.size() || from == to) return;
  if (recorder_) recorder_->BeforeChange(*this);
  Move(from, to);
  if (recorder_) recorder_->Moved(*this, from, to);
}

// Moving {1} to {3} in A B C D E lifts out B, closes up to A C D E, then fills from the back to A
// C D B E. Ids and selection flags travel with their entries, and the caret and anchor stay on the
// entries they were on.
void ListBox::Move(const std::vector<int>& from, const std::vector<int>& to) {
  const std::size_t k = from.size();
  const int n = Count();
  std::vector<std::string_view> moved;
  std::vector<std::uint64_t> moved_ids;
  std::vector<std::uint8_t> moved_selected;
  moved.reserve(k);
  moved_ids.reserve(k);
  moved_selected.reserve(k);
  // Where an index of the old order stands in the new one: a moved entry at
  // its place in `to`; any other at the place of the same rank among those
  // `to` leaves free.
  auto map = [&](int index) {
    if (index < 0 || index >= n) return index;
    auto it = std::lower_bound(from.begin(), from.end(), index);
    if (it != from.end() && *it == index) return to[it - from.begin()];
    // In that example C, index 2, has rank 1 and stays at 1, while E, index 4, has rank 3 and is
    // pushed past the taken place 3 to 4.
    int place = index - static_cast<int>(it - from.begin());
    for (int t : to) {
      if (t > place) break;
      ++place;
    }
    return place;
  };
  const int caret = map(caret_);
  const int anchor = map(anchor_);
  // The others close up at the front, then spread out from the back around
  // the places of the moved ones.
  std::size_t next = 0, write = 0;
  for (int read = 0; read < n; ++read) {
    if (next < k && from[next] == read) {
      moved.push_back(entries_[read]);
      moved_ids.push_back(ids_[read]);
      moved_selected.push_back(selected_[read]);
      ++next;
      continue;
    }
    if (write != static_cast<std::size_t>(read)) {
      entries_[write] = entries_[read];
      ids_[write] = ids_[read];
      selected_[write] = selected_[read];
    }
    ++write;
  }
  int j = static_cast<int>(k) - 1;
  int source = n - static_cast<int>(k) - 1;
  // Going backwards is what makes this work in place: `source` is never above `place`, so no entry
  // is overwritten before it has been read.
  for (int place = n - 1; place >= 0; --place) {
    if (j >= 0 && to[j] == place) {
      entries_[place] = moved[j];
      ids_[place] = moved_ids[j];
      selected_[place] = moved_selected[j];
      --j;
    } else {
      if (source != place) {
        entries_[place] = entries_[source];
        ids_[place] = ids_[source];
        selected_[place] = selected_[source];
      }
      --source;
    }
  }
  caret_ = caret;
  anchor_ = anchor;
  if (!observer_) return;
  // Entries outside this span keep their places, so a changed range is enough.
  observer_->ListChanged(std::min(from.front(), to.front()),
                         std::max(from.back(), to.back()));
  observer_->ListCaretMoved(caret_, true);
}

// The inverse of RestoreByPutting: this fills `texts` and that one empties it, so the pair can be
// repeated with the same `at`.
void ListBox::RestoreByTaking(const std::vector<int>& at,
                              std::vector<std::string>& texts) {
  texts.clear();
  texts.reserve(at.size());
  Take(at, &texts);
}

// `at` gives places in the grown list, ascending. Putting B and D at {1, 3} into A C E moves E to
// 4, sets D at 3, moves C to 2 and sets B at 1.
void ListBox::RestoreByPutting(const std::vector<int>& at,
                               std::vector<std::string>& texts) {
  const std::size_t k = at.size();
  if (k == 0) return;
  std::size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  arena_.Reserve(bytes);
  Reserve(entries_, k);
  Reserve(ids_, k);
  Reserve(selected_, k);
  const int first = at.front();
  const bool one_run = at.back() - first + 1 == static_cast<int>(k);
  if (observer_) {
    if (one_run) {
      observer_->ListAboutToInsert(first, static_cast<int>(k));
    } else {
      observer_->ListAboutToReset();
    }
  }
  const int old_count = Count();
  entries_.resize(old_count + k);
  ids_.resize(old_count + k);
  selected_.resize(old_count + k);
  // One past the claimed block, since the places are filled from the back and each takes the next
  // lower id. The entries return under new ids, so an id kept from before their removal no longer
  // finds them.
  std::uint64_t id = next_entry_id.fetch_add(k) + k;
  int j = static_cast<int>(k) - 1;
  int source = old_count - 1;
  // Once the last text is placed, the entries before it already stand where they belong.
  for (int place = old_count + static_cast<int>(k) - 1; place >= 0 && j >= 0;
       --place) {
    if (at[j] == place) {
      entries_[place] = arena_.Store(texts[j]);
      ids_[place] = --id;
      selected_[place] = 0;
      --j;
    } else {
      entries_[place] = entries_[source];
      ids_[place] = ids_[source];
      selected_[place] = selected_[source];
      --source;
    }
  }
  texts.clear();
  if (caret_ < 0) caret_ = 0;
  if (!observer_) return;
  if (one_run) {
    observer_->ListInserted(first, static_cast<int>(k));
  } else {
    observer_->ListReset();
  }
}

// Leaves the replaced text in `text`, so the same call made again reverses it. The index is not
// checked and must be valid.
void ListBox::RestoreByExchanging(int index, std::string& text) {
  std::string old_text(entries_[index]);
  arena_.Reserve(text.size());
  const std::string_view stored = arena_.Store(text);
  arena_.Release(entries_[index].size());
  entries_[index] = stored;
  text.swap(old_text);
  CompactIfWorthwhile();
  if (observer_) observer_->ListChanged(index, index);
}

// Calling it with the two lists exchanged moves the entries back.
void ListBox::RestoreByMoving(const std::vector<int>& from,
                              const std::vector<int>& to) {
  if (from.empty()) return;
  Move(from, to);
}

// An empty list has caret -1, and the observer is not told of it.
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
  const std::uint8_t value = selected ? 1 : 0;
  // The flags are 0 or 1, so this adds 1, 0 or -1, and selecting an entry twice counts it once.
  selected_count_ += value - selected_[index];
  selected_[index] = value;
  if (observer_) observer_->ListChanged(index, index);
}

// Takes the ends in either order and cuts off what lies outside the list.
void ListBox::SetSelectedRange(int first, int last, bool selected) {
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  last = std::min(last, Count() - 1);
  if (first > last) return;
  const int before = static_cast<int>(
      std::count(selected_.begin() + first, selected_.begin() + last + 1, 1));
  std::fill(selected_.begin() + first, selected_.begin() + last + 1,
            selected ? 1 : 0);
  // Selecting 2 to 5 with one of them already selected adds 4 - 1 = 3; clearing the same range
  // takes off 1.
  selected_count_ += (selected ? last - first + 1 : 0) - before;
  if (observer_) observer_->ListChanged(first, last);
}

void ListBox::SetAllSelected(bool selected) {
  if (entries_.empty()) return;
  SetSelectedRange(0, Count() - 1, selected);
}

std::vector<int> ListBox::SelectedIndices() const {
  std::vector<int> out;
  for (int i = 0; i < Count(); ++i)
    if (selected_[i]) out.push_back(i);
  return out;
}

// Both ends of a run are inclusive: flags 0 1 1 0 1 give (1, 2) and (4, 4).
std::vector<ListBox::Run> ListBox::SelectedRuns() const {
  std::vector<Run> runs;
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    if (!selected_[i]) continue;
    int last = i;
    while (last + 1 < n && selected_[last + 1]) ++last;
    runs.emplace_back(i, last);
    i = last;
  }
  return runs;
}

// Replaces the whole selection. The runs must not overlap, as those from SelectedRuns do not,
// because each adds its full length to the count.
void ListBox::SetSelectedRuns(const std::vector<Run>& runs) {
  if (entries_.empty()) return;
  std::fill(selected_.begin(), selected_.end(), 0);
  selected_count_ = 0;
  for (const Run& run : runs) {
    const int first = std::max(run.first, 0);
    const int last = std::min(run.second, Count() - 1);
    if (first > last) continue;
    std::fill(selected_.begin() + first, selected_.begin() + last + 1, 1);
    selected_count_ += last - first + 1;
  }
  if (observer_) observer_->ListChanged(0, Count() - 1);
}

// Keeps the caret's index where it is still valid, so after a removal it may stand on the entry
// that moved up.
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
