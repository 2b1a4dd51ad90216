// The list-box object that holds one genre list: its entries (byte strings),
// the caret index and the extended selection. It is the only copy of the
// questions; the Qt list view is a face on it through ListBoxObserver.
//
// Every operation is linear or better in the number of entries; batch
// insertion and removal touch the vector once.
#ifndef VEXLORM_PLATFORM_LIST_BOX_H_
#define VEXLORM_PLATFORM_LIST_BOX_H_

#include <cstdint>
#include <string>
#include <vector>

namespace vexlorm {

// Told of every change so that a view can follow. Programmatic changes do not
// count as the list's own notifications (those come from the view when the
// user acts on the list).
class ListBoxObserver {
 public:
  virtual ~ListBoxObserver() = default;
  // Each structural change is announced before it is made and reported
  // after it, so that a Qt model can bracket it.
  virtual void ListAboutToReset() = 0;
  virtual void ListReset() = 0;                                 // everything may have changed
  virtual void ListAboutToInsert(int first, int count) = 0;     // entries [first, first+count)
  virtual void ListInserted(int first, int count) = 0;
  virtual void ListAboutToRemove(int first, int count) = 0;
  virtual void ListRemoved(int first, int count) = 0;
  virtual void ListChanged(int first, int last) = 0;     // texts or selection in [first, last]
  virtual void ListCaretMoved(int caret, bool scroll_into_view) = 0;
};

class ListBox {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  const std::string& Text(int index) const { return entries_[index]; }
  const std::vector<std::string>& Entries() const { return entries_; }

  // LB_INSERTSTRING: inserts before `index`; an index of -1 or Count()
  // appends. Returns the index used, or -1 when out of range.
  int InsertString(int index, std::string text);
  // Inserts all of `texts` before `index` in one step.
  int InsertStrings(int index, std::vector<std::string> texts);
  // Removes one entry; returns the new count, or -1 when out of range.
  int DeleteString(int index);
  // Removes the entries at the given ascending, distinct indices in one pass.
  void DeleteIndices(const std::vector<int>& ascending);
  // Replaces an entry's text in place; the selection stays.
  bool SetText(int index, std::string text);
  void ResetContent();

  // Caret: -1 only while the list is empty.
  int Caret() const { return caret_; }
  void SetCaret(int index, bool scroll_into_view = true);

  bool IsSelected(int index) const { return selected_[index] != 0; }
  void SetSelected(int index, bool selected);
  // Sets every entry of [first, last] (inclusive) to `selected`.
  void SetSelectedRange(int first, int last, bool selected);
  void SetAllSelected(bool selected);
  int SelectedCount() const;
  std::vector<int> SelectedIndices() const;  // ascending

  // The anchor of a shift-extended selection, kept for the view.
  int Anchor() const { return anchor_; }
  void SetAnchor(int index) { anchor_ = index; }

  void SetObserver(ListBoxObserver* observer) { observer_ = observer; }

  // Entries, selection, caret and anchor: a copy to return to when a
  // command fails half-way. Restoring moves the copy back without
  // allocating and is told to the observer as a reset.
  struct State {
    std::vector<std::string> entries;
    std::vector<std::uint8_t> selected;
    int caret = -1;
    int anchor = 0;
  };
  State SaveState() const { return {entries_, selected_, caret_, anchor_}; }
  void RestoreState(State&& state);

 private:
  void ClampCaret();

  std::vector<std::string> entries_;
  std::vector<std::uint8_t> selected_;
  int caret_ = -1;
  int anchor_ = 0;
  ListBoxObserver* observer_ = nullptr;
};

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_LIST_BOX_H_
