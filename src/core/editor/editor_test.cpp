/*
 * Runs whole editor commands without a real window and checks what comes of them in the document,
 * the files, the message boxes and the status line. A test first queues the author's answers in
 * `host` and `dialogs`, then calls Editor::Run or another public entry point, then reads what the
 * scripted host, the dialogs and the recording window wrote down. The order matters: an answer
 * must be queued before the command that asks for it. Genre indices count from 0 in the code but
 * from 1 in messages, status texts and table files, so index 2 is ジャンル3. Cases that differ only in
 * their data are parameterized suites over a table.
 */
#include "editor/editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "exchange/question_export.h"
#include "exchange/workbook_reader.h"
#include "platform/cp932_convert.h"
#include "proof/proof_sheet.h"
#include "quiz_data/data_names_check.h"
#include "support/editor_rig.h"
#include "support/scoped_env.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// Whole commands as the main window runs them, with a scripted author.
class EditorTest : public ::testing::Test, protected EditorRig {};

// Walks the menu tree depth first and appends to `commands`, so the caller can gather several
// popups into one vector. An item with the number 0 has no command to look up and adds nothing,
// but its submenu is still followed.
void AddCommandsOf(const std::vector<MenuItemDef>& items,
                   std::vector<int>& commands) {
  for (const MenuItemDef& item : items) {
    if (item.submenu) AddCommandsOf(item.submenu->items, commands);
    if (item.command != 0) commands.push_back(item.command);
  }
}

// A command the window can send but the editor has no row for would do
// nothing at all; two rows for one number would leave one of them dead.
TEST(EditorCommandTableTest, EveryCommandOfTheMenusAndKeysHasOneRow) {
  // CM_LOADDATA is put in by hand, so its row is checked whether or not a menu or key carries it.
  std::vector<int> commands = {CM_LOADDATA};
  for (const MenuPopupDef& popup : MainMenu())
    AddCommandsOf(popup.items, commands);
  // A number that also came from a menu is simply looked up twice, so the vector needs no clearing
  // of duplicates.
  for (const auto* table : {&Accelerators(), &DesktopShortcuts()})
    for (const AcceleratorDef& key : *table) commands.push_back(key.command);
  for (int command : commands) {
    const Editor::CommandRow* row = Editor::FindCommand(command);
    // This has to be an ASSERT: the next line reads through `row`, and a null one would crash the
    // run instead of naming the missing command.
    ASSERT_NE(row, nullptr) << "command " << command;
    EXPECT_NE(row->handler, nullptr) << "command " << command;
  }
  const std::vector<Editor::CommandRow>& rows = Editor::CommandTable();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_LE(rows[i].first, rows[i].last);
    // Both ends of a range are inclusive, so two rows are apart only when one ends before the
    // other begins. Rows 5 to 8 and 8 to 9 would fail: 8 < 8 is false and 9 < 5 is false.
    // FindCommand takes the first row that fits, so the later of two overlapping rows would not
    // get the shared number.
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      EXPECT_TRUE(rows[i].last < rows[j].first || rows[j].last < rows[i].first)
          << "rows " << rows[i].first << " and " << rows[j].first << " overlap";
  }
  // 0 is what a menu item without a command holds, so it must find no row; the next check takes a
  // number beyond the recent files.
  EXPECT_EQ(Editor::FindCommand(0), nullptr);
  EXPECT_EQ(Editor::FindCommand(CM_RECENT8 + 100), nullptr);
}

// The save prompt before New and before closing: the answer, whether the
// document has a file, and what comes of it.
struct PromptCase {
  const char* name;
  MessageResult answer;
  // With a source path, はい can save at once; without one it has to go through Save As first.
  bool titled;
  bool proceeds;  // New clears the document; the window may close
  bool saved;     // the source file was written
};

// Arrange queues no answer for the file dialog, and the untitled case relies on the scripted host
// treating that as a cancel. That is why はい does not proceed there.
const PromptCase kPromptCases[] = {
    {"YesSavesToItsPath", MessageResult::kYes, true, true, true},
    // The Save As dialog is cancelled: nothing is lost.
    {"YesUntitledWithSaveAsCancelled", MessageResult::kYes, false, false,
     false},
    {"No", MessageResult::kNo, true, true, false},
    {"Cancel", MessageResult::kCancel, true, false, false},
};

// GoogleTest finds this overload through the namespace of the argument, so it must stay beside the
// struct. Failure reports then show the case's name instead of the raw bytes of the object.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class SavePromptTest : public EditorTest,
                       public ::testing::WithParamInterface<PromptCase> {
 protected:
  // The document has to be marked modified before the command runs, because an unmodified one is
  // replaced without a prompt and the queued answer would go unused. `source_path` is set but no
  // file is written, so a SET.KZX found afterwards can only come from the save.
  void Arrange() {
    Fill(0, {"Q1"});
    if (GetParam().titled) {
      doc().source_path = dir.File("SET.KZX");
      doc().SetTitle("SET.KZX");
    }
    doc().SetModified(true);
    host.message_answers = {GetParam().answer};
  }
  // A failed ASSERT in here leaves this helper alone, not the test that called it, so the checks
  // after the call still run.
  void ExpectPromptAndFile() {
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::kYesNoCancel);
    EXPECT_EQ(host.messages[0].text.find("保存しますか？") != std::string::npos,
              true);
    if (!GetParam().titled && GetParam().answer == MessageResult::kYes)
      EXPECT_EQ(host.file_dialogs.size(), 1u);  // Save As was asked
    // The file is looked for in the untitled case as well, where it must not exist.
    const std::string file = dir.File("SET.KZX");
    EXPECT_EQ(std::filesystem::exists(file), GetParam().saved);
    if (GetParam().saved)
      EXPECT_NE(GetFile(file).find(Item("Q1")), std::string::npos);
  }
};

TEST_P(SavePromptTest, NewFollowsTheAnswer) {
  Arrange();
  // Taken after Arrange, which changes the title itself; the cases that do not proceed must leave
  // exactly this text.
  const std::string title = window.title;
  editor->Run(CM_NEW);
  ExpectPromptAndFile();
  if (GetParam().proceeds) {
    EXPECT_EQ(doc().TotalQuestionCount(), 0);
    EXPECT_TRUE(doc().source_path.empty());
    EXPECT_FALSE(doc().modified());
    EXPECT_EQ(window.title, "Vexlorm - 無題");
    // The number after # is the caret index plus one. An empty genre still holds the
    // EndOfDataMarker at index 0, so it shows #0001 beside 0問.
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
  // The answer is consumed and any file written inside this call, so the prompt and the file can
  // be checked only after it.
  EXPECT_EQ(editor->CloseRequested(), GetParam().proceeds);
  ExpectPromptAndFile();
  EXPECT_EQ(doc().TotalQuestionCount(), 1);  // closing clears nothing
}

INSTANTIATE_TEST_SUITE_P(Answers, SavePromptTest,
                         ::testing::ValuesIn(kPromptCases),
                         [](const ::testing::TestParamInfo<PromptCase>& info) {
                           // GoogleTest needs these names to be unique within the suite and made
                           // of letters and digits, so a new case must not have a space or a
                           // hyphen in its name.
                           return std::string(info.param.name);
                         });

// Depends on Fill leaving the document unmodified; no answer is queued, so a prompt would show up
// in `host.messages`.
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
  // Clears whatever was selected before, so that entries 1 and 2 are the whole selection and the
  // cut takes exactly Q1 and Q2.
  first.SetAllSelected(false);
  first.SetSelectedRange(1, 2, true);

  editor->Run(CM_CUT);
  EXPECT_EQ(Texts(0), (std::vector<std::string>{Item("Q0"), Item("Q3"),
                                                kEndOfDataMarker}));
  // The caret stays where the cut began, selected alone.
  EXPECT_EQ(first.Caret(), 1);
  EXPECT_EQ(first.SelectedIndices(), std::vector<int>{1});
  // Caret index 1 shows as #0002. Two of the four questions are left here, and with the two of the
  // third genre the set has 4.
  EXPECT_EQ(window.Status(), "#0002  問題数 2問  総問題数 4問 変更あり");
  // The command states follow at once: the clipboard holds questions now.
  EXPECT_EQ(window.command_states[CM_PASTE], true);
  EXPECT_EQ(window.command_states[CM_EDITQUESTION], true);
  EXPECT_EQ(window.command_states[CM_MAKEDATA], false);

  // The handler subtracts CM_GENRE1 from the number it gets, so + 2 selects index 2, the third
  // genre.
  editor->Run(CM_GENRE1 + 2);
  EXPECT_EQ(window.shown_genre, 2);
  ListBox& third = doc().List(2);
  third.SetCaret(1);
  // X0 and X1 are both selected although the caret is on X1. Paste goes by the caret alone:
  // neither selected question is replaced, and the cut ones go in between them.
  third.SetSelectedRange(0, 1, true);
  editor->Run(CM_PASTE);
  EXPECT_EQ(Texts(2),
            (std::vector<std::string>{Item("X0"), Item("Q1"), Item("Q2"),
                                      Item("X1"), kEndOfDataMarker}));
  // Pasted before the caret entry, which stays the caret, selected alone.
  EXPECT_EQ(doc().List(2).Caret(), 3);
  // The caret entry X1 was at index 1 and two questions went in before it, so it is now at 1 + 2 =
  // 3. The status line follows with #0004, and the total is 2 + 4 = 6.
  EXPECT_EQ(doc().List(2).SelectedIndices(), std::vector<int>{3});
  EXPECT_EQ(window.Status(), "#0004  問題数 4問  総問題数 6問 変更あり");
  EXPECT_TRUE(doc().modified());
}

// Another program can offer anything under the question format: a piece
// the save would refuse is refused at once, with the save's message, and
// nothing of the paste enters the set.
TEST_F(EditorTest, PasteRefusesWhatTheSaveWouldRefuse) {
  // A question text of 299 bytes and five choices of one letter, joined by exactly five line
  // feeds: the longest question text these cases expect to be accepted.
  const std::string five_lfs = std::string(299, 'q') + "\na\nb\nc\nd\ne";
  const struct {
    const char* name;
    // The private clipboard format: a carriage return ends a question, and line feeds part its
    // text from the choices.
    std::string clipboard;
    const char* refused;  // nullptr: pasted
  } cases[] = {
      {"questions at their limits", Item("P0") + "\r" + five_lfs + "\r",
       nullptr},
      {"second piece has four choices", Item("P0") + "\rQ\na\nb\nc\nd\r",
       "ジャンル2の3問目が問題文と5つの選択肢の形になっていないか長すぎるため"
       "保存できません"},
      {"a choice too long", "Q\na\nb\n" + std::string(130, 'c') + "\nd\ne\r",
       "ジャンル2の2問目が問題文と5つの選択肢の形になっていないか長すぎるため"
       "保存できません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(1, {"R0", "R1"});
    // Reset after Fill, so that the modified flag checked below tells of the paste and nothing
    // else.
    doc().SetModified(false);
    editor->Run(CM_GENRE1 + 1);
    doc().SelectSingleItem(1, 1);
    host.clipboard = c.clipboard;
    host.messages.clear();
    const std::vector<std::string> before = Texts(1);
    editor->Run(CM_PASTE);
    if (c.refused) {
      // The message numbers the place the piece would have taken. The caret is on R1, the second
      // question, so the first pasted piece would become question 2 and the next one question 3.
      // In the second case P0 is fine and the piece after it fails, hence 3問目; in the third case
      // the first piece fails, hence 2問目.
      EXPECT_EQ(host.LastMessageText(), c.refused);
      // P0 of the second case is well formed, yet it must not go in either: the pieces are
      // accepted together or not at all.
      EXPECT_EQ(Texts(1), before);
      EXPECT_FALSE(doc().modified());
    } else {
      EXPECT_TRUE(host.messages.empty());
      EXPECT_EQ(Texts(1).size(), before.size() + 2);
      EXPECT_TRUE(doc().modified());
    }
    // Empties the list and gives it back its EndOfDataMarker, so that questions of this case do
    // not stay in the list for the next one.
    doc().List(1).ResetContent();
    doc().List(1).InsertString(-1, kEndOfDataMarker);
  }
}

// F5: the names are checked while the dialog is open; a refused name keeps
// it open, an accepted one is stored and the data is made.
struct MakeDataCase {
  const char* name;
  // What the boxes hold at one press of the button. The tries are submitted in order until one is
  // accepted; when they run out after a refusal, the dialog ends as cancelled.
  struct Try {
    const char* file;  // in the test's directory
    const char* player;
    bool player_edited;
  };
  std::vector<Try> tries;
  DataNamesChoice button;
  int refusals;
  const char* written;  // the quiz data file made, or nullptr
  // The name the document must hold afterwards. In the refused case this is the proposed SET.KZD,
  // not the name that was typed, and the document still counts as unmodified.
  const char* stored_player;
  bool driver_started;
  // Names other than the ones the document held are a change to be saved.
  bool sets_modified = false;
};

void PrintTo(const MakeDataCase& c, std::ostream* os) { *os << c.name; }

class MakeDataTest : public EditorTest,
                     public ::testing::WithParamInterface<MakeDataCase> {};

// clang-format off
const MakeDataCase kMakeDataCases[] = {
    {.name = "RefusedExtensionThenEditedNames", .tries = {{"SET.TXT", "SET.KZD", false}, {"OUT.KZQ", "OUT.KZD", true}}, .button = DataNamesChoice::kMake, .refusals = 1, .written = "OUT.KZQ", .stored_player = "OUT.KZD", .driver_started = false, .sets_modified = true},
    {.name = "ProposalsMadeAndRun", .tries = {{"SET.KZQ", "SET.KZD", false}}, .button = DataNamesChoice::kMakeAndRun, .refusals = 0, .written = "SET.KZQ", .stored_player = "SET.KZD", .driver_started = true},
    {.name = "RefusedPlayerNameThenCancelled", .tries = {{"SET.KZQ", "TOOLONGNAME.KZD", true}}, .button = DataNamesChoice::kMake, .refusals = 1, .written = nullptr, .stored_player = "SET.KZD", .driver_started = false},
};
// clang-format on

TEST_P(MakeDataTest, NamesAreCheckedBeforeTheDataIsMade) {
  const MakeDataCase& c = GetParam();
  for (int g = 0; g < kGenreCount; ++g) Fill(g, {"Q" + std::to_string(g)});
  doc().source_path = dir.File("SET.KZX");
  workspace.settings.check_chr = 0;
  // The setting holds a program with its arguments. It must come out as the program "driver" with
  // --fast first and the quiz data file last.
  workspace.settings.quiz_driver = "driver --fast";
  ScriptedDialogs::DataNamesScript script;
  for (const MakeDataCase::Try& t : c.tries)
    script.tries.push_back({dir.File(t.file), t.player, t.player_edited});
  script.button = c.button;
  dialogs.data_names = {script};

  editor->Run(CM_MAKEDATA);

  // The dialog opened on the names the source file's name proposes.
  ASSERT_EQ(dialogs.data_names_requests.size(), 1u);
  // Both proposals come from SET.KZX: the quiz data gets a whole path beside the source, the
  // player data a bare file name.
  EXPECT_EQ(dialogs.data_names_requests[0].proposed_path, dir.File("SET.KZQ"));
  EXPECT_EQ(dialogs.data_names_requests[0].proposed_player, "SET.KZD");
  // Only the two refusals these cases can meet are counted, by their text: a wrong extension
  // (SET.TXT) and a player name that is too long (TOOLONGNAME.KZD). Another message box does not
  // change the count.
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
  // The source file exists only as a path in the document, so the quiz data file is the one thing
  // the directory may hold. A leftover temporary file would fail here.
  EXPECT_EQ(dir.Names().size(), c.written ? 1u : 0u);
  ASSERT_EQ(host.started_programs.size(), c.driver_started ? 1u : 0u);
  if (c.driver_started) {
    EXPECT_EQ(host.started_programs[0].program, "driver");
    EXPECT_EQ(host.started_programs[0].arguments,
              (std::vector<std::string>{"--fast", dir.File(c.written)}));
  }
  EXPECT_EQ(doc().modified(), c.sets_modified);
  // What was written, named whole in the status line.
  if (c.written)
    EXPECT_EQ(window.Status(), dir.File(c.written) + "を作成しました");
}

INSTANTIATE_TEST_SUITE_P(
    Names, MakeDataTest, ::testing::ValuesIn(kMakeDataCases),
    [](const ::testing::TestParamInfo<MakeDataCase>& info) {
      return std::string(info.param.name);
    });

// 作成後実行 with a driver that cannot start says which and where it is set;
// the default driver missing, the player that comes with the editor plays
// the file instead.
TEST_F(EditorTest, MakeAndRunWithADriverThatCannotStart) {
  for (int g = 0; g < kGenreCount; ++g) Fill(g, {"Q" + std::to_string(g)});
  doc().source_path = dir.File("SET.KZX");
  workspace.settings.check_chr = 0;
  std::filesystem::create_directories(dir.File("bin"));
  const std::string player = dir.File("bin/vexlorm-play");
  PutFile(player, "#!/bin/sh\n");
  ::chmod(player.c_str(), 0755);
  // Points PATH at a directory that was never created, so that a program called "driver" on the
  // machine running the tests cannot change the outcome.
  ScopedEnv no_path("PATH", dir.File("nowhere"));
  // The fallback to the editor's own player needs two things: the driver is the default VIRQ.EXE,
  // and the player is found in the executable directory. The first case has the player but another
  // driver, the last has the default driver but no directory; both end in the message.
  const struct {
    const char* driver;
    std::string executable_directory;
    // The programs tried, in order, including those that failed to start. The second case
    // therefore lists VIRQ.EXE before the player.
    std::vector<std::string> started;
    const char* message;  // nullptr: none
  } cases[] = {
      {"driver --fast",
       dir.File("bin"),
       {"driver"},
       "driverを起動できません\n出題プログラムは「ファイル」メニューの"
       "「環境設定」で設定します"},
      {"VIRQ.EXE", dir.File("bin"), {"VIRQ.EXE", player}, nullptr},
      {"VIRQ.EXE",
       "",
       {"VIRQ.EXE"},
       "VIRQ.EXEを起動できません\n出題プログラムは「ファイル」メニューの"
       "「環境設定」で設定します"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver);
    workspace.settings.quiz_driver = c.driver;
    workspace.executable_directory = c.executable_directory;
    host.started_programs.clear();
    host.messages.clear();
    // Only the editor's own player can be started.
    host.before_event = [this, player](const std::string& line) {
      // The hook runs before the host acts on an event, so the result is decided anew for each
      // start: false for the driver, true for the player's full path.
      host.start_program_result = line == "start:" + player;
    };
    ScriptedDialogs::DataNamesScript script;
    script.button = DataNamesChoice::kMakeAndRun;
    script.tries = {{dir.File("SET.KZQ"), "SET.KZD", false}};
    dialogs.data_names = {script};
    editor->Run(CM_MAKEDATA);
    std::vector<std::string> started;
    for (const auto& start : host.started_programs) {
      started.push_back(start.program);
      // The fallback must be handed the same quiz data file as the driver that failed.
      EXPECT_EQ(start.arguments.back(), dir.File("SET.KZQ"));
    }
    EXPECT_EQ(started, c.started);
    EXPECT_EQ(host.LastMessageText(), c.message ? c.message : "");
  }
}

// Replace-all across the genres, each occurrence confirmed by the author.
struct ReplaceCase {
  const char* name;
  // One answer for each box expected. The texts below are what the genres hold afterwards, and
  // `report` is the closing message.
  std::deque<MessageResult> answers;  // to the confirmation boxes
  std::vector<std::string> genre0;
  std::vector<std::string> genre1;
  const char* report;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class ReplaceAllTest : public EditorTest,
                       public ::testing::WithParamInterface<ReplaceCase> {};

// The genres start as "cat cat" and "none", then "cat". Yes, No, Yes changes the first cat, keeps
// the second and changes the one in the other genre: 2 replaced. Yes, Cancel changes the first cat
// and stops at the second; the change already made stays, so 1 is reported and the other genre is
// not asked about.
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
  // The search is started from the second genre on purpose. The expected texts come out only if
  // replace-all begins at the first genre, not at the current one.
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
  // Confirmation boxes are told from the closing report by their three buttons. Their number must
  // equal the answers queued, which also proves that no box followed the cancel.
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
  // Commands missing from this table are expected to ask for no dialog at all: the search loop
  // below then leaves `asked` empty and `file_dialogs` at 0. A new command with a dialog needs its
  // entry here.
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
      {CM_EXPORT, {}, 1},
      // Seven empty genres: the set has problems, and no test play.
      {CM_CHECKSET, {"problems"}, 0},
      {CM_PRINT, {"print"}, 0},
      {CM_PRINTPREVIEW, {"preview"}, 0},
  };
  std::vector<int> commands = {CM_LOADDATA};
  for (const MenuPopupDef& popup : MainMenu()) {
    for (const MenuItemDef& item : popup.items)
      if (item.command != 0) commands.push_back(item.command);
  }
  for (int command : commands) {
    SCOPED_TRACE(command);
    // Each command gets its own host, dialogs, window and workspace, so a genre switch or a New
    // cannot influence the next one. The editor keeps references to them and is therefore declared
    // last, which makes it the first to be destroyed.
    ScriptedHost fresh_host;
    ScriptedDialogs fresh_dialogs;
    RecordingWindow fresh_window;
    Workspace fresh;
    // Must be set before the Editor is constructed, as its constructor requires a host.
    fresh.host = &fresh_host;
    fresh.document.SetView(&fresh_window);
    // One question with the caret on it gives the edit dialog something to open on and the proof
    // sheet something to print.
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
  // The script works on the workspace's own settings through the reference, so the change is in
  // place once it returns true; the window is told to lay itself out anew only after that.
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
  // One answer for each of the two runs: nothing for the cancelled dialog, then the changed names.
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
    // A question needs its five choices as well as its text, so the remaining fields get a
    // placeholder before Register is asked to accept them.
    for (int i = 1; i < kFieldCount; ++i) fields[i] = "c";
    EXPECT_TRUE(e.Register(fields, host));
  }};
  // With one question in the list, index 1 is the EndOfDataMarker, which is no question to edit.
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
    // Waits for the event that ends the busy state, when the question from the file is already in
    // the list. Failing earlier would leave nothing to undo and prove little.
    if (event != "ready") return;
    // The hook removes itself before it throws, so the failure happens once. Otherwise ending the
    // busy state during the recovery would fail again. The empty hook is also the proof, checked
    // below, that the failure was reached.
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
  // The command states must be refreshed after a failed command as well.
  EXPECT_GT(window.command_state_calls, 0);
}

// F6: the quiz data F5 would make, in a private file of its own, played by
// vexlorm-play found beside the editor; the document stays as it was.
class F6TestPlayTest : public EditorTest {
 protected:
  F6TestPlayTest() : runtime_env_("XDG_RUNTIME_DIR", runtime_.path()) {
    const std::string player = program_dir_.File("vexlorm-play");
    PutFile(player, "#!/bin/sh\n");
    ::chmod(player.c_str(), 0755);
    workspace.executable_directory = program_dir_.path();
    workspace.settings.check_chr = 0;
    for (int g = 0; g < kGenreCount; ++g)
      Fill(g, {"Q" + std::to_string(g), "R" + std::to_string(g)});
    doc().source_path = dir.File("SET.KZX");
  }

  // Keep this above `runtime_env_`: members are initialized in the order they are declared, and
  // the environment variable takes its value from this directory's path.
  TempDirectory runtime_;
  TempDirectory program_dir_;
  ScopedEnv runtime_env_;
};

TEST_F(F6TestPlayTest, PlaysExactlyTheBytesF5Makes) {
  dialogs.data_names = {{{{dir.File("SET.KZQ"), "SET.KZD", false}}}};
  editor->Run(CM_MAKEDATA);
  // The bytes F5 wrote are the yardstick: both test plays below must hand the player the same
  // ones.
  const std::string made = GetFile(dir.File("SET.KZQ"));
  ASSERT_FALSE(made.empty());
  // Run for a saved and a modified document, since a test play must neither ask to save nor change
  // the flag.
  for (const bool modified : {false, true}) {
    SCOPED_TRACE(modified);
    doc().SetModified(modified);
    host.started_programs.clear();
    dialogs.asked.clear();
    // Counted before the command, because F5 has already written status texts; the test play must
    // add none.
    const std::size_t status_texts = window.status_texts.size();

    editor->Run(CM_TESTPLAY);

    ASSERT_EQ(host.started_programs.size(), 1u);
    const ScriptedHost::ProgramStart& start = host.started_programs[0];
    EXPECT_EQ(start.program, program_dir_.File("vexlorm-play"));
    ASSERT_EQ(start.arguments.size(), 2u);
    EXPECT_EQ(start.arguments[0], "--delete-input");
    const std::string& file = start.arguments[1];
    // Finding the prefix at position 0 means the path begins with it: the file lies under the
    // runtime directory, not beside the set.
    EXPECT_EQ(file.rfind(runtime_.path() + "/", 0), 0u) << file;
    EXPECT_EQ(std::filesystem::path(file).filename(), "SET.KZQ");
    EXPECT_EQ(GetFile(file), made);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(doc().modified(), modified);
    // Still the file F5 made; the path of the private copy must not get into the document.
    EXPECT_EQ(doc().quiz_data_path, dir.File("SET.KZQ"));
    EXPECT_EQ(window.status_texts.size(), status_texts);
  }
  EXPECT_EQ(GetFile(dir.File("SET.KZQ")), made);
}

TEST_F(F6TestPlayTest, RefusesWhatF5RefusesWithItsMessage) {
  // A choice of 29 bytes, one past the limit.
  doc().List(5).InsertString(0, "Q\n" + std::string(29, 'x') + "\nB\nC\nD\nE");
  dialogs.data_names = {{{{dir.File("SET.KZQ"), "SET.KZD", false}}}};
  editor->Run(CM_MAKEDATA);
  ASSERT_EQ(host.messages.size(), 1u);
  const std::string refusal = host.messages[0].text;

  editor->Run(CM_TESTPLAY);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1].text, refusal);
  EXPECT_TRUE(host.started_programs.empty());
  // No file may be left behind by a refused play, though its empty directory may be. The order of
  // the two checks matters: is_empty throws when the path does not exist, so it is reached only if
  // something was created.
  EXPECT_TRUE(runtime_.Names().empty() ||
              std::filesystem::is_empty(runtime_.File("vexlorm-testplay")));
}

// Export: the chosen name's extension decides the format, a name without a
// known one takes the selected filter's; the set's own file is refused.
struct ExportCase {
  const char* name;
  const char* file;
  // Index into the dialog's filters, counted from 0: 1 is TSV, 2 is Excel and 6 is Webクイズ.
  int filter;
  ExportFormat format;
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class ExportTest : public EditorTest,
                   public ::testing::WithParamInterface<ExportCase> {
 protected:
  // The source file really exists here with known contents, and the dialog's proposed name SET.csv
  // is derived from its path.
  ExportTest() {
    Fill(0, {"Q0", "Q1"});
    Fill(4, {"Q4"});
    doc().source_path = dir.File("SET.KZX");
    PutFile(doc().source_path, "the source");
  }
};

// A known extension wins whatever its case: OUT.GIFT becomes GIFT although filter 1 says TSV.
// OUT.dat has no known one and takes TSV from filter 1; OUT has none and takes Excel from filter
// 2. The name itself stays as typed, since the test reads the result back from exactly that path.
const ExportCase kExportCases[] = {
    {"CsvByName", "OUT.csv", 0, ExportFormat::kCsv},
    {"GiftByNameWhateverTheFilter", "OUT.GIFT", 1, ExportFormat::kGift},
    {"AikenByName", "OUT.txt", 0, ExportFormat::kAiken},
    {"TsvByFilter", "OUT.dat", 1, ExportFormat::kTsv},
    {"XlsxByFilter", "OUT", 2, ExportFormat::kXlsx},
    {"MoodleByName", "OUT.XML", 0, ExportFormat::kMoodle},
    {"WebByTheLastFilter", "quiz", 6, ExportFormat::kWeb},
};

TEST_P(ExportTest, WritesTheChosenFormat) {
  const ExportCase& c = GetParam();
  host.file_dialog_answers = {dir.File(c.file)};
  host.file_dialog_filters = {c.filter};

  editor->Run(CM_EXPORT);

  ASSERT_EQ(host.file_dialogs.size(), 1u);
  const FileDialogRequest& asked = host.file_dialogs[0];
  EXPECT_EQ(asked.kind, FileDialogRequest::Kind::kSave);
  EXPECT_EQ(asked.title, "エクスポート");
  EXPECT_EQ(asked.path, dir.File("SET.csv"));
  EXPECT_EQ(asked.filters, (std::vector<std::pair<std::string, std::string>>{
                               {"CSV(*.csv)", "*.csv"},
                               {"TSV(*.tsv)", "*.tsv"},
                               {"Excel(*.xlsx)", "*.xlsx"},
                               {"GIFT(*.gift)", "*.gift"},
                               {"Aiken(*.txt)", "*.txt"},
                               {"Moodle XML(*.xml)", "*.xml"},
                               {"Webクイズ(*.html)", "*.html"}}));
  std::string expected;
  // A false result means the rendering succeeded and `expected` holds the bytes.
  ASSERT_FALSE(RenderExport(doc(), c.format, &expected));
  if (c.format == ExportFormat::kXlsx) {
    // A workbook carries the time it was made: its cells are compared.
    const WorkbookSheet written =
        ReadWorkbookSheet(GetFile(dir.File(c.file)), "");
    const WorkbookSheet rendered = ReadWorkbookSheet(expected, "");
    ASSERT_EQ(written.error, "");
    // One heading row and the three questions Q0, Q1 and Q4 make 4 rows.
    ASSERT_EQ(written.rows.size(), 4u);
    for (std::size_t r = 0; r < written.rows.size(); ++r)
      EXPECT_EQ(written.rows[r].cells, rendered.rows[r].cells) << r;
  } else {
    EXPECT_EQ(GetFile(dir.File(c.file)), expected);
  }
  EXPECT_TRUE(host.messages.empty()) << host.LastMessageText();
  EXPECT_FALSE(doc().modified());
  EXPECT_EQ(host.busy_depth, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportTest, ::testing::ValuesIn(kExportCases),
                         [](const ::testing::TestParamInfo<ExportCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(EditorTest, ExportRefusesTheSetsOwnFile) {
  Fill(0, {"Q0"});
  doc().source_path = dir.File("SET.KZX");
  PutFile(doc().source_path, "the source");
  // Through another name of the same file, too.
  std::filesystem::create_symlink(doc().source_path, dir.File("LINK.csv"));
  // The first name is the source path itself, the second a link to it. Comparing path texts would
  // miss the link, and the export would write over the source. The message names the path that was
  // chosen, not the file it leads to.
  for (const char* chosen : {"SET.KZX", "LINK.csv"}) {
    SCOPED_TRACE(chosen);
    host.messages.clear();
    host.file_dialog_answers = {dir.File(chosen)};
    editor->Run(CM_EXPORT);
    EXPECT_EQ(host.LastMessageText(),
              "問題ソースと同じファイルには書き出せません\nファイル名:" +
                  dir.File(chosen));
    EXPECT_EQ(GetFile(doc().source_path), "the source");
  }
}

// Import: one dialog for both kinds; a table goes where its genre column
// says, behind a checkpoint of every genre.
class ImportTest : public EditorTest {
 protected:
  // The genre column counts from 1, so N1 belongs to List(2) and N2 to List(0). Both genres
  // already hold a question, which shows where the new ones are placed.
  ImportTest() {
    Fill(0, {"Old0"});
    Fill(2, {"Old2"});
    PutFile(dir.File("SET.csv"),
            "genre,question,answer,choice2,choice3,choice4,choice5\r\n"
            "3,N1,A,B,C,D,E\r\n1,N2,A,B,C,D,E\r\n");
    host.file_dialog_answers = {dir.File("SET.csv")};
  }
};

TEST_F(ImportTest, ChosenTableGoesIntoItsGenres) {
  doc().SelectSingleItem(0, 0);
  editor->Run(CM_IMPORT);

  ASSERT_EQ(host.file_dialogs.size(), 1u);
  EXPECT_EQ(host.file_dialogs[0].title, "インポート");
  EXPECT_EQ(host.file_dialogs[0].filters,
            (std::vector<std::pair<std::string, std::string>>{
                {"問題テキスト・表(*.qt?;*.csv;*.tsv;*.xlsx)",
                 "*.QT?;*.csv;*.tsv;*.xlsx"},
                {"問題テキスト(*.qt?)", "*.QT?"},
                {"表(*.csv;*.tsv;*.xlsx)", "*.csv;*.tsv;*.xlsx"}}));
  // N2 goes before Old0, where the caret is in the current genre; N1 lands behind Old2 in a genre
  // that is not shown.
  EXPECT_EQ(Texts(0), (std::vector<std::string>{Item("N2"), Item("Old0"),
                                                kEndOfDataMarker}));
  EXPECT_EQ(Texts(2), (std::vector<std::string>{Item("Old2"), Item("N1"),
                                                kEndOfDataMarker}));
  EXPECT_EQ(host.LastMessageText(), "2問読み込みました");
  EXPECT_TRUE(doc().modified());
  EXPECT_EQ(workspace.import_path, dir.File("SET.csv"));
}

// The names a table gives go to the genres still called by their
// defaults; the set's own stay, told once; one undo takes all back.
TEST_F(ImportTest, GenreNamesComeWithTheTableAndGoWithItsUndo) {
  std::array<std::string, kGenreCount> names = doc().GenreNames();
  names[0] = "Mine";
  doc().SetGenreNames(names);
  // Taken after "Mine" was set, because the undo has to lead back to these names and not to the
  // defaults.
  const std::array<std::string, kGenreCount> before = doc().GenreNames();
  PutFile(dir.File("SET.csv"),
          "genre,question,answer,choice2,choice3,choice4,choice5,genre_name\r\n"
          "3,N1,A,B,C,D,E,Three\r\n1,N2,A,B,C,D,E,Theirs\r\n"
          "1,N3,A,B,C,D,E,Other\r\n");
  editor->Run(CM_IMPORT);

  // Genre 3 still had its default name and takes "Three". Genre 1 was renamed and keeps "Mine";
  // the table gives it two names, "Theirs" and "Other", and the message mentions it once, with the
  // first.
  EXPECT_EQ(doc().GenreName(2), "Three");
  EXPECT_EQ(doc().GenreName(0), "Mine");
  EXPECT_EQ(
      host.LastMessageText(),
      "3問読み込みました\n\n"
      "表のジャンル名がこのセットと違うジャンルは、セットの名前のままです:\n"
      "ジャンル1: 「Mine」のまま（表では「Theirs」）");
  // One undo must take back the names and the questions together, and one redo must bring both
  // again.
  editor->Run(CM_UNDO);
  EXPECT_EQ(doc().GenreNames(), before);
  EXPECT_EQ(Texts(2),
            (std::vector<std::string>{Item("Old2"), kEndOfDataMarker}));
  editor->Run(CM_REDO);
  EXPECT_EQ(doc().GenreName(2), "Three");
}

// The preview sees the table read whole before anything goes in; its
// answer decides what does.
TEST_F(ImportTest, ThePreviewShowsTheTableAndChoosesWhatGoesIn) {
  PutFile(dir.File("SET.csv"),
          "genre,question,answer,choice2,choice3,choice4,choice5,memo\r\n"
          "3,N1,A,B,C,D,E,x\r\n1,N2,A,B,C,D,,y\r\n");
  TableFileRead seen;
  dialogs.table_previews.push_back([&](const TablePreviewRequest& request) {
    // The request reads the table when the dialog asks, here with the encoding left to detection.
    // The result is copied out so that it can be checked after the command has ended.
    seen = request.read(TextEncoding::kAuto, std::nullopt);
    EXPECT_EQ(doc().QuestionCount(2), 1);  // nothing in yet
    return TablePreviewChoice{TablePreviewAnswer::kCancel, TextEncoding::kAuto,
                              std::nullopt};
  });
  editor->Run(CM_IMPORT);
  ASSERT_EQ(seen.table.rows.size(), 1u);
  EXPECT_EQ(seen.table.rows[0].item, Item("N1"));
  ASSERT_EQ(seen.table.refused.size(), 1u);
  EXPECT_EQ(seen.table.refused[0].line, 3);
  EXPECT_EQ(seen.table.ignored_columns, std::vector<std::string>{"memo"});
  EXPECT_EQ(doc().QuestionCount(2), 1);
  EXPECT_FALSE(doc().modified());

  // The answer queued by the fixture went to the first run, so the second needs its own.
  host.file_dialog_answers = {dir.File("SET.csv")};
  dialogs.table_previews.push_back([](const TablePreviewRequest&) {
    // Takes the rows that pass and leaves out the refused ones, which the closing message then
    // lists by line with the reason.
    return TablePreviewChoice{TablePreviewAnswer::kImportFine,
                              TextEncoding::kAuto, std::nullopt};
  });
  editor->Run(CM_IMPORT);
  EXPECT_EQ(Texts(2), (std::vector<std::string>{Item("Old2"), Item("N1"),
                                                kEndOfDataMarker}));
  EXPECT_EQ(host.LastMessageText(),
            "1問読み込みました\n\n読み込まなかった行（1行）:\n"
            "3行: 選択肢文長エラー");
}

TEST_F(ImportTest, TableThatRunsOutOfMemoryLeavesEveryGenreAsItWas) {
  host.before_event = [this](const std::string& event) {
    if (event != "ready") return;
    host.before_event = nullptr;
    throw std::bad_alloc();
  };
  const std::vector<std::string> first = Texts(0);
  const std::vector<std::string> third = Texts(2);

  editor->Run(CM_IMPORT);

  EXPECT_FALSE(host.before_event);  // the failure did happen
  EXPECT_EQ(Texts(0), first);
  // The first genre is the current one, so a checkpoint of the current list alone would leave N1
  // here. This is why the row of CM_IMPORT names all lists.
  EXPECT_EQ(Texts(2), third);
  EXPECT_FALSE(doc().modified());
  EXPECT_EQ(host.LastMessageText(), "メモリが足りません");
}

// Rows copied from a spreadsheet enable Paste, paste at the caret, and go
// with one undo; the program's own format comes first.
TEST_F(EditorTest, RowsFromASheetPasteAndUndoInOneStep) {
  Fill(0, {"Q0", "Q1"});
  doc().SelectSingleItem(0, 1);
  editor->UpdateCommandStatesNow();
  EXPECT_FALSE(window.command_states[CM_PASTE]);
  host.clipboard_rows = "P1\tA\tB\tC\tD\tE\nP2\tA\tB\tC\tD\tE\n";
  // A change of the clipboard is no command, so the states have to be brought up to date by hand
  // before they are checked.
  editor->UpdateCommandStatesNow();
  EXPECT_TRUE(window.command_states[CM_PASTE]);
  const std::vector<std::string> before = Texts(0);
  editor->Run(CM_PASTE);
  EXPECT_EQ(Texts(0),
            (std::vector<std::string>{Item("Q0"), Item("P1"), Item("P2"),
                                      Item("Q1"), kEndOfDataMarker}));
  editor->Run(CM_UNDO);
  EXPECT_EQ(Texts(0), before);
  // The sheet rows are still on offer here, so both formats compete, and the private one must be
  // pasted. It lands at index 1, which also shows that the undo left the caret at Q1's place.
  host.clipboard = std::string("Own\nA\nB\nC\nD\nE\r");
  editor->Run(CM_PASTE);
  EXPECT_EQ(Texts(0)[1], "Own\nA\nB\nC\nD\nE");
}

// Copy and cut offer the questions in the private format and as plain
// text, in one setting of the clipboard.
TEST_F(EditorTest, CopyAndCutPutBothFormatsInOneGo) {
  Fill(0, {"Q0", "Q1", "Q2"});
  // Copy runs first because it leaves the list alone, so the cut then works on the same two
  // questions and must put the same contents on the clipboard.
  for (const int command : {CM_COPY, CM_CUT}) {
    SCOPED_TRACE(command);
    host.clipboard_sets = 0;
    ListBox& list = doc().List(0);
    list.SetAllSelected(false);
    list.SetSelectedRange(0, 1, true);
    // Taken before the command, since the cut removes the entries the clipboard is compared with.
    const std::vector<std::string> before = Texts(0);

    editor->Run(command);

    EXPECT_EQ(host.clipboard_sets, 1);
    EXPECT_EQ(host.clipboard, before[0] + "\r" + before[1] + "\r");
    EXPECT_EQ(host.clipboard_text, "Q0\tA\tB\tC\tD\tE\nQ1\tA\tB\tC\tD\tE\n");
  }
  EXPECT_EQ(Texts(0), (std::vector<std::string>{Item("Q2"), kEndOfDataMarker}));
}

// The proofreading lists: rows for the window, or the message when there
// is none; a row's jump shows its question as find does.
TEST_F(EditorTest, DuplicatesGoToTheirWindowAndJump) {
  editor->Run(CM_FINDDUPLICATES);
  EXPECT_EQ(host.LastMessageText(), "重複した問題はありません");
  EXPECT_TRUE(dialogs.asked.empty());

  Fill(0, {"Same", "Other"});
  // The document holds code page 932, so the full-width text is converted first. It must count as
  // a duplicate of "Same" although both width and case differ.
  Fill(3, {"x", *Utf8ToCp932("ｓａｍｅ")});
  editor->Run(CM_FINDDUPLICATES);
  EXPECT_EQ(dialogs.asked, std::vector<std::string>{"duplicates"});
  ASSERT_EQ(dialogs.duplicate_rows.size(), 2u);
  EXPECT_EQ(dialogs.duplicates.title, "重複問題の検索 - 重複 1組 2問");
  ASSERT_EQ(dialogs.duplicates.groups.size(), 1u);
  EXPECT_EQ(dialogs.duplicates.groups[0].heading, "重複 2問");
  // The cells are the genre, the question's number counted from 1, its text and its first choice.
  // The text is back in UTF-8, as the next row's full-width letters show.
  EXPECT_EQ(dialogs.duplicate_rows[0].cells,
            (std::vector<std::string>{"ジャンル1", "1", "Same", "A"}));
  EXPECT_EQ(dialogs.duplicate_rows[1].cells,
            (std::vector<std::string>{"ジャンル4", "2", "ｓａｍｅ", "A"}));

  const ProofListRow& second = dialogs.duplicate_rows[1];
  // A row keeps the entry's id and not its index, so that a jump still works after the list has
  // changed.
  EXPECT_EQ(second.entry, doc().List(3).EntryId(1));
  editor->JumpToQuestion(second.genre, second.entry);
  EXPECT_EQ(doc().current_genre(), 3);
  EXPECT_EQ(window.shown_genre, 3);
  EXPECT_EQ(doc().List(3).Caret(), 1);
  EXPECT_EQ(doc().List(3).SelectedIndices(), std::vector<int>{1});
  EXPECT_EQ(window.Status(), "#0002  問題数 2問  総問題数 4問 ");

  // A question put in above it: the jump still finds it.
  doc().List(3).InsertString(0, Item("new"));
  editor->JumpToQuestion(second.genre, second.entry);
  // The insertion at the top moved the question from index 1 to 2, and the id finds it there.
  EXPECT_EQ(doc().List(3).SelectedIndices(), std::vector<int>{2});

  // The list was made before the question went.
  doc().List(3).DeleteString(2);
  // The id is no longer in the list, so the jump only beeps and tells. The caret stays at index 2,
  // which is now the EndOfDataMarker behind "new" and "x".
  editor->JumpToQuestion(second.genre, second.entry);
  EXPECT_EQ(host.beeps.size(), 1u);
  EXPECT_EQ(host.LastMessageText(),
            "この問題はもうありません\n(一覧を作ったあとで削除されました)");
  EXPECT_EQ(doc().List(3).Caret(), 2);  // unmoved
}

// Every command that changes the document tells the windows once, and
// whether the document was replaced; one that changes nothing is silent.
TEST_F(EditorTest, EveryChangeTellsTheListWindowsOnce) {
  Fill(0, {"Q0", "Q1", "Q2"});
  struct Step {
    const char* what;
    std::function<void()> act;
    // The `replaced` flag of each DocumentChanged call, in order: empty when the windows must hear
    // nothing, one false for a change, one true for a new document.
    std::vector<bool> told;
  };
  // The steps build on each other and must keep their order: the undo takes back the delete before
  // it, and the redo repeats it.
  const Step steps[] = {
      {"find dup", [&] { editor->Run(CM_FINDDUPLICATES); }, {}},
      {"delete",
       [&] {
         doc().SelectSingleItem(-1, 0);
         editor->Run(CM_DELETE);
       },
       {false}},
      {"undo", [&] { editor->Run(CM_UNDO); }, {false}},
      {"redo", [&] { editor->Run(CM_REDO); }, {false}},
      {"move",
       [&] {
         doc().SelectSingleItem(-1, 0);
         editor->Run(CM_MOVEDOWN);
       },
       {false}},
      {"genre switch", [&] { editor->Run(CM_GENRE1 + 2); }, {}},
      {"new",
       [&] {
         // Clears the flag so that New runs without the save prompt, for which no answer is
         // queued.
         doc().SetModified(false);
         editor->Run(CM_NEW);
       },
       {true}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    dialogs.document_changes.clear();
    step.act();
    EXPECT_EQ(dialogs.document_changes, step.told);
  }
}

TEST_F(EditorTest, SetProblemsGoToTheirWindowAndJump) {
  for (int g = 0; g < kGenreCount; ++g) Fill(g, {"Q" + std::to_string(g)});
  editor->Run(CM_CHECKSET);
  EXPECT_EQ(host.LastMessageText(), "問題は見つかりませんでした");
  EXPECT_TRUE(dialogs.asked.empty());

  // Takes the only question of the seventh genre, so the set has exactly one problem, one that
  // belongs to a genre and not to a question.
  doc().List(6).DeleteString(0);
  editor->Run(CM_CHECKSET);
  EXPECT_EQ(dialogs.asked, std::vector<std::string>{"problems"});
  ASSERT_EQ(dialogs.problem_rows.size(), 1u);
  const ProofListRow& row = dialogs.problem_rows[0];
  ASSERT_EQ(row.cells.size(), 1u);
  EXPECT_NE(row.cells[0].find("7"), std::string::npos) << row.cells[0];
  EXPECT_EQ(dialogs.problems.title, "問題のチェック - 1件");
  EXPECT_EQ(dialogs.problems.groups.at(0).heading, "ジャンル7 ジャンル7 (1件)");
  EXPECT_EQ(row.entry, 0u);  // the genre itself
  editor->JumpToQuestion(row.genre, row.entry);
  EXPECT_EQ(doc().current_genre(), 6);

  // The data file names' row jumps nowhere.
  editor->JumpToQuestion(-1, 0);
  EXPECT_EQ(doc().current_genre(), 6);
  // Neither the jump to a bare genre nor the one to nowhere may be treated as a question that has
  // gone, which would beep.
  EXPECT_TRUE(host.beeps.empty());
}

TEST_F(EditorTest, PrintAndPreviewGetTheProofSheet) {
  // Nothing to print: told, and no dialog.
  editor->Run(CM_PRINT);
  EXPECT_EQ(host.LastMessageText(), "印刷する問題がありません");
  EXPECT_TRUE(dialogs.asked.empty());

  Fill(0, {"Q0"});
  doc().source_path = dir.File("SET.KZX");
  // The sheet carries the current date. Midnight may pass while the commands run, so the date is
  // taken before and after them and either one is accepted.
  const std::string before = LocalDateText(std::time(nullptr));
  editor->Run(CM_PRINT);
  editor->Run(CM_PRINTPREVIEW);
  const std::string after = LocalDateText(std::time(nullptr));
  EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"print", "preview"}));
  ASSERT_EQ(dialogs.printed_sheets.size(), 2u);
  for (const ProofSheetItems& sheet : dialogs.printed_sheets) {
    EXPECT_EQ(sheet.title, "SET.KZX");
    EXPECT_TRUE(sheet.subtitle == before + "　総問題数 1問" ||
                sheet.subtitle == after + "　総問題数 1問");
    // The sheet lists all eight genres, including the seven that are empty here.
    ASSERT_EQ(sheet.genres.size(), 8u);
    ASSERT_EQ(sheet.genres[0].questions.size(), 1u);
    EXPECT_EQ(sheet.genres[0].questions[0].texts[0], "Q0");
  }
  EXPECT_FALSE(doc().modified());
}

}  // namespace
}  // namespace vexlorm
