/*
 * Checks the clipboard commands on a real Document with a ScriptedHost in place of the system
 * clipboard. A test fills genre 0, selects entries or places the caret, runs one or two commands,
 * and then compares the clipboard text, the entries, the caret and the modified flag. The host's
 * `clipboard` is an optional string, so "no question format" and "an empty text" are different
 * states, and `clipboard_cannot_open` makes access fail.
 */
#include "document/clipboard_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "support/scripted_host.h"

namespace vexlorm {
namespace {

// The line feeds inside an entry show that CR alone separates entries.
std::string Item(int n) { return "Q" + std::to_string(n) + "\nA\nB\nC\nD\nE"; }

// Genre 0 holding `count` questions Item(0).. and the marker.
class ClipboardCommandsTest : public ::testing::Test {
 protected:
  // Inserting at 0 pushes the marker to the end, so Count() is `count` + 1 and the marker's index
  // is `count`. The strings go straight into the list, which leaves the document unmodified; the
  // tests of the modified flag rely on this.
  void Fill(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) items.push_back(Item(i));
    list().InsertStrings(0, std::move(items));
  }
  // Clears the old selection first, so that a second call within one test does not add to the
  // first.
  void Select(const std::vector<int>& indices) {
    list().SetAllSelected(false);
    for (int i : indices) list().SetSelected(i, true);
  }
  ListBox& list() { return doc.List(0); }

  Document doc;
  ScriptedHost host;
};

TEST_F(ClipboardCommandsTest, CopyOfEntriesOneAndThreeIsEachTextThenCr) {
  Fill(5);
  Select({1, 3});
  CopySelection(host, list());
  ASSERT_TRUE(host.clipboard.has_value());
  EXPECT_EQ(*host.clipboard, "Q1\nA\nB\nC\nD\nE\rQ3\nA\nB\nC\nD\nE\r");
  EXPECT_FALSE(doc.modified());
  EXPECT_EQ(list().Count(), 6);
}

TEST_F(ClipboardCommandsTest, SelectAllThenCopyLeavesTheMarkerOut) {
  Fill(3);
  SelectAllItems(list());
  EXPECT_TRUE(list().IsSelected(3));  // the marker is selected too
  CopySelection(host, list());
  ASSERT_TRUE(host.clipboard.has_value());
  EXPECT_EQ(*host.clipboard, Item(0) + "\r" + Item(1) + "\r" + Item(2) + "\r");
}

TEST_F(ClipboardCommandsTest, CopyOfOnlyTheMarkerOrNothingPutsAnEmptyString) {
  Fill(2);
  for (const std::vector<int>& selection :
       {std::vector<int>{2}, std::vector<int>{}}) {
    // The old text makes sure that the empty result comes from this copy and not from an untouched
    // clipboard.
    host.clipboard = "old";
    Select(selection);
    CopySelection(host, list());
    ASSERT_TRUE(host.clipboard.has_value());
    EXPECT_EQ(*host.clipboard, "");
  }
  // Pasting the empty string inserts nothing but counts as a change.
  PasteItems(doc, host, list());
  EXPECT_EQ(list().Count(), 3);
  EXPECT_TRUE(doc.modified());
}

TEST_F(ClipboardCommandsTest,
       CutLeavesCaretOnTheEntryThatFollowedTheFirstDeleted) {
  Fill(5);
  Select({1, 3});
  CutSelection(doc, host, list());
  EXPECT_EQ(*host.clipboard, Item(1) + "\r" + Item(3) + "\r");
  EXPECT_EQ(
      list().Entries(),
      (std::vector<std::string>{Item(0), Item(2), Item(4), kEndOfDataMarker}));
  // Entries 1 and 3 are gone, so index 1 now holds Item(2).
  EXPECT_EQ(list().Caret(), 1);
  EXPECT_TRUE(doc.modified());
}

TEST_F(ClipboardCommandsTest,
       CutKeepsTheQuestionsWhenTheClipboardCannotBeOpened) {
  Fill(3);
  Select({0, 1});
  // The caret differs from the first selected entry, 0. Had the deletion step run after the failed
  // copy, it would have moved the caret to 0, which the check below would catch.
  list().SetCaret(1);
  host.clipboard_cannot_open = true;
  CutSelection(doc, host, list());
  EXPECT_EQ(list().Count(), 4);
  EXPECT_EQ(list().Caret(), 1);
  EXPECT_FALSE(doc.modified());
}

TEST_F(ClipboardCommandsTest, SelectAllThenDeleteKeepsOnlyTheMarker) {
  Fill(4);
  // Starting at 2 lets the test tell two things apart: selecting all leaves the caret there, while
  // the deletion moves it to 0, the first selected entry.
  list().SetCaret(2);
  SelectAllItems(list());
  EXPECT_EQ(list().Caret(), 2);
  DeleteSelection(doc, list());
  EXPECT_EQ(list().Entries(), std::vector<std::string>{kEndOfDataMarker});
  EXPECT_EQ(list().Caret(), 0);
  EXPECT_TRUE(doc.modified());
}

// In both cases `caret_before` differs from `caret_after`, so the test fails if the caret is not
// moved. With three questions filled in, entry 3 is the marker.
struct NoDeleteCase {
  const char* name;
  std::vector<int> selection;
  int caret_before;
  int caret_after;
};

class DeleteNothingTest : public ClipboardCommandsTest,
                          public ::testing::WithParamInterface<NoDeleteCase> {};

TEST_P(DeleteNothingTest, DeletesNothingAndMovesTheCaret) {
  const NoDeleteCase& c = GetParam();
  Fill(3);
  Select(c.selection);
  list().SetCaret(c.caret_before);
  DeleteSelection(doc, list());
  EXPECT_EQ(list().Count(), 4);
  EXPECT_EQ(list().Caret(), c.caret_after);
  EXPECT_FALSE(doc.modified());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteNothingTest,
    ::testing::Values(NoDeleteCase{"only_marker", {3}, 1, 3},
                      NoDeleteCase{"nothing_selected", {}, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitClipboardTextTest, SplitsAtRunsOfCrAndDropsEmptyPieces) {
  // Covers a leading CR, a run of three and a trailing one; none of them produces an empty piece,
  // and the line feed within "a\nb" stays.
  EXPECT_EQ(SplitClipboardText("\r\ra\nb\r\r\rc\r"),
            (std::vector<std::string>{"a\nb", "c"}));
  EXPECT_EQ(SplitClipboardText("last piece without cr"),
            std::vector<std::string>{"last piece without cr"});
  EXPECT_TRUE(SplitClipboardText("\r\r").empty());
}

TEST_F(ClipboardCommandsTest, PasteGoesBeforeTheCaretEntryInClipboardOrder) {
  Fill(4);
  list().SetCaret(2);
  // The double CR must not count as an entry: three pieces go in at index 2, so the caret ends at
  // 2 + 3 = 5, on Item(2) again.
  host.clipboard = "x1\rx2\r\rx3\r";
  PasteItems(doc, host, list());
  EXPECT_EQ(list().Entries(),
            (std::vector<std::string>{Item(0), Item(1), "x1", "x2", "x3",
                                      Item(2), Item(3), kEndOfDataMarker}));
  // The caret stays on the entry it was on, just after the pasted block.
  EXPECT_EQ(list().Caret(), 5);
  EXPECT_TRUE(doc.modified());
}

TEST_F(ClipboardCommandsTest, PasteOnTheMarkerAppends) {
  Fill(2);
  // Index 2 is the marker. Pasting goes before it, which keeps the marker last and moves the caret
  // with it to 3.
  list().SetCaret(2);
  host.clipboard = "x\r";
  PasteItems(doc, host, list());
  EXPECT_EQ(list().Entries(), (std::vector<std::string>{Item(0), Item(1), "x",
                                                        kEndOfDataMarker}));
  EXPECT_EQ(list().Caret(), 3);
}

TEST_F(ClipboardCommandsTest,
       PasteDoesNothingWithoutQuestionsOrWhenClipboardIsHeld) {
  Fill(2);
  PasteItems(doc, host, list());  // no question format on the clipboard
  // From here on there are questions to paste, so the failed opening alone must stop the second
  // paste. The unset modified flag shows that both calls returned early, unlike a paste of an
  // empty text, which sets it.
  host.clipboard = "x\r";
  host.clipboard_cannot_open = true;
  PasteItems(doc, host, list());
  EXPECT_EQ(list().Count(), 3);
  EXPECT_FALSE(doc.modified());
}

// Both lists share one host, so what was cut from genre 0 reaches genre 5 through the clipboard,
// in its original order and without a second marker.
TEST_F(ClipboardCommandsTest, CutThenPasteMovesQuestionsToAnotherGenre) {
  Fill(3);
  Select({0, 2});
  CutSelection(doc, host, list());
  ListBox& other = doc.List(5);
  PasteItems(doc, host, other);
  EXPECT_EQ(other.Entries(),
            (std::vector<std::string>{Item(0), Item(2), kEndOfDataMarker}));
  EXPECT_EQ(list().Entries(),
            (std::vector<std::string>{Item(1), kEndOfDataMarker}));
}

}  // namespace
}  // namespace vexlorm
