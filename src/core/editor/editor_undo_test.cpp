// Undo and redo through the editor, with a scripted author: every kind of
// step, the modified flag following the history, and the history's limits.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "editor/editor.h"
#include "support/editor_rig.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// The whole document as bytes, and where the author looks.
struct Snapshot {
  std::array<std::vector<std::string>, kGenreCount> lists;
  std::array<std::string, kGenreCount> names;
  bool operator==(const Snapshot&) const = default;
};

struct View {
  int genre;
  int caret;
  std::vector<int> selected;
  bool operator==(const View&) const = default;
};

void PrintTo(const View& v, std::ostream* os) {
  *os << "genre " << v.genre << " caret " << v.caret << " selected {";
  for (int i : v.selected) *os << " " << i;
  *os << " }";
}

// The step table's actions reach the fixture from outside, so its members
// are public.
class UndoTest : public ::testing::Test, public EditorRig {
 public:
  // The author's own selection in the current genre.
  void Select(int caret, const std::vector<int>& selected) {
    ListBox& list = doc().CurrentList();
    list.SetAllSelected(false);
    for (int i : selected) list.SetSelected(i, true);
    list.SetCaret(caret);
  }
  Snapshot Take() const {
    Snapshot s;
    for (int g = 0; g < kGenreCount; ++g) {
      s.lists[g] = workspace.document.List(g).Entries().Strings();
      s.names[g] = workspace.document.GenreName(g);
    }
    return s;
  }
  View Seen() const {
    const Document& d = workspace.document;
    return {d.current_genre(), d.CurrentList().Caret(),
            d.CurrentList().SelectedIndices()};
  }
  void Register(const std::string& question) {
    dialogs.question_edits.push_back([this, question](QuestionEditor& e) {
      EditFields fields;
      fields[0] = question;
      for (int i = 1; i < kFieldCount; ++i)
        fields[i] = std::string(1, 'A' + i - 1);
      EXPECT_TRUE(e.Register(fields, host));
    });
  }
  void ReplaceAll(const std::string& text, const std::string& by) {
    dialogs.search_fills.push_back([text, by](SearchState& s) {
      s.searchText = text;
      s.replaceText = by;
      s.acrossGenres = 1;
      s.replaceAll = 1;
      s.noConfirm = 1;
      return true;
    });
  }
};

// One kind of step: what the author does, and where undo and redo must show
// the author the change. Every case starts from genre 1 (index 0) holding
// Q0..Q4 and genre 2 holding R0..R2, nothing modified.
struct StepCase {
  const char* name;
  std::function<void(UndoTest&)> act;
  View undone;
  View redone;
  bool sets_modified = true;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

const StepCase kStepCases[] = {
    {"Delete",
     [](UndoTest& t) {
       t.Select(3, {1, 3});
       t.editor->Run(CM_DELETE);
     },
     {0, 3, {1, 3}},
     {0, 1, {1}}},
    {"CutOfEverySelectedQuestion",
     [](UndoTest& t) {
       t.editor->Run(CM_SELECTALL);
       t.editor->Run(CM_CUT);
     },
     {0, 0, {0, 1, 2, 3, 4, 5}},
     {0, 0, {0}}},
    {"PasteFromAnotherGenre",
     [](UndoTest& t) {
       t.editor->Run(CM_GENRE1 + 1);
       t.Select(0, {0, 2});
       t.editor->Run(CM_COPY);
       t.editor->Run(CM_GENRE1);
       t.Select(2, {2});
       t.editor->Run(CM_PASTE);
     },
     {0, 2, {2}},
     {0, 4, {4}}},
    {"AddRegistration",
     [](UndoTest& t) {
       t.Select(2, {2});
       t.Register("New");
       t.editor->Run(CM_ADDQUESTION);
     },
     {0, 2, {2}},
     {0, 3, {3}}},
    {"ModifyRegistration",
     [](UndoTest& t) {
       t.Select(1, {1});
       t.Register("Changed");
       t.editor->Run(CM_EDITQUESTION);
     },
     {0, 1, {1}},
     {0, 1, {1}}},
    {"Import",
     [](UndoTest& t) {
       PutFile(t.dir.File("Q.QT1"),
               "head\nI0\nA\nB\nC\nD\nE\nI1\nA\nB\nC\nD\nE\n");
       t.host.file_dialog_answers = {t.dir.File("Q.QT1")};
       t.Select(1, {1});
       t.editor->Run(CM_IMPORT);
     },
     {0, 1, {1}},
     {0, 3, {3}}},
    // A step across genres shows the genre of its first change, with the
    // question replace was on.
    {"ReplaceAllAcrossGenres",
     [](UndoTest& t) {
       t.ReplaceAll("A", "Z");
       t.Select(4, {4});
       t.editor->Run(CM_REPLACE);
     },
     {0, 0, {0}},
     {0, 4, {4}}},
    {"RepeatedReplace",
     [](UndoTest& t) {
       SearchState& s = t.workspace.search;
       s.searchText = "R1";
       s.replaceText = "S1";
       s.replaceMode = 1;
       s.acrossGenres = 1;
       s.noConfirm = 1;
       t.editor->Run(CM_FINDNEXT);
     },
     {1, 1, {1}},
     {1, 1, {1}}},
    {"MoveUpOfABlock",
     [](UndoTest& t) {
       t.Select(3, {2, 3});
       t.editor->Run(CM_MOVEUP);
     },
     {0, 3, {2, 3}},
     {0, 2, {1, 2}}},
    // Two blocks move together; the selected marker stays.
    {"MoveDownOfTwoBlocks",
     [](UndoTest& t) {
       t.Select(0, {0, 2, 5});
       t.editor->Run(CM_MOVEDOWN);
     },
     {0, 0, {0, 2, 5}},
     {0, 1, {1, 3, 5}}},
    {"DragOfScatteredRows",
     [](UndoTest& t) {
       t.Select(3, {0, 3});
       t.editor->MoveSelectionTo(5);
     },
     {0, 3, {0, 3}},
     {0, 4, {3, 4}}},
    {"GenreNames",
     [](UndoTest& t) {
       std::array<std::string, kGenreCount> names = t.doc().GenreNames();
       names[2] = "Rekishi";
       t.dialogs.genre_names = {names};
       t.Select(1, {1});
       t.editor->Run(CM_GENRENAMES);
     },
     {0, 1, {1}},
     {0, 1, {1}}},
};

class StepKindTest : public UndoTest,
                     public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepKindTest, UndoAndRedoBringBackBytesGenreCaretAndSelection) {
  const StepCase& c = GetParam();
  Fill(0, {"Q0", "Q1", "Q2", "Q3", "Q4"});
  Fill(1, {"R0", "R1", "R2"});
  const Snapshot before = Take();

  c.act(*this);
  const Snapshot after = Take();
  ASSERT_NE(after, before);
  EXPECT_EQ(doc().modified(), c.sets_modified);
  EXPECT_TRUE(window.command_states[CM_UNDO]);
  EXPECT_FALSE(window.command_states[CM_REDO]);

  editor->Run(CM_GENRE1 + 7);  // the author looks elsewhere meanwhile
  editor->Run(CM_UNDO);
  EXPECT_EQ(Take(), before);
  EXPECT_EQ(Seen(), c.undone);
  EXPECT_EQ(window.shown_genre, c.undone.genre);
  EXPECT_FALSE(doc().modified());
  EXPECT_FALSE(window.command_states[CM_UNDO]);
  EXPECT_TRUE(window.command_states[CM_REDO]);

  editor->Run(CM_REDO);
  EXPECT_EQ(Take(), after);
  EXPECT_EQ(Seen(), c.redone);
  EXPECT_EQ(doc().modified(), c.sets_modified);

  // And back once more: the step keeps working in both directions.
  editor->Run(CM_UNDO);
  EXPECT_EQ(Take(), before);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepKindTest, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

TEST_F(UndoTest, EachAddRegistrationIsAStepOfItsOwn) {
  Fill(0, {"Q0"});
  Register("N1");
  Register("N2");
  dialogs.question_edits = {[this](QuestionEditor& e) {
    for (const char* q : {"N1", "N2"}) {
      EditFields fields;
      fields[0] = q;
      for (int i = 1; i < kFieldCount; ++i) fields[i] = "c";
      e.Register(fields, host);
    }
  }};
  editor->Run(CM_ADDQUESTION);
  ASSERT_EQ(doc().QuestionCount(0), 3);
  editor->Run(CM_UNDO);
  EXPECT_EQ(doc().QuestionCount(0), 2);
  EXPECT_EQ(doc().List(0).Text(0), "N1\nc\nc\nc\nc\nc");
  editor->Run(CM_UNDO);
  EXPECT_EQ(doc().QuestionCount(0), 1);
  EXPECT_FALSE(editor->history().CanUndo());
}

TEST_F(UndoTest, MixedSequenceUndoneToTheStartAndRedoneToTheEnd) {
  Fill(0, {"Q0", "Q1", "Q2", "Q3"});
  Fill(2, {"P0", "P1"});
  const Snapshot original = Take();

  Select(1, {1, 2});
  editor->Run(CM_CUT);
  editor->Run(CM_GENRE1 + 2);
  Select(1, {1});
  editor->Run(CM_PASTE);
  editor->Run(CM_MOVEUP);
  ReplaceAll("Q", "X");
  editor->Run(CM_REPLACE);
  Register("Added");
  editor->Run(CM_ADDQUESTION);
  std::array<std::string, kGenreCount> names = doc().GenreNames();
  names[0] = "Kagaku";
  dialogs.genre_names = {names};
  editor->Run(CM_GENRENAMES);
  Select(0, {0});
  editor->Run(CM_DELETE);
  const Snapshot final_state = Take();
  ASSERT_TRUE(doc().modified());

  int undone = 0;
  while (editor->history().CanUndo()) {
    editor->Run(CM_UNDO);
    ++undone;
  }
  EXPECT_EQ(undone, 7);
  EXPECT_EQ(Take(), original);
  EXPECT_FALSE(doc().modified());
  EXPECT_EQ(window.Status().find("変更あり"), std::string::npos);
  // Closing now has nothing to ask.
  host.messages.clear();
  EXPECT_TRUE(editor->CloseRequested());
  EXPECT_TRUE(host.messages.empty());

  while (editor->history().CanRedo()) editor->Run(CM_REDO);
  EXPECT_EQ(Take(), final_state);
  EXPECT_TRUE(doc().modified());
}

// New data file names from the make-data dialog are a change of the file's
// lines 2 and 3: modified, and undone like the rest.
TEST_F(UndoTest, NewDataFileNamesAreAStepOfTheirOwn) {
  for (int g = 0; g < kGenreCount; ++g) Fill(g, {"Q" + std::to_string(g)});
  doc().source_path = dir.File("SET.KZX");
  doc().quiz_data_path = dir.File("SET.KZQ");
  doc().player_data_file_name = "SET.KZD";
  workspace.settings.check_chr = false;
  ScriptedDialogs::DataNamesScript script;
  script.tries = {{dir.File("OUT.KZQ"), "OUT.KZD", true}};
  dialogs.data_names = {script};
  editor->Run(CM_MAKEDATA);
  EXPECT_TRUE(doc().modified());
  editor->Run(CM_UNDO);
  EXPECT_EQ(doc().quiz_data_path, dir.File("SET.KZQ"));
  EXPECT_EQ(doc().player_data_file_name, "SET.KZD");
  EXPECT_FALSE(doc().modified());
  editor->Run(CM_REDO);
  EXPECT_EQ(doc().quiz_data_path, dir.File("OUT.KZQ"));
  EXPECT_TRUE(doc().modified());

  // The same names again: no step, nothing modified.
  editor->Run(CM_UNDO);
  script.tries = {{dir.File("SET.KZQ"), "SET.KZD", true}};
  dialogs.data_names = {script};
  editor->Run(CM_MAKEDATA);
  EXPECT_FALSE(doc().modified());
  EXPECT_TRUE(editor->history().CanRedo());
}

TEST_F(UndoTest, NewChangeDropsWhatWasUndone) {
  Fill(0, {"Q0", "Q1", "Q2"});
  Select(0, {0});
  editor->Run(CM_DELETE);
  editor->Run(CM_UNDO);
  ASSERT_TRUE(editor->history().CanRedo());

  Select(2, {2});
  editor->Run(CM_DELETE);
  const Snapshot after = Take();
  EXPECT_FALSE(editor->history().CanRedo());
  EXPECT_FALSE(window.command_states[CM_REDO]);
  editor->Run(CM_REDO);
  EXPECT_EQ(Take(), after);
  editor->Run(CM_UNDO);
  EXPECT_EQ(doc().QuestionCount(0), 3);
  EXPECT_FALSE(editor->history().CanUndo());
}

TEST_F(UndoTest, SavedPlaceIsTheCleanOneAndSavingKeepsTheHistory) {
  Fill(0, {"Q0", "Q1", "Q2"});
  Select(0, {0});
  editor->Run(CM_DELETE);
  host.file_dialog_answers = {dir.File("SET.KZX")};
  editor->Run(CM_SAVEAS);
  ASSERT_FALSE(doc().modified());
  EXPECT_TRUE(editor->history().CanUndo());

  editor->Run(CM_UNDO);
  EXPECT_TRUE(doc().modified());
  EXPECT_NE(window.Status().find("変更あり"), std::string::npos);
  editor->Run(CM_REDO);
  EXPECT_FALSE(doc().modified());
  EXPECT_EQ(window.Status().find("変更あり"), std::string::npos);

  // A change after undoing past the saved place leaves no way back to it.
  editor->Run(CM_UNDO);
  Select(1, {1});
  editor->Run(CM_DELETE);
  editor->Run(CM_UNDO);
  EXPECT_TRUE(doc().modified());
}

TEST_F(UndoTest, CommandsThatReplaceTheDocumentClearTheHistory) {
  Fill(0, {"Q0", "Q1"});
  Select(0, {0});
  editor->Run(CM_DELETE);
  // A cancelled open keeps it.
  host.message_answers = {MessageResult::kNo};
  editor->Run(CM_OPEN);
  EXPECT_TRUE(editor->history().CanUndo());

  host.message_answers = {MessageResult::kNo};
  editor->Run(CM_NEW);
  EXPECT_FALSE(editor->history().CanUndo());
  EXPECT_FALSE(window.command_states[CM_UNDO]);
  EXPECT_FALSE(doc().modified());
}

TEST_F(UndoTest, NoChangeIsNoStep) {
  Fill(0, {"Q0", "Q1"});
  Select(0, {0});
  editor->Run(CM_COPY);
  editor->Run(CM_SELECTALL);
  editor->Run(CM_GENRE1 + 3);
  editor->Run(CM_GENRE1);
  // A replace whose every occurrence is declined writes the question back
  // unchanged.
  dialogs.search_fills = {[](SearchState& s) {
    s.searchText = "Q";
    s.replaceText = "X";
    s.replaceAll = 1;
    s.noConfirm = 0;
    return true;
  }};
  host.message_answers = {MessageResult::kNo, MessageResult::kNo};
  editor->Run(CM_REPLACE);
  Select(0, {0});
  editor->Run(CM_MOVEUP);  // the selection touches the top
  EXPECT_FALSE(editor->history().CanUndo());
}

// The move commands' greying from the selection; the marker does not count.
struct MoveStateCase {
  std::vector<int> selected;
  bool up;
  bool down;
};

class MoveStateTest : public UndoTest,
                      public ::testing::WithParamInterface<MoveStateCase> {};

TEST_P(MoveStateTest, GreyedAtTheEndsAndWithoutSelection) {
  Fill(0, {"Q0", "Q1", "Q2"});
  Select(0, GetParam().selected);
  editor->ListNotified();
  EXPECT_EQ(window.command_states[CM_MOVEUP], GetParam().up);
  EXPECT_EQ(window.command_states[CM_MOVEDOWN], GetParam().down);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, MoveStateTest,
    ::testing::Values(MoveStateCase{{}, false, false},
                      MoveStateCase{{3}, false, false},  // the marker
                      MoveStateCase{{1}, true, true},
                      MoveStateCase{{0, 1}, false, true},
                      MoveStateCase{{1, 2, 3}, true, false}));

TEST_F(UndoTest, LimitDropsTheOldestStepsAndKeepsTheNewest) {
  // Each delete holds one item's text and its index.
  const std::size_t step = Item("0000").size() + sizeof(int);
  Restart(3 * step);
  Fill(0, {"0000", "1111", "2222", "3333", "4444", "5555"});
  for (int i = 0; i < 5; ++i) {
    Select(0, {0});
    editor->Run(CM_DELETE);
    EXPECT_LE(editor->history().bytes(), 3 * step);
  }
  EXPECT_EQ(editor->history().step_count(), 3u);
  while (editor->history().CanUndo()) editor->Run(CM_UNDO);
  // The two oldest deletes are kept for good; the three newest came back.
  EXPECT_EQ(doc().List(0).Text(0), Item("2222"));
  EXPECT_EQ(doc().QuestionCount(0), 4);
  // The file's state is out of reach now.
  EXPECT_TRUE(doc().modified());

  // A step larger than the whole limit is still kept, alone.
  editor->Run(CM_SELECTALL);
  editor->Run(CM_DELETE);
  EXPECT_EQ(editor->history().step_count(), 1u);
  editor->Run(CM_UNDO);
  EXPECT_EQ(doc().QuestionCount(0), 4);
}

// An add dialog that runs out of memory at its second registration is put
// back as a whole, and so are the steps it had recorded.
TEST_F(UndoTest, CommandThatRunsOutOfMemoryLeavesNoStep) {
  Fill(0, {"Q0"});
  Select(0, {0});
  editor->Run(CM_DELETE);
  const Snapshot before = Take();
  dialogs.question_edits = {[this](QuestionEditor& e) {
    EditFields fields;
    fields[0] = "N1";
    for (int i = 1; i < kFieldCount; ++i) fields[i] = "c";
    e.Register(fields, host);
    throw std::bad_alloc();
  }};
  editor->Run(CM_ADDQUESTION);
  EXPECT_EQ(Take(), before);
  EXPECT_EQ(host.LastMessageText(), "メモリが足りません");
  // The history still leads back from here: one delete.
  editor->Run(CM_UNDO);
  EXPECT_EQ(doc().QuestionCount(0), 1);
  EXPECT_FALSE(editor->history().CanUndo());
}

}  // namespace
}  // namespace vexlorm
