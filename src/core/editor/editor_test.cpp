#include "editor/editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "files/data_names_check.h"
#include "support/recording_window.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

std::string Item(const std::string& question) {
  return question + "\nA\nB\nC\nD\nE";
}

// Whole commands as the main window runs them, with a scripted author.
class EditorTest : public ::testing::Test {
 protected:
  EditorTest() {
    workspace.host = &host;
    workspace.settings.ini_path = dir.File("Vexlorm.INI");
    workspace.document.SetView(&window);
    editor = std::make_unique<Editor>(workspace, dialogs, window);
  }

  Document& doc() { return workspace.document; }
  void Fill(int genre, const std::vector<std::string>& questions) {
    std::vector<std::string> items;
    for (const std::string& q : questions) items.push_back(Item(q));
    ListBox& list = doc().List(genre);
    list.InsertStrings(list.Count() - 1, std::move(items));
  }
  std::vector<std::string> Texts(int genre) const {
    return workspace.document.List(genre).Entries();
  }

  TempDirectory dir;
  ScriptedHost host;
  ScriptedDialogs dialogs;
  RecordingWindow window;
  Workspace workspace;
  std::unique_ptr<Editor> editor;
};

// The save prompt before New and before closing: the answer, whether the
// document has a file, and what comes of it.
struct PromptCase {
  const char* name;
  MessageResult answer;
  bool titled;
  bool proceeds;  // New clears the document; the window may close
  bool saved;     // the source file was written
};

const PromptCase kPromptCases[] = {
    {"YesSavesToItsPath", MessageResult::kYes, true, true, true},
    // The Save As dialog is cancelled: nothing is lost.
    {"YesUntitledWithSaveAsCancelled", MessageResult::kYes, false, false, false},
    {"No", MessageResult::kNo, true, true, false},
    {"Cancel", MessageResult::kCancel, true, false, false},
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class SavePromptTest : public EditorTest,
                       public ::testing::WithParamInterface<PromptCase> {
 protected:
  void Arrange() {
    Fill(0, {"Q1"});
    if (GetParam().titled) {
      doc().source_path = dir.File("SET.KZX");
      doc().SetTitle("SET.KZX");
    }
    doc().SetModified(true);
    host.message_answers = {GetParam().answer};
  }
  void ExpectPromptAndFile() {
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::kYesNoCancel);
    EXPECT_EQ(host.messages[0].text.find("保存しますか？") != std::string::npos,
              true);
    if (!GetParam().titled && GetParam().answer == MessageResult::kYes)
      EXPECT_EQ(host.file_dialogs.size(), 1u);  // Save As was asked
    const std::string file = dir.File("SET.KZX");
    EXPECT_EQ(std::filesystem::exists(file), GetParam().saved);
    if (GetParam().saved)
      EXPECT_NE(GetFile(file).find(Item("Q1")), std::string::npos);
  }
};

TEST_P(SavePromptTest, NewFollowsTheAnswer) {
  Arrange();
  const std::string title = window.title;
  editor->Run(CM_NEW);
  ExpectPromptAndFile();
  if (GetParam().proceeds) {
    EXPECT_EQ(doc().TotalQuestionCount(), 0);
    EXPECT_TRUE(doc().source_path.empty());
    EXPECT_FALSE(doc().modified());
    EXPECT_EQ(window.title, "Vexlorm - 無題");
    EXPECT_EQ(window.Status(), "#0001  問題数 0問  総問題数 0問 ");
  } else {
    EXPECT_EQ(Texts(0),
              (std::vector<std::string>{Item("Q1"), kEndOfDataMarker}));
    EXPECT_TRUE(doc().modified());
    EXPECT_EQ(window.title, title);
  }
}

TEST_P(SavePromptTest, CloseFollowsTheAnswer) {
  Arrange();
  EXPECT_EQ(editor->CloseRequested(), GetParam().proceeds);
  ExpectPromptAndFile();
  EXPECT_EQ(doc().TotalQuestionCount(), 1);  // closing clears nothing
}

INSTANTIATE_TEST_SUITE_P(Answers, SavePromptTest,
                         ::testing::ValuesIn(kPromptCases),
                         [](const ::testing::TestParamInfo<PromptCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(EditorTest, UnmodifiedDocumentIsReplacedWithoutAsking) {
  Fill(0, {"Q1"});
  editor->Run(CM_NEW);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(doc().TotalQuestionCount(), 0);
}

TEST_F(EditorTest, CutInOneGenrePastesIntoAnother) {
  Fill(0, {"Q0", "Q1", "Q2", "Q3"});
  Fill(2, {"X0", "X1"});
  ListBox& first = doc().List(0);
  first.SetCaret(1);
  first.SetAllSelected(false);
  first.SetSelectedRange(1, 2, true);

  editor->Run(CM_CUT);
  EXPECT_EQ(Texts(0), (std::vector<std::string>{Item("Q0"), Item("Q3"),
                                                kEndOfDataMarker}));
  // The caret stays where the cut began, selected alone.
  EXPECT_EQ(first.Caret(), 1);
  EXPECT_EQ(first.SelectedIndices(), std::vector<int>{1});
  EXPECT_EQ(window.Status(), "#0002  問題数 2問  総問題数 4問 変更あり");
  // The command states follow at once: the clipboard holds questions now.
  EXPECT_EQ(window.command_states[CM_PASTE], true);
  EXPECT_EQ(window.command_states[CM_EDITQUESTION], true);
  EXPECT_EQ(window.command_states[CM_MAKEDATA], false);

  editor->Run(CM_GENRE1 + 2);
  EXPECT_EQ(window.shown_genre, 2);
  ListBox& third = doc().List(2);
  third.SetCaret(1);
  third.SetSelectedRange(0, 1, true);
  editor->Run(CM_PASTE);
  EXPECT_EQ(Texts(2),
            (std::vector<std::string>{Item("X0"), Item("Q1"), Item("Q2"),
                                      Item("X1"), kEndOfDataMarker}));
  // Pasted before the caret entry, which stays the caret, selected alone.
  EXPECT_EQ(doc().List(2).Caret(), 3);
  EXPECT_EQ(doc().List(2).SelectedIndices(), std::vector<int>{3});
  EXPECT_EQ(window.Status(), "#0004  問題数 4問  総問題数 6問 変更あり");
  EXPECT_TRUE(doc().modified());
}

// F5: the names are checked while the dialog is open; a refused name keeps
// it open, an accepted one is stored and the data is made.
struct MakeDataCase {
  const char* name;
  struct Try {
    const char* file;  // in the test's directory
    const char* player;
    bool player_edited;
  };
  std::vector<Try> tries;
  DataNamesChoice button;
  int refusals;
  const char* written;  // the quiz data file made, or nullptr
  const char* stored_player;
  bool driver_started;
};

void PrintTo(const MakeDataCase& c, std::ostream* os) { *os << c.name; }

class MakeDataTest : public EditorTest,
                     public ::testing::WithParamInterface<MakeDataCase> {};

const MakeDataCase kMakeDataCases[] = {
    {"RefusedExtensionThenEditedNames",
     {{"SET.TXT", "SET.KZD", false}, {"OUT.KZQ", "OUT.KZD", true}},
     DataNamesChoice::kMake,
     1,
     "OUT.KZQ",
     "OUT.KZD",
     false},
    {"ProposalsMadeAndRun",
     {{"SET.KZQ", "SET.KZD", false}},
     DataNamesChoice::kMakeAndRun,
     0,
     "SET.KZQ",
     "SET.KZD",
     true},
    {"RefusedPlayerNameThenCancelled",
     {{"SET.KZQ", "TOOLONGNAME.KZD", true}},
     DataNamesChoice::kMake,
     1,
     nullptr,
     "SET.KZD",
     false},
};

TEST_P(MakeDataTest, NamesAreCheckedBeforeTheDataIsMade) {
  const MakeDataCase& c = GetParam();
  for (int g = 0; g < kGenreCount; ++g) Fill(g, {"Q" + std::to_string(g)});
  doc().source_path = dir.File("SET.KZX");
  workspace.settings.check_chr = 0;
  workspace.settings.quiz_driver = "driver --fast";
  ScriptedDialogs::DataNamesScript script;
  for (const MakeDataCase::Try& t : c.tries)
    script.tries.push_back({dir.File(t.file), t.player, t.player_edited});
  script.button = c.button;
  dialogs.data_names = {script};

  editor->Run(CM_MAKEDATA);

  // The dialog opened on the names the source file's name proposes.
  ASSERT_EQ(dialogs.data_names_requests.size(), 1u);
  EXPECT_EQ(dialogs.data_names_requests[0].proposed_path, dir.File("SET.KZQ"));
  EXPECT_EQ(dialogs.data_names_requests[0].proposed_player, "SET.KZD");
  int refusals = 0;
  for (const MessageBoxRequest& m : host.messages) {
    refusals += m.text == DataFileNameMessage(kQuizDataExtension) ||
                m.text == DataFileNameMessage(kPlayerNameTooLong);
  }
  EXPECT_EQ(refusals, c.refusals);
  EXPECT_EQ(doc().player_data_file_name, c.stored_player);
  if (c.written) {
    EXPECT_EQ(doc().quiz_data_path, dir.File(c.written));
    EXPECT_TRUE(std::filesystem::exists(dir.File(c.written)));
  }
  EXPECT_EQ(dir.Names().size(), c.written ? 1u : 0u);
  ASSERT_EQ(host.started_programs.size(), c.driver_started ? 1u : 0u);
  if (c.driver_started) {
    EXPECT_EQ(host.started_programs[0].program, "driver");
    EXPECT_EQ(host.started_programs[0].arguments,
              (std::vector<std::string>{"--fast", dir.File(c.written)}));
  }
  EXPECT_FALSE(doc().modified());  // the names are no change of content
}

INSTANTIATE_TEST_SUITE_P(
    Names, MakeDataTest, ::testing::ValuesIn(kMakeDataCases),
    [](const ::testing::TestParamInfo<MakeDataCase>& info) {
      return std::string(info.param.name);
    });

// Replace-all across the genres, each occurrence confirmed by the author.
struct ReplaceCase {
  const char* name;
  std::deque<MessageResult> answers;  // to the confirmation boxes
  std::vector<std::string> genre0;
  std::vector<std::string> genre1;
  const char* report;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class ReplaceAllTest : public EditorTest,
                       public ::testing::WithParamInterface<ReplaceCase> {};

const ReplaceCase kReplaceCases[] = {
    {"YesNoYes",
     {MessageResult::kYes, MessageResult::kNo, MessageResult::kYes},
     {"dog cat", "none"},
     {"dog"},
     "2個置換しました"},
    {"YesThenCancel",
     {MessageResult::kYes, MessageResult::kCancel},
     {"dog cat", "none"},
     {"cat"},
     "1個置換しました"},
};

TEST_P(ReplaceAllTest, EveryOccurrenceIsConfirmed) {
  const ReplaceCase& c = GetParam();
  Fill(0, {"cat cat", "none"});
  Fill(1, {"cat"});
  editor->Run(CM_GENRE1 + 1);
  dialogs.search_fills = {[](SearchState& s) {
    s.searchText = "cat";
    s.replaceText = "dog";
    s.acrossGenres = 1;
    s.replaceAll = 1;
    s.noConfirm = 0;
    return true;
  }};
  host.message_answers = c.answers;

  editor->Run(CM_REPLACE);

  EXPECT_EQ(dialogs.asked, std::vector<std::string>{"replace"});
  int confirmations = 0;
  for (const MessageBoxRequest& m : host.messages)
    confirmations += m.buttons == MessageButtons::kYesNoCancel;
  EXPECT_EQ(confirmations, static_cast<int>(c.answers.size()));
  EXPECT_EQ(host.LastMessageText(), c.report);
  std::vector<std::string> genre0, genre1;
  for (const std::string& q : c.genre0) genre0.push_back(Item(q));
  for (const std::string& q : c.genre1) genre1.push_back(Item(q));
  genre0.push_back(kEndOfDataMarker);
  genre1.push_back(kEndOfDataMarker);
  EXPECT_EQ(Texts(0), genre0);
  EXPECT_EQ(Texts(1), genre1);
  EXPECT_TRUE(doc().modified());
  // A replace-all leaves nothing to repeat.
  EXPECT_EQ(window.command_states[CM_FINDNEXT], false);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceAllTest,
                         ::testing::ValuesIn(kReplaceCases),
                         [](const ::testing::TestParamInfo<ReplaceCase>& info) {
                           return std::string(info.param.name);
                         });

// Every command of the menu runs without a window; the ones with a dialog
// ask for theirs, the file commands for a file dialog (all cancelled).
TEST_F(EditorTest, EveryMenuCommandRunsWithoutAWindow) {
  struct Expect {
    int command;
    std::vector<std::string> asked;
    std::size_t file_dialogs;
  };
  const std::vector<Expect> expected = {
      {CM_OPEN, {}, 1},
      {CM_SAVE, {}, 1},  // untitled: Save As
      {CM_SAVEAS, {}, 1},
      {CM_LOADDATA, {}, 1},
      {CM_IMPORT, {}, 1},
      {CM_MAKEDATA, {"datanames"}, 0},
      {CM_SETUP, {"settings"}, 0},
      {CM_EXIT, {"close"}, 0},
      {CM_ADDQUESTION, {"edit"}, 0},
      {CM_EDITQUESTION, {"edit"}, 0},
      {CM_FIND, {"find"}, 0},
      {CM_REPLACE, {"replace"}, 0},
      {CM_GENRENAMES, {"genrenames"}, 0},
      {CM_ABOUT, {"about"}, 0},
  };
  std::vector<int> commands = {CM_LOADDATA};
  for (const MenuPopupDef& popup : MainMenu()) {
    for (const MenuItemDef& item : popup.items)
      if (item.command != 0) commands.push_back(item.command);
  }
  for (int command : commands) {
    SCOPED_TRACE(command);
    ScriptedHost fresh_host;
    ScriptedDialogs fresh_dialogs;
    RecordingWindow fresh_window;
    Workspace fresh;
    fresh.host = &fresh_host;
    fresh.document.SetView(&fresh_window);
    fresh.document.List(0).InsertString(0, Item("Q"));
    fresh.document.SelectSingleItem(0, 0);
    Editor run(fresh, fresh_dialogs, fresh_window);

    run.Run(command);

    std::vector<std::string> asked;
    std::size_t file_dialogs = 0;
    for (const Expect& e : expected) {
      if (e.command == command) {
        asked = e.asked;
        file_dialogs = e.file_dialogs;
      }
    }
    EXPECT_EQ(fresh_dialogs.asked, asked);
    EXPECT_EQ(fresh_host.file_dialogs.size(), file_dialogs);
    EXPECT_EQ(fresh_host.help_contents_shown, command == CM_HELPCONTENTS);
    if (command >= CM_GENRE1 && command <= CM_GENRE8)
      EXPECT_EQ(fresh.document.current_genre(), command - CM_GENRE1);
  }
}

TEST_F(EditorTest, ChangedSettingsRelayTheWindow) {
  dialogs.settings_edits = {[](Settings& s) {
    s.buttons = 0;
    return true;
  }};
  editor->Run(CM_SETUP);
  EXPECT_EQ(workspace.settings.buttons, 0);
  EXPECT_EQ(dialogs.asked,
            (std::vector<std::string>{"settings", "settingschanged"}));
}

TEST_F(EditorTest, DecidedGenreNamesReachTheDocument) {
  std::array<std::string, kGenreCount> names = doc().GenreNames();
  names[3] = "Rekishi";
  dialogs.genre_names = {std::nullopt, names};
  editor->Run(CM_GENRENAMES);
  EXPECT_EQ(doc().GenreName(3), DefaultGenreName(3));  // 取消
  editor->Run(CM_GENRENAMES);
  EXPECT_EQ(doc().GenreName(3), "Rekishi");
}

TEST_F(EditorTest, EnterEditsTheCaretQuestionButNotTheMarker) {
  Fill(0, {"Q0"});
  dialogs.question_edits = {[this](QuestionEditor& e) {
    EXPECT_EQ(e.mode(), EditMode::kModify);
    EditFields fields;
    fields[0] = "New";
    for (int i = 1; i < kFieldCount; ++i) fields[i] = "c";
    EXPECT_TRUE(e.Register(fields, host));
  }};
  doc().SelectSingleItem(0, 1);  // the marker
  editor->EditCurrent();
  EXPECT_TRUE(dialogs.asked.empty());

  doc().SelectSingleItem(0, 0);
  editor->EditCurrent();
  EXPECT_EQ(dialogs.asked, std::vector<std::string>{"edit"});
  EXPECT_EQ(Texts(0),
            (std::vector<std::string>{"New\nc\nc\nc\nc\nc", kEndOfDataMarker}));
}

// A command that runs out of memory half-way leaves the document as it was
// and says so; the busy state it began is ended.
TEST_F(EditorTest, CommandThatRunsOutOfMemoryIsUndone) {
  Fill(0, {"Q0"});
  doc().source_path = dir.File("MINE.KZX");
  doc().SetTitle("MINE.KZX");
  PutFile(dir.File("Q.QT1"), "title\nQ1\nA\nB\nC\nD\nE\n");
  host.file_dialog_answers = {dir.File("Q.QT1")};
  // The questions are in; the end of the busy state never comes.
  host.before_event = [this](const std::string& event) {
    if (event != "ready") return;
    host.before_event = nullptr;
    throw std::bad_alloc();
  };
  const std::vector<std::string> before = Texts(0);
  const std::string title = window.title;

  editor->Run(CM_IMPORT);

  EXPECT_FALSE(host.before_event);  // the failure did happen
  EXPECT_EQ(Texts(0), before);
  EXPECT_FALSE(doc().modified());
  EXPECT_EQ(window.title, title);
  EXPECT_EQ(host.busy_depth, 0);
  EXPECT_EQ(host.LastMessageText(), "メモリが足りません");
  EXPECT_GT(window.command_state_calls, 0);
}

}  // namespace
}  // namespace vexlorm
