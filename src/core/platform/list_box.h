// The list-box object that holds one genre list: its entries (byte strings),
// the caret index and the extended selection. It is the only copy of the
// questions; the Qt list view is a face on it through ListBoxObserver.
//
// Every operation is linear or better in the number of entries; batch
// insertion and removal touch the vector once. The entries' bytes live in
// the list's TextArena: a view of an entry's text stays valid until the list
// next changes.
#ifndef VEXLORM_PLATFORM_LIST_BOX_H_
#define VEXLORM_PLATFORM_LIST_BOX_H_

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text_arena.h"

namespace vexlorm {

class ListBox;

// Told of every change of a list's entries made by a command, with what the
// change took away, so that it can be taken back (the editor's undo
// history). BeforeChange comes while the list is still as it was; the other
// calls come after the change. The history's own putting back goes through
// the Restore* operations below, which are not told.
class ListBoxRecorder {
 public:
  virtual ~ListBoxRecorder() = default;
  virtual void BeforeChange(const ListBox& list) = 0;
  // Entries now stand at the ascending indices `at`.
  virtual void Inserted(const ListBox& list, std::vector<int> at) = 0;
  // The entries that stood at the ascending indices `at` are gone; `texts`
  // are theirs, in the same order.
  virtual void Removed(const ListBox& list, std::vector<int> at,
                       std::vector<std::string> texts) = 0;
  // The entry at `index` had `old_text` (told only when the text changed).
  virtual void Replaced(const ListBox& list, int index,
                        std::string old_text) = 0;
  // The entries at the ascending `from` now stand at the ascending `to`.
  virtual void Moved(const ListBox& list, const std::vector<int>& from,
                     const std::vector<int>& to) = 0;
  // Every entry went (ResetContent): the list starts anew.
  virtual void Reset(const ListBox& list) = 0;
};

// Told of every change so that a view can follow. Programmatic changes do not
// count as the list's own notifications (those come from the view when the
// user acts on the list).
class ListBoxObserver {
 public:
  virtual ~ListBoxObserver() = default;
  // Each structural change is announced before it is made and reported
  // after it, so that a Qt model can bracket it.
  virtual void ListAboutToReset() = 0;
  virtual void ListReset() = 0;  // everything may have changed
  virtual void ListAboutToInsert(
      int first, int count) = 0;  // entries [first, first+count)
  virtual void ListInserted(int first, int count) = 0;
  virtual void ListAboutToRemove(int first, int count) = 0;
  virtual void ListRemoved(int first, int count) = 0;
  virtual void ListChanged(
      int first, int last) = 0;  // texts or selection in [first, last]
  virtual void ListCaretMoved(int caret, bool scroll_into_view) = 0;
};

// A list's texts in order, as views; valid until the list next changes.
class ListTexts {
 public:
  using value_type = std::string_view;
  using const_iterator = const std::string_view*;
  using iterator = const_iterator;

  explicit ListTexts(std::span<const std::string_view> texts) : texts_(texts) {}
  std::size_t size() const { return texts_.size(); }
  bool empty() const { return texts_.empty(); }
  std::string_view operator[](std::size_t i) const { return texts_[i]; }
  std::string_view back() const { return texts_.back(); }
  const_iterator begin() const { return texts_.data(); }
  const_iterator end() const { return texts_.data() + texts_.size(); }
  // A copy that owns its bytes.
  std::vector<std::string> Strings() const { return {begin(), end()}; }

  friend bool operator==(ListTexts a, ListTexts b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(ListTexts a, const std::vector<std::string>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::span<const std::string_view> texts_;
};

class ListBox {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  std::string_view Text(int index) const { return entries_[index]; }
  // Every entry has an id of its own, never 0 and never given twice in a
  // run of the program: it goes with the entry when entries move and when
  // its text is replaced, and dies with the entry. An entry put back by the
  // history is a new one.
  std::uint64_t EntryId(int index) const { return ids_[index]; }
  // The entry's index now, or -1 when the list no longer holds it.
  int IndexOfEntry(std::uint64_t id) const;
  ListTexts Entries() const { return ListTexts(entries_); }
  // The bytes the list's arena counts as held for its texts, those no
  // longer used included.
  std::size_t TextBytesHeld() const { return arena_.counted_bytes(); }

  // LB_INSERTSTRING: inserts before `index`; an index of -1 or Count()
  // appends. Returns the index used, or -1 when out of range.
  int InsertString(int index, std::string_view text);
  // Inserts all of `texts` before `index` in one step.
  int InsertStrings(int index, const std::vector<std::string>& texts);
  // As InsertStrings, taking over the texts' arena instead of copying them.
  int InsertTexts(int index, ArenaTexts&& texts);
  // Removes one entry; returns the new count, or -1 when out of range.
  int DeleteString(int index);
  // Removes the entries at the given ascending, distinct indices in one pass.
  void DeleteIndices(const std::vector<int>& ascending);
  // Replaces an entry's text in place; the selection stays. `text` may be a
  // view of one of the list's own entries.
  bool SetText(int index, std::string_view text);
  void ResetContent();
  // Moves the entries at the ascending indices `from` so that they stand at
  // the ascending indices `to` (as many), in their order; every other entry
  // keeps its order in the places left. Selection and caret go with their
  // entries. One pass over the list, with room for the moved entries alone.
  void MoveEntries(const std::vector<int>& from, const std::vector<int>& to);

  // The history's putting back, not told to the recorder. Each asks for its
  // memory before it changes anything.
  // Takes out the entries at the ascending indices `at` into `texts`
  // (cleared first).
  void RestoreByTaking(const std::vector<int>& at,
                       std::vector<std::string>& texts);
  // Puts `texts` back so that they stand at the ascending indices `at` of
  // the list afterwards, unselected; `texts` is left empty.
  void RestoreByPutting(const std::vector<int>& at,
                        std::vector<std::string>& texts);
  // Swaps the text of entry `index` with `text`.
  void RestoreByExchanging(int index, std::string& text);
  // As MoveEntries.
  void RestoreByMoving(const std::vector<int>& from,
                       const std::vector<int>& to);

  // Caret: -1 only while the list is empty.
  int Caret() const { return caret_; }
  void SetCaret(int index, bool scroll_into_view = true);

  bool IsSelected(int index) const { return selected_[index] != 0; }
  void SetSelected(int index, bool selected);
  // Sets every entry of [first, last] (inclusive) to `selected`.
  void SetSelectedRange(int first, int last, bool selected);
  void SetAllSelected(bool selected);
  int SelectedCount() const { return selected_count_; }
  std::vector<int> SelectedIndices() const;  // ascending
  // The selection as inclusive runs [first, last], ascending; and back:
  // exactly the entries of `runs` selected afterwards.
  using Run = std::pair<int, int>;
  std::vector<Run> SelectedRuns() const;
  void SetSelectedRuns(const std::vector<Run>& runs);

  // The anchor of a shift-extended selection, kept for the view.
  int Anchor() const { return anchor_; }
  void SetAnchor(int index) { anchor_ = index; }

  void SetObserver(ListBoxObserver* observer) { observer_ = observer; }
  void SetRecorder(ListBoxRecorder* recorder) { recorder_ = recorder; }

  // Entries, selection, caret and anchor: a copy to return to when a
  // command fails half-way. Restoring moves the copy back without
  // allocating and is told to the observer as a reset.
  struct State {
    std::vector<std::string_view> entries;
    TextArena::Snapshot bytes;
    std::vector<std::uint64_t> ids;
    std::vector<std::uint8_t> selected;
    int caret = -1;
    int anchor = 0;
  };
  State SaveState() const {
    return {entries_, arena_.TakeSnapshot(), ids_, selected_, caret_, anchor_};
  }
  void RestoreState(State&& state);

 private:
  void ClampCaret();
  // Inserts `count` entries before `index` in one step: `put(index)` puts
  // their views into entries_, with every allocation taken beforehand.
  template <typename Put>
  int InsertFilled(int index, std::size_t count, Put put);
  // Copies the texts still in use into one block once enough are unused.
  void CompactIfWorthwhile();
  // Removes the entries at the ascending indices, moving their texts into
  // `taken` when it is given; tells the observer.
  void Take(const std::vector<int>& ascending, std::vector<std::string>* taken);
  void Move(const std::vector<int>& from, const std::vector<int>& to);

  // Ids for `count` new entries at `index` of ids_ (room taken beforehand).
  void InsertNewIds(int index, std::size_t count);

  std::vector<std::string_view> entries_;
  TextArena arena_;
  // Parallel to entries_, as selected_ is.
  std::vector<std::uint64_t> ids_;
  std::vector<std::uint8_t> selected_;
  int selected_count_ = 0;
  int caret_ = -1;
  int anchor_ = 0;
  ListBoxObserver* observer_ = nullptr;
  ListBoxRecorder* recorder_ = nullptr;
};

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_LIST_BOX_H_
