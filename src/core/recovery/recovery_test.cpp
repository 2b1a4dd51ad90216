// Recovery copies as the editor keeps them: marked after a change, written,
// removed when the changes are saved or discarded and at a clean exit,
// offered and restored at the next start, a damaged one told and kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "commands/commands.h"
#include "document/question_edit.h"
#include "editor/editor.h"
#include "recovery/recovery_copy.h"
#include "recovery/recovery_offer.h"
#include "recovery/recovery_store.h"
#include "search/search_state.h"
#include "source/source_file.h"
#include "support/recording_window.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// The question, then five lines A to E, joined by newlines with none at the end. Tests put this
// text into a list and later compare the list's entries with it, so both sides must come from
// here.
std::string Item(const std::string& question) {
  return question + "\nA\nB\nC\nD\nE";
}

// Copies stamped with the real time are offered without the extra line about a newer source file.
// The test that wants that line passes a small time, 1000, instead.
std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

TEST(RecoveryDirectoryTest, FollowsTheStateHomeElseTheHome) {
  struct Case {
    const char* state;
    const char* home;
    const char* want;
  };
  // A null pointer stands for an unset variable. Trailing slashes are dropped before the fixed
  // part is added, so "/state//" and "/state" give the same directory, and an empty result means
  // there is no usable base at all.
  const Case cases[] = {
      {"/state", "/home/u", "/state/Vexlorm/recovery"},
      {"/state//", "/home/u", "/state/Vexlorm/recovery"},
      {nullptr, "/home/u", "/home/u/.local/state/Vexlorm/recovery"},
      // Relative or empty: not a base directory at all.
      {"state", "/home/u", "/home/u/.local/state/Vexlorm/recovery"},
      {"", "/home/u", "/home/u/.local/state/Vexlorm/recovery"},
      {nullptr, "relative", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecoveryDirectory(c.state, c.home), c.want)
        << (c.state ? c.state : "(unset)") << " "
        << (c.home ? c.home : "(unset)");
  }
}

TEST(RecoveryStoreTest, MakesAPrivateDirectoryAndOneWriter) {
  TempDirectory dir;
  // Three levels deep, so Open has to make the parents too, not just the last directory.
  const std::string place = dir.File("state/Vexlorm/recovery");
  // Held by pointer so that the first run can be ended in the middle of the test while `second`
  // still exists.
  auto first = std::make_unique<RecoveryStore>();
  ASSERT_EQ(first->Open(place, 30), RecoveryStore::OpenResult::kWriter);
  struct stat st;
  ASSERT_EQ(::stat(place.c_str(), &st), 0);
  // The mask drops the file type bits of st_mode, leaving the permissions alone to compare.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A second editor (its single-instance check off) neither writes nor
  // takes over the first one's copy.
  RecoveryStore second;
  // The lock is held by `first`, in the same process, and must still keep this store out.
  EXPECT_EQ(second.Open(place, 30), RecoveryStore::OpenResult::kOtherWriter);
  Document doc;
  // Modified on purpose: Write does nothing for an unmodified document anyway, so only a modified
  // one shows that losing the lock is what stops the copy.
  doc.SetModified(true);
  second.MarkStale();
  EXPECT_FALSE(second.stale());
  // kOk means here that there was nothing to do, not that a file exists; the next check covers
  // that.
  EXPECT_EQ(second.Write(doc, 1), FileStatus::kOk);
  EXPECT_FALSE(std::filesystem::exists(second.copy_path()));

  // A directory left open to others is closed.
  ASSERT_EQ(::chmod(place.c_str(), 0755), 0);
  // The new store is constructed before the old one is destroyed. That works because the lock is
  // taken in Open and not in the constructor, and the old store has let go of it by the next line.
  first = std::make_unique<RecoveryStore>();
  ASSERT_EQ(first->Open(place, 30), RecoveryStore::OpenResult::kWriter);
  ASSERT_EQ(::stat(place.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A whole editor over a store, restarted as the program would be.
class RecoveryTest : public ::testing::Test {
 public:
  // The work sits in Start because the ASSERT macros return from the function they are in, which a
  // constructor does not allow.
  RecoveryTest() { Start(30); }

  // A new run: new workspace, editor and store over the same directory.
  void Start(int auto_save) {
    // The order matters. The editor was built on the workspace, so it goes first; the old
    // workspace goes next, before the store and the host its pointers name.
    editor.reset();
    workspace = std::make_unique<Workspace>();
    // The assignment destroys the previous store, which frees its lock; otherwise the Open below
    // would give kOtherWriter. A copy already written stays on disk, so to the next run it looks
    // like one left by a killed editor.
    store = std::make_unique<RecoveryStore>();
    ASSERT_EQ(store->Open(dir.File("recovery"), auto_save),
              RecoveryStore::OpenResult::kWriter);
    // The count is not reset here, so it adds up over all runs of one test.
    store->stale_listener = [this] { ++stale_told; };
    // A new host starts with no recorded messages and no scripted answers. Answers must therefore
    // be set after Start, and message counts cover the current run alone. `dialogs` and `window`
    // last through all runs.
    host = std::make_unique<ScriptedHost>();
    workspace->host = host.get();
    workspace->recovery = store.get();
    workspace->document.SetView(&window);
    editor = std::make_unique<Editor>(*workspace, dialogs, window);
  }
  Document& doc() { return workspace->document; }
  // The reference points into the current store and dangles after the next Start, so take a copy
  // of the string to keep it longer. The path itself is the same for every run.
  const std::string& copy() const { return store->copy_path(); }
  bool CopyExists() const { return std::filesystem::exists(copy()); }

  // SET.KZX with two questions in genre 1, loaded as from the command line.
  void OpenSet() {
    // The set is built in a separate document, saved and then loaded, so the editor's own document
    // starts out unmodified and with a source path.
    Document set;
    set.List(0).InsertStrings(0, {Item("Q1"), Item("Q2")});
    ASSERT_EQ(SaveSource(set, *host, source), SaveResult::kSaved);
    // The file's bytes before any change, from which a test can make the version another program
    // would have saved.
    original = GetFile(source);
    editor->StartWith(source);
    ASSERT_EQ(doc().QuestionCount(0), 2);
  }
  // A change through the editor: the first question deleted.
  void Change() {
    // Of Q1 and Q2 only Q2 is left afterwards, followed by the end marker; tests that look at the
    // restored list rely on this.
    doc().SelectSingleItem(0, 0);
    editor->Run(CM_DELETE);
    ASSERT_TRUE(doc().modified());
  }

  // Declared first because `source` is built from it, and so destroyed last, after the store that
  // keeps files open in it. The editor, declared near the end, goes before everything it uses.
  TempDirectory dir;
  const std::string source = dir.File("SET.KZX");
  std::string original;
  std::unique_ptr<ScriptedHost> host;
  ScriptedDialogs dialogs;
  RecordingWindow window;
  std::unique_ptr<Workspace> workspace;
  std::unique_ptr<RecoveryStore> store;
  std::unique_ptr<Editor> editor;
  // How often the store has called its stale listener since the test began.
  int stale_told = 0;
};

TEST_F(RecoveryTest, AChangeMarksTheCopyAndItHoldsTheDocumentsBytes) {
  OpenSet();
  // Loading a file is not a change, so no copy is due yet.
  EXPECT_FALSE(store->stale());
  editor->Run(CM_COPY);  // no change
  EXPECT_EQ(stale_told, 0);
  Change();
  EXPECT_TRUE(store->stale());
  EXPECT_EQ(stale_told, 1);
  // A switch of genre is in the copy too.
  editor->Run(CM_GENRE1 + 3);
  // The listener is told again although the copy was already stale: it hears of each mark, not
  // just of the first.
  EXPECT_EQ(stale_told, 2);
  ASSERT_EQ(store->Write(doc(), Now()), FileStatus::kOk);
  EXPECT_FALSE(store->stale());
  const std::string written = GetFile(copy());
  // What a save of the document writes is what the copy carries.
  ASSERT_EQ(SaveSource(doc(), *host, dir.File("SAVED.KZX")),
            SaveResult::kSaved);
  const std::string saved = GetFile(dir.File("SAVED.KZX"));
  // Without this check a copy shorter than the saved file would make the subtraction below wrap
  // round, and substr would throw instead of failing the test.
  ASSERT_GE(written.size(), saved.size());
  // The copy is a few header lines followed by the bytes of the source file, so its tail must
  // equal the saved file exactly.
  EXPECT_EQ(written.substr(written.size() - saved.size()), saved);
  EXPECT_EQ(written.find("Vexlorm recovery copy 1\n"), 0u);
  // The genre is written counting from 1: the command CM_GENRE1 + 3 chose index 3, which the
  // header gives as 4.
  EXPECT_NE(written.find("\ngenre 4\n"), std::string::npos);
}

TEST_F(RecoveryTest, EachQuestionTheAddDialogRegistersMarksTheCopyAtOnce) {
  OpenSet();
  // Runs in place of the dialog, while CM_ADDQUESTION is still under way. Two registrations in one
  // opening show that the copy is marked at each, not when the dialog closes.
  dialogs.question_edits = {[this](QuestionEditor& e) {
    EditFields fields;
    for (int i = 0; i < kFieldCount; ++i) fields[i] = "f";
    for (int n = 1; n <= 2; ++n) {
      ASSERT_TRUE(e.Register(fields, *host));
      EXPECT_TRUE(store->stale());
      EXPECT_EQ(stale_told, n);
      // Writing clears the mark, so in the second pass a stale store can only come from the second
      // registration.
      store->Write(doc(), Now());
      // Two questions were loaded and n added, so the copy must hold the line "3" in the first
      // pass and "4" in the second.
      ASSERT_NE(GetFile(copy()).find("\n" + std::to_string(2 + n) + "\n"),
                std::string::npos);
    }
  }};
  editor->Run(CM_ADDQUESTION);
  // A single entry: both questions were registered in one opening of the dialog.
  EXPECT_EQ(dialogs.asked, std::vector<std::string>{"edit"});
}

// Every public entry of the editor that can change the document, after a
// copy was written: a change leaves the copy due, a document no longer
// modified has none.
TEST_F(RecoveryTest, EveryEntryThatChangesTheDocumentKeepsTheCopy) {
  using Act = std::function<void(RecoveryTest&)>;
  // Scripts the next question dialog to register one question. It has to be called before the
  // command, which opens the dialog and uses the script at once.
  const auto registers = [](RecoveryTest& t) {
    t.dialogs.question_edits = {[&t](QuestionEditor& e) {
      EditFields fields;
      for (int i = 0; i < kFieldCount; ++i) fields[i] = "new";
      ASSERT_TRUE(e.Register(fields, *t.host));
    }};
  };
  struct Case {
    const char* name;
    Act act;
  };
  const Case cases[] = {
      {"Delete", [](RecoveryTest& t) { t.editor->Run(CM_DELETE); }},
      {"Cut", [](RecoveryTest& t) { t.editor->Run(CM_CUT); }},
      {"Paste",
       [](RecoveryTest& t) {
         // The paste needs something to insert, and the copy itself leaves the document unchanged.
         t.editor->Run(CM_COPY);
         t.editor->Run(CM_PASTE);
       }},
      {"MoveDown", [](RecoveryTest& t) { t.editor->Run(CM_MOVEDOWN); }},
      {"DragMove", [](RecoveryTest& t) { t.editor->MoveSelectionTo(2); }},
      {"Add",
       [&](RecoveryTest& t) {
         registers(t);
         t.editor->Run(CM_ADDQUESTION);
       }},
      {"EditCommand",
       [&](RecoveryTest& t) {
         registers(t);
         t.editor->Run(CM_EDITQUESTION);
       }},
      {"EditCurrent",
       [&](RecoveryTest& t) {
         registers(t);
         t.editor->EditCurrent();
       }},
      {"Replace",
       [](RecoveryTest& t) {
         t.dialogs.search_fills = {[](SearchState& s) {
           s.searchText = "Q2";
           s.replaceText = "R2";
           s.replaceAll = true;
           s.noConfirm = true;
           return true;
         }};
         t.editor->Run(CM_REPLACE);
       }},
      {"GenreNames",
       [](RecoveryTest& t) {
         // Starts from the present names so that just the first one differs.
         std::array<std::string, kGenreCount> names = t.doc().GenreNames();
         names[0] = "renamed";
         t.dialogs.genre_names = {names};
         t.editor->Run(CM_GENRENAMES);
       }},
      {"GenreSwitch", [](RecoveryTest& t) { t.editor->Run(CM_GENRE1 + 2); }},
      {"JumpToOtherGenre",
       [](RecoveryTest& t) { t.editor->JumpToQuestion(1, 0); }},
      {"UndoToTheFile", [](RecoveryTest& t) { t.editor->Run(CM_UNDO); }},
      {"Redo",
       [](RecoveryTest& t) {
         // The undo goes back to the file and removes the copy; the redo makes the document
         // modified again, so a copy must fall due once more.
         t.editor->Run(CM_UNDO);
         t.editor->Run(CM_REDO);
       }},
      {"Import",
       [](RecoveryTest& t) {
         t.host->file_dialog_answers = {t.dir.File("NEW.QT1")};
         t.editor->Run(CM_IMPORT);
       }},
      {"DropQuestionText",
       [](RecoveryTest& t) {
         t.editor->DropFiles({t.dir.File("NEW.QT1")}, 0);
       }},
      {"DropTable",
       [](RecoveryTest& t) {
         t.editor->DropFiles({t.dir.File("NEW.csv")}, 0);
       }},
      {"DropSourcePastNo",
       [](RecoveryTest& t) {
         // No discards the changes, so the other file is loaded unmodified and this case ends in
         // the branch that expects no copy.
         t.host->message_answers = {MessageResult::kNo};
         t.editor->DropFiles({t.dir.File("OTHER.KZX")}, -1);
       }},
      {"OpenRecentPastNo",
       [](RecoveryTest& t) {
         t.workspace->settings.recent.Add(t.dir.File("OTHER.KZX"));
         t.host->message_answers = {MessageResult::kNo};
         t.editor->Run(CM_RECENT1);
       }},
      {"Save", [](RecoveryTest& t) { t.editor->Run(CM_SAVE); }},
  };
  PutFile(dir.File("NEW.QT1"), "title\nN1\nA\nB\nC\nD\nE\n");
  PutFile(dir.File("NEW.csv"), "1,N1,A,B,C,D,E\r\n");
  {
    Document other;
    other.List(0).InsertStrings(0, {Item("O1")});
    ASSERT_EQ(SaveSource(other, *host, dir.File("OTHER.KZX")),
              SaveResult::kSaved);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Done before Start, or the new run would set the previous case's copy aside as one left over.
    std::filesystem::remove(copy());
    Start(30);
    Document set;
    // The third question is there to be deleted below. Each case then begins modified, one undo
    // away from the file, with Q1 and Q2 in the first genre and one question in the second.
    set.List(0).InsertStrings(0, {Item("Q1"), Item("Q2"), Item("Q3")});
    set.List(1).InsertStrings(0, {Item("G2")});
    ASSERT_EQ(SaveSource(set, *host, source), SaveResult::kSaved);
    editor->StartWith(source);
    doc().SelectSingleItem(0, 2);
    editor->Run(CM_DELETE);
    // Clears the mark and puts a copy on disk, so both outcomes can be seen afterwards: a new
    // mark, or the file gone.
    ASSERT_EQ(store->Write(doc(), Now()), FileStatus::kOk);
    ASSERT_TRUE(CopyExists());
    doc().SelectSingleItem(0, 0);
    // What changes nothing leaves the copy alone.
    editor->Run(CM_COPY);
    ASSERT_FALSE(store->stale());
    const std::uint64_t revision = doc().revision();
    const int genre = doc().current_genre();
    const std::array<std::string, kGenreCount> names = doc().GenreNames();

    c.act(*this);

    // A case must really do something. Comparing revision, genre and names tells an act that had
    // no effect apart from a change the store was not told about.
    if (doc().modified()) {
      EXPECT_TRUE(doc().revision() != revision ||
                  doc().current_genre() != genre || doc().GenreNames() != names)
          << "nothing changed";
      EXPECT_TRUE(store->stale());
    } else {
      EXPECT_FALSE(store->stale());
      EXPECT_FALSE(CopyExists());
    }
  }
}

// A rename of a document just loaded is its first change: it is modified,
// so the copy falls due; undoing it back to the file removes the copy.
TEST_F(RecoveryTest, ARenameOfAnUnchangedDocumentMakesTheCopyDue) {
  Start(30);
  Document set;
  set.List(0).InsertStrings(0, {Item("Q1")});
  ASSERT_EQ(SaveSource(set, *host, source), SaveResult::kSaved);
  editor->StartWith(source);
  ASSERT_FALSE(doc().modified());
  std::array<std::string, kGenreCount> names = doc().GenreNames();
  names[0] = "washoku";
  dialogs.genre_names = {names};
  editor->Run(CM_GENRENAMES);
  EXPECT_TRUE(doc().modified());
  EXPECT_TRUE(store->stale());
  // A copy has to exist before the undo, or its absence afterwards would prove nothing.
  ASSERT_EQ(store->Write(doc(), Now()), FileStatus::kOk);
  editor->Run(CM_UNDO);
  EXPECT_FALSE(doc().modified());
  EXPECT_FALSE(CopyExists());
}

TEST_F(RecoveryTest, TheCopyGoesWhenTheChangesAreSavedOrDiscarded) {
  struct Case {
    const char* name;
    std::function<void(RecoveryTest&)> act;
    // True for the two cancelled questions, where the changes are still unsaved and still need
    // their copy.
    bool copy_stays;
  };
  const Case cases[] = {
      {"Save", [](RecoveryTest& t) { t.editor->Run(CM_SAVE); }, false},
      {"NewAnsweredNo",
       [](RecoveryTest& t) {
         t.host->message_answers = {MessageResult::kNo};
         t.editor->Run(CM_NEW);
       },
       false},
      {"ExitAnsweredYes",
       [](RecoveryTest& t) {
         t.host->message_answers = {MessageResult::kYes};
         EXPECT_TRUE(t.editor->CloseRequested());
       },
       false},
      {"ExitAnsweredNo",
       [](RecoveryTest& t) {
         t.host->message_answers = {MessageResult::kNo};
         EXPECT_TRUE(t.editor->CloseRequested());
       },
       false},
      {"ExitCancelled",
       [](RecoveryTest& t) {
         t.host->message_answers = {MessageResult::kCancel};
         EXPECT_FALSE(t.editor->CloseRequested());
       },
       true},
      {"NewCancelled",
       [](RecoveryTest& t) {
         t.host->message_answers = {MessageResult::kCancel};
         t.editor->Run(CM_NEW);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(30);
    // Also writes the source file anew, since the cases that save leave it without Q1.
    OpenSet();
    Change();
    ASSERT_EQ(store->Write(doc(), Now()), FileStatus::kOk);
    ASSERT_TRUE(CopyExists());
    c.act(*this);
    EXPECT_EQ(CopyExists(), c.copy_stays);
    std::filesystem::remove(copy());
  }
}

TEST_F(RecoveryTest, TheNextStartRestoresTheDocumentAndSavesItWhereItCameFrom) {
  OpenSet();
  Change();
  // Called on the document and not through the editor; the copy takes the genre from the document
  // when it is written, so it still holds index 2.
  doc().SwitchGenre(2);
  ASSERT_EQ(store->Write(doc(), Now()), FileStatus::kOk);
  // Kept by value, because the next Start destroys the document it comes from.
  const std::vector<std::string> changed = doc().List(0).Entries().Strings();
  ASSERT_EQ(SaveSource(doc(), *host, dir.File("EXPECTED.KZX")),
            SaveResult::kSaved);
  doc().SetModified(true);

  // The run ends without removing the copy (killed).
  Start(30);
  host->message_answers = {MessageResult::kYes};
  // True tells the caller that a document was restored, so the command line's file is not to be
  // opened over it.
  EXPECT_TRUE(editor->OfferRecovery());
  ASSERT_EQ(host->messages.size(), 1u);
  EXPECT_EQ(host->messages[0].title, "Vexlorm");
  EXPECT_EQ(host->messages[0].icon, MessageIcon::kQuestion);
  EXPECT_EQ(host->messages[0].buttons, MessageButtons::kYesNo);
  EXPECT_EQ(host->messages[0].text,
            "前回、保存されずに終了した編集内容があります。\n" + source +
                "\n復元しますか？");
  EXPECT_TRUE(doc().modified());
  EXPECT_EQ(doc().source_path, source);
  EXPECT_EQ(doc().current_genre(), 2);
  EXPECT_EQ(doc().List(0).Entries(), changed);
  EXPECT_EQ(window.title, "Vexlorm - SET.KZX");
  // The copy stays until the changes are saved; no rewrite of it is due.
  EXPECT_TRUE(CopyExists());
  EXPECT_FALSE(store->stale());

  // Save writes the original file, without the question about another
  // program's changes: the file is as the document last saw it.
  editor->Run(CM_SAVE);
  // Still the one message from the start: the save asked nothing.
  EXPECT_EQ(host->messages.size(), 1u);
  EXPECT_FALSE(doc().modified());
  EXPECT_EQ(GetFile(source), GetFile(dir.File("EXPECTED.KZX")));
  EXPECT_FALSE(CopyExists());
}

TEST_F(RecoveryTest, NoRemovesTheCopyAndLeavesTheStartToTheCommandLine) {
  OpenSet();
  Change();
  ASSERT_EQ(store->Write(doc(), Now()), FileStatus::kOk);
  Start(30);
  host->message_answers = {MessageResult::kNo};
  EXPECT_FALSE(editor->OfferRecovery());
  EXPECT_FALSE(CopyExists());
  EXPECT_FALSE(doc().modified());
  editor->StartWith(source);
  // Both questions are back, as the deletion was never saved to the source file.
  EXPECT_EQ(doc().QuestionCount(0), 2);
}

TEST_F(RecoveryTest, AnUntitledCopyAndASourceSavedLaterAreNamedInTheQuestion) {
  // Filled directly, without loading a file, so the copy has no source path to name.
  doc().List(0).InsertStrings(0, {Item("Q")});
  doc().SetModified(true);
  ASSERT_EQ(store->Write(doc(), Now()), FileStatus::kOk);
  Start(30);
  host->message_answers = {MessageResult::kYes};
  EXPECT_TRUE(editor->OfferRecovery());
  EXPECT_EQ(
      host->LastMessageText(),
      "前回、保存されずに終了した編集内容があります。\n無題\n復元しますか？");
  EXPECT_EQ(doc().source_path, "");
  EXPECT_EQ(window.title, "Vexlorm - 無題");
  EXPECT_EQ(doc().QuestionCount(0), 1);

  // A copy written before another program saved the source file.
  std::filesystem::remove(copy());
  Start(30);
  OpenSet();
  Change();
  // A time long before the source file was saved, which is what brings the last line of the
  // message.
  ASSERT_EQ(store->Write(doc(), 1000), FileStatus::kOk);
  PutFile(source, original + "\n");
  Start(30);
  host->message_answers = {MessageResult::kNo};
  editor->OfferRecovery();
  EXPECT_EQ(
      host->LastMessageText(),
      "前回、保存されずに終了した編集内容があります。\n" + source +
          "\n復元しますか？\n（元のファイルの方が新しく保存されています）");
}

TEST_F(RecoveryTest, ADamagedCopyIsToldAndKeptAside) {
  OpenSet();
  Change();
  ASSERT_EQ(store->Write(doc(), Now()), FileStatus::kOk);
  std::string bytes = GetFile(copy());
  // The copy ends with the source file's bytes, so this flips one bit of the content and leaves
  // the header lines readable. The copy is still recognised and fails on its content.
  bytes[bytes.size() - 2] ^= 0x20;
  PutFile(copy(), bytes);

  Start(30);
  // False, as nothing was restored, and the message is only a notice: no answer is scripted for
  // it.
  EXPECT_FALSE(editor->OfferRecovery());
  ASSERT_EQ(host->messages.size(), 1u);
  const std::string text = host->messages[0].text;
  EXPECT_EQ(text.find("復元用ファイルが読めません\n8行目: 内容が壊れています\n"
                      "ファイル名:"),
            0u)
      << text;
  // Skips the label to get the path after it: five characters of three UTF-8 bytes each and the
  // colon make 16.
  const std::string shown = text.substr(text.find("ファイル名:") + 16);
  // Searching backwards from position 0 can match only there, so this tests for a prefix.
  EXPECT_EQ(shown.rfind(copy() + ".damaged-", 0), 0u) << shown;
  EXPECT_EQ(GetFile(shown), bytes);
  EXPECT_FALSE(CopyExists());
  EXPECT_FALSE(doc().modified());

  // Kept, and not offered again.
  Start(30);
  EXPECT_FALSE(store->has_left_over());
  EXPECT_TRUE(std::filesystem::exists(shown));
}

TEST_F(RecoveryTest, ALeftOverCopyIsKeptWhileThisRunKeepsItsOwn) {
  OpenSet();
  Change();
  ASSERT_EQ(store->Write(doc(), Now()), FileStatus::kOk);
  const std::string bytes = GetFile(copy());
  Start(30);
  ASSERT_TRUE(store->has_left_over());
  const std::string kept = store->left_over_path();
  EXPECT_EQ(kept.rfind(copy() + ".kept-", 0), 0u) << kept;
  // Whatever runs before the question neither removes nor replaces it, and
  // this run's own copies are written all the same.
  editor->Run(CM_NEW);
  doc().List(0).InsertStrings(0, {Item("mine")});
  doc().SetModified(true);
  // Written under the usual name while the earlier run's copy waits under its kept name, so the
  // two never meet.
  ASSERT_EQ(store->Write(doc(), 200), FileStatus::kOk);
  EXPECT_NE(GetFile(copy()).find("mine"), std::string::npos);
  editor->Run(CM_SAVEAS);  // cancelled: nothing changes
  store->Remove();
  EXPECT_FALSE(CopyExists());
  EXPECT_EQ(GetFile(kept), bytes);
  struct stat st;
  ASSERT_EQ(::stat(kept.c_str(), &st), 0);
  // Private to the user, also after the rename.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Only いいえ removes a copy; a question closed any other way (the window
// system's close, a run ended while it shows) keeps it for the next start.
TEST_F(RecoveryTest, OnlyNoDiscardsALeftOverCopy) {
  struct Case {
    const char* name;
    MessageResult answer;
    bool restored;
    bool kept_again;  // offered at the next start
  };
  const Case cases[] = {
      {"Yes", MessageResult::kYes, true, false},
      {"No", MessageResult::kNo, false, false},
      // Closed by the window system, or by Escape: no button was pressed.
      {"NoButton", MessageResult::kCancel, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears kept copies of the case before, which would otherwise be offered as well. Start makes
    // the directory again.
    std::filesystem::remove_all(dir.File("recovery"));
    Start(30);
    OpenSet();
    Change();
    ASSERT_EQ(store->Write(doc(), Now()), FileStatus::kOk);
    const std::string bytes = GetFile(copy());
    Start(30);
    host->message_answers = {c.answer};
    EXPECT_EQ(editor->OfferRecovery(), c.restored);
    EXPECT_EQ(host->messages.size(), 1u);
    // A restored copy is this run's; otherwise this run has none yet.
    EXPECT_EQ(CopyExists(), c.restored);
    if (c.restored) EXPECT_EQ(GetFile(copy()), bytes);
    Start(30);
    // A restored copy became that run's own and its changes were never saved, so it is left over
    // once more. After No there is nothing to find.
    EXPECT_EQ(store->has_left_over(), c.restored || c.kept_again);
    if (c.kept_again) {
      EXPECT_EQ(GetFile(store->left_over_path()), bytes);
      host->message_answers = {MessageResult::kYes};
      EXPECT_TRUE(editor->OfferRecovery());
      // Change deleted Q1, so the restored list is Q2 and the end marker.
      EXPECT_EQ(doc().List(0).Entries(),
                (std::vector<std::string>{Item("Q2"), kEndOfDataMarker}));
    }
  }
}

// Each pass writes a copy and lets the next start set it aside without an answer. Both may be set
// aside within one second, so the order cannot rest on the TIME in their names alone.
TEST_F(RecoveryTest, CopiesKeptFromSeveralRunsAreOfferedNewestFirst) {
  for (const char* question : {"older", "newer"}) {
    Start(30);
    doc().List(0).InsertStrings(0, {Item(question)});
    doc().SetModified(true);
    ASSERT_EQ(store->Write(doc(), Now()), FileStatus::kOk);
    // The next start sets it aside and the question goes unanswered.
    Start(30);
    host->message_answers = {MessageResult::kCancel};
    ASSERT_FALSE(editor->OfferRecovery());
  }
  Start(30);
  // The answers are used in order: No removes the newer copy and leads on to the next question,
  // Yes restores the older.
  host->message_answers = {MessageResult::kNo, MessageResult::kYes};
  EXPECT_TRUE(editor->OfferRecovery());
  EXPECT_EQ(host->messages.size(), 2u);
  EXPECT_EQ(doc().List(0).Entries()[0], Item("older"));
  // The newer one is gone, the older one is this run's copy now.
  EXPECT_FALSE(store->has_left_over());
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(dir.File("recovery")))
    names.push_back(entry.path().filename().string());
  // Directory order is not defined, so the names are sorted; in byte order the capital V comes
  // before the small l.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Vexlorm.recovery", "lock"}));
}

// Temporaries of killed writes go after a day, damaged copies 30 days after
// they were named; kept copies and everything newer stay.
TEST_F(RecoveryTest, OldTemporariesAndDamagedCopiesAreCleanedAtTheStart) {
  const std::int64_t now = Now();
  const std::string folder = dir.File("recovery");
  // Puts a file in the folder and sets its access and modification times `age` seconds back. The
  // folder exists already, from the run the constructor started.
  const auto plant = [&](const std::string& name, std::int64_t age) {
    PutFile(folder + "/" + name, "x");
    const struct timespec times[2] = {{now - age, 0}, {now - age, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder + "/" + name).c_str(), times, 0),
              0);
  };
  constexpr std::int64_t kDay = 24 * 60 * 60;
  const std::string day31 = std::to_string(now - 31 * kDay);
  const std::string day29 = std::to_string(now - 29 * kDay);
  struct Case {
    std::string name;
    std::int64_t age;
    bool stays;
  };
  // A temporary is judged by its file time, a damaged copy by the time in its name. So "damaged"
  // with day31 goes although the file is new, and with day29 it stays although the file is 40 days
  // old. Ages keep a day or so from the limits, so the seconds the test takes do not matter.
  const Case cases[] = {
      {".Vexlorm.recovery.vexlorm-abc123", 2 * kDay, false},
      {".Vexlorm.recovery.vexlorm-def456", 60, true},
      {"Vexlorm.recovery.damaged-" + day31, 0, false},
      {"Vexlorm.recovery.damaged-" + day31 + "-2", 0, false},
      {"Vexlorm.recovery.damaged-" + day29, 40 * kDay, true},
      {"Vexlorm.recovery.kept-" + day31, 40 * kDay, true},
      {"notes", 40 * kDay, true},
  };
  for (const Case& c : cases) plant(c.name, c.age);
  // The clean-up is part of Open, so this start is what removes the files.
  Start(30);
  for (const Case& c : cases)
    EXPECT_EQ(std::filesystem::exists(folder + "/" + c.name), c.stays)
        << c.name;
}

TEST_F(RecoveryTest, ACopyPastTheLargestASetCanHaveIsSetAsideAtOnce) {
  // Sparse: no disk is spent, and a read would take long.
  { std::ofstream(copy()) << kRecoveryCopyHeader << "\n"; }
  // One byte past the limit, the smallest size that must be refused. The header is in place, so
  // the size is the fault reported.
  std::filesystem::resize_file(copy(), kRecoveryCopySizeLimit + 1);
  Start(30);
  EXPECT_FALSE(editor->OfferRecovery());
  EXPECT_EQ(host->LastMessageText().find(
                "復元用ファイルが読めません\nファイルが大きすぎます\n"),
            0u)
      << host->LastMessageText();
  Start(30);
  // Once told, it has its damaged name and is not offered again.
  EXPECT_FALSE(store->has_left_over());
}

TEST_F(RecoveryTest, AutoSaveZeroWritesNothing) {
  Start(0);
  OpenSet();
  Change();
  EXPECT_FALSE(store->stale());
  EXPECT_EQ(stale_told, 0);
  // Nothing was to be written, which counts as success, so AutoSave off never leads to a message
  // about a failed write.
  EXPECT_EQ(store->Write(doc(), Now()), FileStatus::kOk);
  EXPECT_FALSE(CopyExists());
}

TEST_F(RecoveryTest, AFailedWriteIsToldOnceUntilAWriteSucceeds) {
  OpenSet();
  Change();
  // A directory where the copy should be: every write fails.
  std::filesystem::create_directory(copy());
  store->Write(doc(), 100);
  store->TellFailure(*host);
  // A second failure in a row, which must stay silent: the count below is still 1.
  store->Write(doc(), 101);
  store->TellFailure(*host);
  ASSERT_EQ(host->messages.size(), 1u);
  EXPECT_EQ(host->messages[0].text,
            "復元用ファイルを書き込めません\nファイル名:" + copy());
  std::filesystem::remove(copy());
  // This write succeeds, so the next failure is news again. Of the four writes, those at 100 and
  // 103 are told, 101 is not, and 102 has nothing to tell.
  store->Write(doc(), 102);
  store->TellFailure(*host);
  EXPECT_TRUE(CopyExists());
  std::filesystem::remove(copy());
  std::filesystem::create_directory(copy());
  store->Write(doc(), 103);
  store->TellFailure(*host);
  EXPECT_EQ(host->messages.size(), 2u);
}

TEST_F(RecoveryTest, ACopyWrittenInTheBackgroundNeverLandsAfterASave) {
  OpenSet();
  // Many rounds, because each one catches the writer thread at a different point: snapshot still
  // waiting, being written, or done.
  for (int i = 0; i < 50; ++i) {
    doc().List(0).InsertString(0, Item("Q" + std::to_string(i)));
    doc().SetModified(true);
    store->WriteSoon(doc(), Now());
    // Every other round asks twice, so the save also meets a snapshot that replaced a waiting one
    // or queued behind a write under way.
    if (i % 2) store->WriteSoon(doc(), Now());
    // A successful save removes the copy. That has to drop a waiting snapshot and wait for a
    // running write, or the writer could put the file back after the removal.
    editor->Run(CM_SAVE);
    ASSERT_FALSE(doc().modified());
    ASSERT_FALSE(CopyExists()) << i;
  }
  // And one that is not followed by a save is written.
  doc().SetModified(true);
  store->WriteSoon(doc(), Now());
  // Returns only when its copy is written, so the check below needs no sleep.
  store->Write(doc(), Now());
  EXPECT_TRUE(CopyExists());
}

}  // namespace
}  // namespace vexlorm
