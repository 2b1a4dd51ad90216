/*
 * Runs UpdateCommandStates on a document, a search state and a scripted host, and checks which
 * commands it enables or greys through the CommandEnabler passed in. RecordingEnabler keeps those
 * calls in order, so a test can look at the raw sequence or at the final state of each command.
 * CommandStateMemory carries the paste answer from one update to the next: the paste test keeps
 * one memory across its steps, while the other tests begin with a fresh one.
 */
#include "editor/command_states.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "document/document.h"
#include "search/search_state.h"
#include "support/scripted_host.h"

namespace vexlorm {
namespace {

class RecordingEnabler : public CommandEnabler {
 public:
  struct Call {
    int command;
    bool enable;
    bool menu_only;
  };
  std::vector<Call> calls;
  void EnableCommand(int command, bool enable, bool menu_only) override {
    calls.push_back({command, enable, menu_only});
  }
  // The last state given to each command.
  std::map<int, bool> States() const {
    std::map<int, bool> states;
    // Calls are replayed oldest first, so a later call for the same command overwrites the earlier
    // one.
    for (const Call& c : calls) states[c.command] = c.enable;
    return states;
  }
};

TEST(CommandStatesTest, FirstUpdateSetsEveryStateInOrder) {
  Document doc;
  SearchState search;
  ScriptedHost host;
  CommandStateMemory memory;
  RecordingEnabler enabler;
  UpdateCommandStates(doc, search, host, memory, enabler);
  // Fatal on a mismatch, because the loop below indexes calls by the positions in order.
  ASSERT_EQ(enabler.calls.size(), 6u);
  const std::vector<int> order = {CM_PASTE,        CM_FINDNEXT, CM_FINDPREV,
                                  CM_EDITQUESTION, CM_MAKEDATA, CM_TESTPLAY};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(enabler.calls[i].command, order[i]);
    EXPECT_FALSE(
        enabler.calls[i].enable);  // a fresh document: everything greyed
    // Of the six, only CM_EDITQUESTION is expected to come with menu_only set.
    EXPECT_EQ(enabler.calls[i].menu_only, order[i] == CM_EDITQUESTION);
  }
  // The answer "nothing to paste" is remembered as 0, so a second update with the same clipboard
  // has no change to report.
  EXPECT_EQ(memory.lastPasteAvailability, 0);
}

struct StateCase {
  const char* name;
  std::string search_text;
  int replace_all;
  // Needs kGenreCount characters, since the test reads one for each genre: "10000000" fills genre
  // 0 only.
  const char* filled;  // per genre, '1' when it holds a question
  bool caret_on_marker;
  bool find_repeat;
  bool edit;
  bool make_data;
  bool test_play;
};

class CommandStateRowsTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(CommandStateRowsTest, DerivesEachRow) {
  const StateCase& c = GetParam();
  Document doc;
  for (int g = 0; g < kGenreCount; ++g)
    if (c.filled[g] == '1') doc.List(g).InsertString(0, "Q\nA\nB\nC\nD\nE");
  // The marker is the last entry. With one question inserted Count() is 2, so the caret goes to 1
  // for the marker or 0 for the question; in an empty genre both choices land on the marker.
  doc.List(0).SetCaret(c.caret_on_marker ? doc.List(0).Count() - 1 : 0);
  SearchState search;
  search.searchText = c.search_text;
  search.replaceAll = c.replace_all;
  ScriptedHost host;
  CommandStateMemory memory;
  RecordingEnabler enabler;
  UpdateCommandStates(doc, search, host, memory, enabler);
  // Looking up a command that got no call yields false; that each command gets its call is checked
  // by the first test.
  std::map<int, bool> states = enabler.States();
  // Repeating a search needs a text and replaceAll at 0: "abc" with 0 enables both directions, ""
  // with 0 or "abc" with 1 greys both.
  EXPECT_EQ(states[CM_FINDNEXT], c.find_repeat);
  EXPECT_EQ(states[CM_FINDPREV], c.find_repeat);
  EXPECT_EQ(states[CM_EDITQUESTION], c.edit);
  EXPECT_EQ(states[CM_MAKEDATA], c.make_data);
  EXPECT_EQ(states[CM_TESTPLAY], c.test_play);
}

// F5 needs every genre filled; a test play any question at all.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandStateRowsTest,
    ::testing::Values(StateCase{"all_enabled", "abc", 0, "11111111", false,
                                true, true, true, true},
                      StateCase{"empty_search_text", "", 0, "11111111", false,
                                false, true, true, true},
                      StateCase{"after_replace_all", "abc", 1, "11111111",
                                false, false, true, true, true},
                      StateCase{"caret_on_marker", "abc", 0, "11111111", true,
                                true, false, true, true},
                      StateCase{"last_genre_empty", "abc", 0, "11111110", false,
                                true, true, false, true},
                      StateCase{"current_genre_empty", "abc", 0, "01111111",
                                true, true, false, false, true},
                      StateCase{"only_genre_1", "abc", 0, "10000000", false,
                                true, true, false, true},
                      StateCase{"only_genre_8", "abc", 0, "00000001", true,
                                true, false, false, true},
                      StateCase{"no_question", "abc", 0, "00000000", true, true,
                                false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The paste state as it goes through a run: set by the first update, applied
// again only when the answer changes, left alone while the clipboard is held.
TEST(CommandStatesTest, PasteStateFollowsTheClipboardOnlyWhenItChanges) {
  Document doc;
  SearchState search;
  ScriptedHost host;
  CommandStateMemory memory;
  RecordingEnabler enabler;
  struct Step {
    const char* what;
    std::optional<std::string> clipboard;
    bool cannot_open;
    int expected_paste_calls;  // 0 or 1
    // Read only when a paste call arrives, so it says nothing in steps that expect 0 calls.
    bool expected_enable;
  };
  // The order matters, as each step is compared with the answer remembered before it. The held
  // clipboard gives no answer and leaves "present" in memory, which is why the last step counts as
  // a change and greys paste again.
  const Step steps[] = {
      {"empty clipboard, first update", std::nullopt, false, 1, false},
      {"still empty", std::nullopt, false, 0, false},
      {"after a copy", "Q\r", false, 1, true},
      {"clipboard held by another program", std::nullopt, true, 0, false},
      {"another program replaced the content", std::nullopt, false, 1, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    host.clipboard = step.clipboard;
    host.clipboard_cannot_open = step.cannot_open;
    // Drops the calls of the previous step but not the memory, so the count below covers this
    // update alone.
    enabler.calls.clear();
    UpdateCommandStates(doc, search, host, memory, enabler);
    int paste_calls = 0;
    for (const auto& call : enabler.calls) {
      if (call.command != CM_PASTE) continue;
      ++paste_calls;
      EXPECT_EQ(call.enable, step.expected_enable);
      EXPECT_FALSE(call.menu_only);
    }
    EXPECT_EQ(paste_calls, step.expected_paste_calls);
  }
}

}  // namespace
}  // namespace vexlorm
