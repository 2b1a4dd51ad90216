/*
 * Drives a ListBox through its public calls and compares the resulting entries, selection, caret
 * and ids with written-out expectations. Entries are joined with commas, and what the list tells
 * its observer is kept as short strings, so one comparison covers a whole sequence. The fixture
 * points the observer at its list before each test, and Fill attaches the observer after
 * inserting, so a test starts with an empty event log unless it attached the observer earlier. The
 * parameterized suites run one body over tables of deletions and moves; the id fixture renumbers
 * ids so that they can be written down.
 */
#include "platform/list_box.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vexlorm {
namespace {

// Turns observer calls into strings and checks their order on the way. At most one change may be
// open at a time: an announcement opens it, the matching report closes it.
class RecordingObserver : public ListBoxObserver {
 public:
  // Each announcement and its report are recorded as one event, after
  // checking that they bracket the same change and that the list had not
  // changed yet when it was announced.
  std::vector<std::string> events;
  // Not owned. It must be set before the first announcement, which reads the count through it.
  const ListBox* list = nullptr;

  void ListAboutToReset() override { Announce("reset"); }
  void ListReset() override { Report("reset"); }
  void ListAboutToInsert(int first, int count) override {
    // Worded like the report, though nothing is inserted yet, because Report compares the two
    // strings for equality.
    Announce("inserted " + Pair(first, count));
  }
  void ListInserted(int first, int count) override {
    Report("inserted " + Pair(first, count));
    // Holds only if the announcement came before the entries went in: with 3 entries and a batch
    // of 3, the count is 3 when announced and 6 here. An announcement made after the insertion
    // would have stored 6 and failed.
    EXPECT_EQ(list->Count(), count_when_announced_ + count);
  }
  void ListAboutToRemove(int first, int count) override {
    Announce("removed " + Pair(first, count));
  }
  void ListRemoved(int first, int count) override {
    Report("removed " + Pair(first, count));
    EXPECT_EQ(list->Count(), count_when_announced_ - count);
  }
  // Text, selection and caret changes have no announcement, so they go straight into the log
  // without touching the pending one.
  void ListChanged(int first, int last) override {
    events.push_back("changed " + Pair(first, last));
  }
  void ListCaretMoved(int caret, bool scroll) override {
    events.push_back("caret " + std::to_string(caret) +
                     (scroll ? " scroll" : ""));
  }

 private:
  static std::string Pair(int a, int b) {
    return std::to_string(a) + " " + std::to_string(b);
  }
  void Announce(const std::string& event) {
    EXPECT_EQ(pending_, "") << "announced inside another change";
    pending_ = event;
    count_when_announced_ = list->Count();
  }
  // An event enters the log here and not when it is announced. A change that is announced but not
  // reported therefore leaves no event, and makes the next announcement fail.
  void Report(const std::string& event) {
    EXPECT_EQ(pending_, event) << "reported without its announcement";
    pending_.clear();
    events.push_back(event);
  }

  // Empty while no change is open.
  std::string pending_;
  int count_when_announced_ = 0;
};

class ListBoxTest : public ::testing::Test {
 protected:
  // A list "0".."n-1" with the observer attached afterwards.
  void Fill(int n) {
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) texts.push_back(std::to_string(i));
    list_.InsertStrings(0, std::move(texts));
    // Attached after the insertion, so filling leaves no event, unless a test had already attached
    // the observer itself.
    list_.SetObserver(&observer_);
  }
  std::string Joined() const {
    std::string out;
    for (std::string_view s : list_.Entries())
      out += (out.empty() ? "" : ",") + std::string(s);
    return out;
  }

  void SetUp() override { observer_.list = &list_; }

  ListBox list_;
  RecordingObserver observer_;
};

TEST_F(ListBoxTest, InsertStringAtAnIndexAtTheEndAndOutOfRange) {
  list_.SetObserver(&observer_);
  EXPECT_EQ(list_.Caret(), -1);
  EXPECT_EQ(list_.InsertString(0, "b"), 0);
  EXPECT_EQ(list_.Caret(), 0);  // a list with entries always has a caret
  // The list grows as b; b,d; b,d,e; a,b,d,e; a,b,c,d,e. Both -1 and Count() append, and the index
  // returned is the real position, not the -1 passed in.
  EXPECT_EQ(list_.InsertString(-1, "d"), 1);
  EXPECT_EQ(list_.InsertString(list_.Count(), "e"), 2);
  EXPECT_EQ(list_.InsertString(0, "a"), 0);
  EXPECT_EQ(list_.InsertString(2, "c"), 2);
  // With 5 entries, 5 would still append and 6 is the first index out of range. Of the negative
  // indices tried, -1 means append and -2 is refused.
  EXPECT_EQ(list_.InsertString(6, "x"), -1);
  EXPECT_EQ(list_.InsertString(-2, "x"), -1);
  EXPECT_EQ(Joined(), "a,b,c,d,e");
  // Five insertions, five events: the refused calls leave none, and the caret's step from -1 to 0
  // is not told as a caret move.
  EXPECT_EQ(
      observer_.events,
      (std::vector<std::string>{"inserted 0 1", "inserted 1 1", "inserted 2 1",
                                "inserted 0 1", "inserted 2 1"}));
}

TEST_F(ListBoxTest, BatchInsertionIsOneStep) {
  Fill(3);
  EXPECT_EQ(list_.InsertStrings(1, {"a", "b", "c"}), 1);
  // The first batch made the count 6, so -1 resolves to 6.
  EXPECT_EQ(list_.InsertStrings(-1, {"y", "z"}), 6);
  // An empty batch is accepted and returns its index, but announces nothing, which is why only two
  // events are expected below.
  EXPECT_EQ(list_.InsertStrings(2, {}), 2);
  EXPECT_EQ(list_.InsertStrings(9, {"x"}), -1);
  EXPECT_EQ(Joined(), "0,a,b,c,1,2,y,z");
  EXPECT_EQ(observer_.events,
            (std::vector<std::string>{"inserted 1 3", "inserted 6 2"}));
}

TEST_F(ListBoxTest, SelectionMovesWithItsEntries) {
  Fill(5);
  list_.SetSelected(1, true);
  list_.SetSelected(3, true);
  list_.InsertStrings(2, {"a", "b"});  // 0,1,a,b,2,3,4
  EXPECT_EQ(list_.SelectedIndices(), (std::vector<int>{1, 5}));
  EXPECT_FALSE(list_.IsSelected(2));  // new entries come in unselected
  list_.DeleteString(0);              // 1,a,b,2,3,4
  EXPECT_EQ(list_.SelectedIndices(), (std::vector<int>{0, 4}));
  // Takes out a, b and 4. The selected 3 stood at index 4 and has two removed entries before it,
  // so it ends at 2.
  list_.DeleteIndices({1, 2, 5});  // 1,2,3
  EXPECT_EQ(Joined(), "1,2,3");
  EXPECT_EQ(list_.SelectedIndices(), (std::vector<int>{0, 2}));
  // The count is stored apart from the flags, so it is checked separately from the indices.
  EXPECT_EQ(list_.SelectedCount(), 2);
}

struct DeleteCase {
  // Becomes the last part of the test's name, so it must be unique in the table and a valid test
  // name.
  const char* name;
  std::vector<int> indices;
  std::string remaining;
  std::string event;
};

class ListBoxDeleteTest : public ListBoxTest,
                          public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(ListBoxDeleteTest, DeleteIndices) {
  const DeleteCase& c = GetParam();
  Fill(8);
  // Both ends and one in the middle, so that the cases remove none, some or all of the selected
  // entries.
  for (int i : {0, 3, 7}) list_.SetSelected(i, true);
  // Selecting was reported as changes; dropping those leaves the deletion's single event to
  // compare.
  observer_.events.clear();
  list_.DeleteIndices(c.indices);
  EXPECT_EQ(Joined(), c.remaining);
  EXPECT_EQ(observer_.events, std::vector<std::string>{c.event});
  // The selection stays with the entries that remain.
  for (int i = 0; i < list_.Count(); ++i) {
    // Fill made each text equal to its original index, so the text tells which entries were
    // selected before the deletion.
    std::string_view text = list_.Text(i);
    EXPECT_EQ(list_.IsSelected(i), text == "0" || text == "3" || text == "7")
        << text;
  }
}

// One unbroken run fits a single first-and-count pair and is told as a removal. Indices with a
// gap, such as 1, 2, 5, 6, are told as one reset instead of several removals.
INSTANTIATE_TEST_SUITE_P(
    ListBox, ListBoxDeleteTest,
    ::testing::Values(
        DeleteCase{"One", {4}, "0,1,2,3,5,6,7", "removed 4 1"},
        DeleteCase{"OneRun", {2, 3, 4}, "0,1,5,6,7", "removed 2 3"},
        DeleteCase{"RunAtTheStart", {0, 1}, "2,3,4,5,6,7", "removed 0 2"},
        DeleteCase{"RunAtTheEnd", {5, 6, 7}, "0,1,2,3,4", "removed 5 3"},
        DeleteCase{"Everything", {0, 1, 2, 3, 4, 5, 6, 7}, "", "removed 0 8"},
        DeleteCase{"TwoRuns", {1, 2, 5, 6}, "0,3,4,7", "reset"},
        DeleteCase{"Scattered", {0, 3, 7}, "1,2,4,5,6", "reset"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, DeletingNothingChangesNothing) {
  Fill(3);
  list_.DeleteIndices({});
  EXPECT_EQ(list_.DeleteString(3), -1);
  EXPECT_EQ(list_.DeleteString(-1), -1);
  EXPECT_EQ(Joined(), "0,1,2");
  EXPECT_TRUE(observer_.events.empty());
}

TEST_F(ListBoxTest, CaretStaysInsideTheListAfterDeletions) {
  Fill(10);
  list_.SetCaret(4);
  list_.DeleteIndices({7, 8});  // after the caret
  EXPECT_EQ(list_.Caret(), 4);
  list_.SetCaret(7);  // the last entry
  // Eight entries become six, so the caret at 7 falls past the end and is pulled back to 5, the
  // new last index.
  list_.DeleteIndices({6, 7});
  EXPECT_EQ(list_.Count(), 6);
  EXPECT_EQ(list_.Caret(), 5);
  // The value returned is the new count, which here happens to equal the index removed.
  EXPECT_EQ(list_.DeleteString(5), 5);
  EXPECT_EQ(list_.Caret(), 4);
  list_.DeleteIndices({0, 1, 2, 3, 4});
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(list_.Caret(), -1);
  list_.InsertString(0, "new");
  EXPECT_EQ(list_.Caret(), 0);
}

TEST_F(ListBoxTest, SetCaretClampsAndTellsTheView) {
  list_.SetObserver(&observer_);
  list_.SetCaret(3);
  EXPECT_EQ(list_.Caret(), -1);  // nothing to put it on
  // The observer is already attached, so this insertion is the first event; the caret call on the
  // empty list left none.
  Fill(4);
  list_.SetCaret(9);
  EXPECT_EQ(list_.Caret(), 3);
  list_.SetCaret(-5, false);
  EXPECT_EQ(list_.Caret(), 0);
  EXPECT_EQ(
      observer_.events,
      (std::vector<std::string>{"inserted 0 4", "caret 3 scroll", "caret 0"}));
}

TEST_F(ListBoxTest, SetTextKeepsSelectionAndCaret) {
  Fill(3);
  list_.SetSelected(1, true);
  list_.SetCaret(1);
  observer_.events.clear();
  EXPECT_TRUE(list_.SetText(1, "one"));
  // Index 3 equals Count(): it appends when inserting, but there is no entry there to replace, so
  // the call fails and leaves no event.
  EXPECT_FALSE(list_.SetText(3, "x"));
  EXPECT_EQ(Joined(), "0,one,2");
  EXPECT_TRUE(list_.IsSelected(1));
  EXPECT_EQ(list_.SelectedCount(), 1);
  EXPECT_EQ(list_.Caret(), 1);
  EXPECT_EQ(observer_.events, std::vector<std::string>{"changed 1 1"});
}

TEST_F(ListBoxTest, SelectedRangesAreClampedAndOrdered) {
  Fill(6);
  // The ends may come in either order; the event carries them sorted, as 1 4.
  list_.SetSelectedRange(4, 1, true);
  EXPECT_EQ(list_.SelectedIndices(), (std::vector<int>{1, 2, 3, 4}));
  // Clamped to 3 through 5. The event names that whole range, although 5 was not selected before.
  list_.SetSelectedRange(3, 99, false);
  EXPECT_EQ(list_.SelectedIndices(), (std::vector<int>{1, 2}));
  list_.SetSelectedRange(-3, 0, true);
  EXPECT_EQ(list_.SelectedIndices(), (std::vector<int>{0, 1, 2}));
  list_.SetSelectedRange(7, 9, true);  // wholly outside: nothing
  list_.SetAllSelected(true);
  EXPECT_EQ(list_.SelectedCount(), 6);
  list_.SetAllSelected(false);
  EXPECT_EQ(list_.SelectedCount(), 0);
  EXPECT_EQ(observer_.events, (std::vector<std::string>{
                                  "changed 1 4", "changed 3 5", "changed 0 0",
                                  "changed 0 5", "changed 0 5"}));
}

TEST_F(ListBoxTest, ResetContentEmptiesEverything) {
  Fill(3);
  list_.SetSelected(2, true);
  list_.SetAnchor(2);
  observer_.events.clear();
  list_.ResetContent();
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(list_.Caret(), -1);
  EXPECT_EQ(list_.SelectedCount(), 0);
  // The anchor returns to 0, its starting value, while the caret goes to -1.
  EXPECT_EQ(list_.Anchor(), 0);
  EXPECT_EQ(observer_.events, std::vector<std::string>{"reset"});
}

// MoveEntries: the moved entries land at `to` in their order, the others
// fill the rest in theirs; selection and caret go with their entries, and
// the same call with `from` and `to` swapped puts everything back.
struct MoveCase {
  std::vector<int> from;
  std::vector<int> to;
  // An index before the move; moved_caret is where the same entry stands afterwards, even if it
  // was not among those moved.
  int caret;
  const char* moved;
  int moved_caret;
};

class ListBoxMoveTest : public ListBoxTest,
                        public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ListBoxMoveTest, MovesAndMovesBack) {
  const MoveCase& c = GetParam();
  Fill(6);
  // Selecting exactly the moved entries means the selection must equal `to` after the move and
  // `from` after the way back.
  for (int i : c.from) list_.SetSelected(i, true);
  list_.SetCaret(c.caret);
  list_.MoveEntries(c.from, c.to);
  EXPECT_EQ(Joined(), c.moved);
  EXPECT_EQ(list_.SelectedIndices(), c.to);
  EXPECT_EQ(list_.SelectedCount(), static_cast<int>(c.to.size()));
  EXPECT_EQ(list_.Caret(), c.moved_caret);
  list_.RestoreByMoving(c.to, c.from);
  EXPECT_EQ(Joined(), "0,1,2,3,4,5");
  EXPECT_EQ(list_.SelectedIndices(), c.from);
  EXPECT_EQ(list_.Caret(), c.caret);
}

// In the gathered case, entries 0 and 4 take places 2 and 3, and 1, 2, 3, 5 fill places 0, 1, 4, 5
// in order. The caret on entry 2 thus ends at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListBoxMoveTest,
    ::testing::Values(
        MoveCase{{2, 3}, {1, 2}, 3, "0,2,3,1,4,5", 2},  // a block up
        MoveCase{{0, 2}, {1, 3}, 1, "1,0,3,2,4,5", 0},  // two blocks down
        MoveCase{{0, 4}, {2, 3}, 2, "1,2,0,4,3,5", 1},  // gathered
        MoveCase{{1, 2, 3}, {3, 4, 5}, 5, "0,4,5,1,2,3", 2}));  // to the end

TEST_F(ListBoxTest, TakingAndPuttingBackScatteredEntries) {
  Fill(6);
  // This entry is among those taken, so the selected count must fall to 0.
  list_.SetSelected(5, true);
  const std::vector<int> at = {0, 2, 3, 5};
  std::vector<std::string> texts;
  list_.RestoreByTaking(at, texts);
  EXPECT_EQ(Joined(), "1,4");
  EXPECT_EQ(texts, (std::vector<std::string>{"0", "2", "3", "5"}));
  EXPECT_EQ(list_.SelectedCount(), 0);
  // The indices describe the finished list, not the two entries left: 0 goes before 1, then 2 and
  // 3 between 1 and 4, and 5 at the end.
  list_.RestoreByPutting(at, texts);
  EXPECT_EQ(Joined(), "0,1,2,3,4,5");
  EXPECT_TRUE(texts.empty());
}

// Each entry's id follows it through every change of the list: the ids read
// in list order, as "text:id" with the ids numbered from the first seen.
class ListBoxIdTest : public ListBoxTest {
 protected:
  std::string Ids() {
    std::string out;
    for (int i = 0; i < list_.Count(); ++i) {
      const std::uint64_t id = list_.EntryId(i);
      EXPECT_NE(id, 0u);
      EXPECT_EQ(list_.IndexOfEntry(id), i);
      // A new id gets the number of ids seen so far; a known id keeps its first number. Raw ids
      // depend on what ran earlier in the program, so they could not be written into expectations.
      auto [it, fresh] = seen_.try_emplace(id, seen_.size());
      out += (out.empty() ? "" : ",") + std::string(list_.Text(i)) + ":" +
             std::to_string(it->second);
    }
    return out;
  }
  // Kept between calls of Ids(), so the number of an entry that has gone is not given to a later
  // one.
  std::map<std::uint64_t, std::size_t> seen_;
};

TEST_F(ListBoxIdTest, AnEntryKeepsItsIdUntilItGoes) {
  Fill(5);
  EXPECT_EQ(Ids(), "0:0,1:1,2:2,3:3,4:4");
  const std::uint64_t two = list_.EntryId(2);

  list_.InsertString(1, "a");
  list_.InsertStrings(0, {"b", "c"});
  // Numbers follow list order at the first look, not insertion order: b and c get 5 and 6, and a
  // gets 7 though it was inserted first.
  EXPECT_EQ(Ids(), "b:5,c:6,0:0,a:7,1:1,2:2,3:3,4:4");
  list_.DeleteIndices({0, 3, 4});  // b, a, 1: scattered
  EXPECT_EQ(Ids(), "c:6,0:0,2:2,3:3,4:4");
  list_.MoveEntries({2, 3}, {0, 1});
  EXPECT_EQ(Ids(), "2:2,3:3,c:6,0:0,4:4");
  list_.SetText(0, "2'");  // edited, still the same entry
  EXPECT_EQ(Ids(), "2':2,3:3,c:6,0:0,4:4");
  EXPECT_EQ(list_.IndexOfEntry(two), 0);

  // The saved state carries the ids, so restoring it below brings back number 2 for an entry that
  // had been deleted and put back as number 8.
  ListBox::State state = list_.SaveState();
  list_.DeleteString(0);
  EXPECT_EQ(list_.IndexOfEntry(two), -1);
  std::vector<std::string> texts = {"2'"};
  list_.RestoreByPutting({0}, texts);  // the history's putting back: new
  EXPECT_EQ(Ids(), "2':8,3:3,c:6,0:0,4:4");
  list_.RestoreState(std::move(state));
  EXPECT_EQ(Ids(), "2':2,3:3,c:6,0:0,4:4");

  ArenaTexts loaded;
  loaded.Add("x");
  loaded.Add("y");
  list_.InsertTexts(5, std::move(loaded));
  EXPECT_EQ(Ids(), "2':2,3:3,c:6,0:0,4:4,x:9,y:10");
  list_.ResetContent();
  list_.InsertString(0, "2'");
  // The same text as before, but a new entry, so it gets a new id.
  EXPECT_EQ(Ids(), "2':11");
  EXPECT_EQ(list_.IndexOfEntry(two), -1);
}

}  // namespace
}  // namespace vexlorm
