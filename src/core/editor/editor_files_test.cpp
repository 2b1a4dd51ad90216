// The recent files and dropped files, run through the editor as the main
// window runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "editor/editor.h"
#include "support/editor_rig.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

using Paths = std::vector<std::string>;

// A source file whose genre 1 holds one question.
std::string SourceText(const std::string& question) {
  std::string text = "KZX - Source file for 'KEZAMO' - 1.00\n\n\n";
  // Every genre needs its name line and a count line, even when it is empty, so genres 2 up to
  // kGenreCount get "0". Only genre 1 has a count of 1, followed by the lines of its item.
  for (int g = 1; g <= kGenreCount; ++g) {
    text += "G" + std::to_string(g) + "\n";
    text += g == 1 ? "1\n" + Item(question) + "\n" : "0\n";
  }
  return text;
}

// Builds a question text file. Its first line is not a question and does not count: two questions
// passed in here are reported as 2問 by the import.
std::string QuestionText(const std::vector<std::string>& questions) {
  std::string text = "free first line\n";
  for (const std::string& q : questions) text += Item(q) + "\n";
  return text;
}

class EditorFilesTest : public ::testing::Test, protected EditorRig {
 protected:
  RecentFiles& recent() { return workspace.settings.recent; }
  std::string Source(const std::string& name, const std::string& question) {
    PutFile(dir.File(name), SourceText(question));
    return dir.File(name);
  }
  // Genre 1 holds `questions`, marked modified, untitled.
  void Edited(const std::vector<std::string>& questions) {
    std::vector<std::string> items;
    for (const std::string& q : questions) items.push_back(Item(q));
    doc().List(0).InsertStrings(0, std::move(items));
    doc().SetModified(true);
  }
};

TEST_F(EditorFilesTest, OpenedAndSavedFilesGoToTheFront) {
  const std::string a = Source("A.KZX", "QA");
  const std::string b = Source("B.KZX", "QB");
  editor->StartWith(a);
  host.file_dialog_answers = {b};
  editor->Run(CM_OPEN);
  EXPECT_EQ(recent().paths(), (Paths{b, a}));

  host.file_dialog_answers = {dir.File("C.KZX")};
  editor->Run(CM_SAVEAS);
  EXPECT_EQ(recent().paths(), (Paths{dir.File("C.KZX"), b, a}));
  // Saving A's contents again under its own name brings it forward.
  host.file_dialog_answers = {a};
  editor->Run(CM_OPEN);
  editor->Run(CM_SAVE);
  // A path already listed moves instead of appearing twice: C, B, A becomes A, C, B.
  EXPECT_EQ(recent().paths(), (Paths{a, dir.File("C.KZX"), b}));
}

// Four ways of ending without a loaded or saved file run in a row. The list is checked once at the
// end, so an entry left by any of them fails the test.
TEST_F(EditorFilesTest, WhatWasNotOpenedOrSavedStaysOff) {
  PutFile(dir.File("BAD.KZX"), "not a source file\n");
  host.file_dialog_answers = {dir.File("BAD.KZX")};
  editor->Run(CM_OPEN);  // "ファイル形式が違います"
  host.file_dialog_answers = {std::nullopt};
  editor->Run(CM_OPEN);                    // cancelled
  editor->StartWith(dir.File("NEW.KZX"));  // a name for a new file
  Edited({"Q"});
  host.file_dialog_answers = {dir.File("no/such/dir/X.KZX")};
  editor->Run(CM_SAVEAS);  // cannot be written
  EXPECT_TRUE(recent().empty());
}

TEST_F(EditorFilesTest, RecentItemOpensAfterThePromptOnlyWhenSaved) {
  const std::string a = Source("A.KZX", "QA");
  // Add puts a path in front, so after both calls OTHER is item 0 and A is item 1, which
  // CM_RECENT1 + 1 picks.
  recent().Add(a);
  recent().Add(dir.File("OTHER.KZX"));
  PutFile(dir.File("OTHER.KZX"), SourceText("QO"));

  // Untitled and modified: はい opens Save As; cancelling it keeps the work.
  Edited({"MINE"});
  host.message_answers = {MessageResult::kYes};
  host.file_dialog_answers = {std::nullopt};
  editor->Run(CM_RECENT1 + 1);
  EXPECT_EQ(doc().List(0).Entries()[0], Item("MINE"));
  EXPECT_TRUE(doc().modified());

  // いいえ: A opens as Open opens it, and comes to the front.
  host.message_answers = {MessageResult::kNo};
  editor->Run(CM_RECENT1 + 1);
  EXPECT_EQ(doc().List(0).Entries()[0], Item("QA"));
  EXPECT_EQ(doc().source_path, a);
  EXPECT_EQ(window.title, "Vexlorm - A.KZX");
  // The status line ends without 変更あり because the freshly loaded document is unmodified.
  EXPECT_EQ(window.Status(), "#0001  問題数 1問  総問題数 1問 ");
  EXPECT_EQ(recent().paths(), (Paths{a, dir.File("OTHER.KZX")}));
  // Items past the list's end do nothing.
  editor->Run(CM_RECENT8);
  EXPECT_EQ(doc().source_path, a);
}

TEST_F(EditorFilesTest, VanishedRecentFileIsToldAndDropped) {
  const std::string a = Source("A.KZX", "QA");
  // This file is never written to disk. Adding A after it pushes it to item 1, the one run below.
  recent().Add(dir.File("GONE.KZX"));
  recent().Add(a);
  Edited({"MINE"});
  editor->Run(CM_RECENT1 + 1);
  // Told before any save prompt; the document is untouched.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].title, "エラー");
  EXPECT_EQ(host.messages[0].text,
            "ファイルが見つかりません\nファイル名:" + dir.File("GONE.KZX"));
  EXPECT_EQ(host.beeps, std::vector<BeepSound>{BeepSound::kExclamation});
  EXPECT_EQ(recent().paths(), Paths{a});
  EXPECT_EQ(doc().List(0).Entries()[0], Item("MINE"));
  EXPECT_TRUE(doc().modified());
}

TEST_F(EditorFilesTest, ClearEmptiesTheList) {
  recent().Add(dir.File("A.KZX"));
  editor->Run(CM_RECENTCLEAR);
  EXPECT_TRUE(recent().empty());
}

// The lower-case extension counts as a source file too, and the file opens whether it is dropped
// on a list row or elsewhere in the window.
TEST_F(EditorFilesTest, DroppedSourceOpensAfterThePrompt) {
  const std::string a = Source("a.kzx", "QA");
  Edited({"MINE"});
  host.message_answers = {MessageResult::kCancel};
  editor->DropFiles({a}, 0);
  EXPECT_EQ(doc().List(0).Entries()[0], Item("MINE"));

  host.message_answers = {MessageResult::kNo};
  editor->DropFiles({a}, -1);
  // The two messages are the save prompts, one for each drop; the load itself shows none.
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(doc().List(0).Entries()[0], Item("QA"));
  EXPECT_EQ(window.title, "Vexlorm - a.kzx");
  EXPECT_EQ(recent().paths(), Paths{a});
}

TEST_F(EditorFilesTest, DroppedQuestionTextGoesInBeforeTheRowDroppedOn) {
  Edited({"Q1", "Q2", "Q3"});
  // The caret starts on Q1, away from the target, so questions landing before row 2 can only have
  // followed the drop position.
  doc().SelectSingleItem(0, 0);
  PutFile(dir.File("NEW.QT1"), QuestionText({"N1", "N2"}));
  editor->DropFiles({dir.File("NEW.QT1")}, 2);
  const Paths expected = {Item("Q1"), Item("Q2"), Item("N1"),
                          Item("N2"), Item("Q3"), kEndOfDataMarker};
  EXPECT_EQ(doc().List(0).Entries(), expected);
  EXPECT_EQ(host.LastMessageText(), "2問読み込みました");
  // The entry dropped on, moved down, is the selected one; the status line
  // shows the new count.
  EXPECT_EQ(doc().List(0).Caret(), 4);
  EXPECT_EQ(window.Status(), "#0005  問題数 5問  総問題数 5問 変更あり");
  // The import dialog proposes it next.
  EXPECT_EQ(workspace.import_path, dir.File("NEW.QT1"));
  // Dropped beside the list: at the caret, as the menu command imports.
  editor->DropFiles({dir.File("NEW.QT1")}, -1);
  EXPECT_EQ(doc().List(0).Entries()[4], Item("N1"));
  // Five questions plus two more make seven, and the end marker counts as an entry, which gives 8.
  EXPECT_EQ(doc().List(0).Count(), 8);
}

TEST_F(EditorFilesTest, DroppedTableGoesIntoItsGenresOrAtTheRowDroppedOn) {
  Edited({"Q1", "Q2", "Q3"});
  doc().SelectSingleItem(0, 0);
  // The genre column counts from 1, so N1 goes to List(2) and N2 to List(0). Only N2 belongs to
  // the current genre and takes the row dropped on; N1 lands in a list that held just its end
  // marker.
  PutFile(dir.File("set.csv"),
          "genre,question,answer,choice2,choice3,choice4,choice5\r\n"
          "3,N1,A,B,C,D,E\r\n1,N2,A,B,C,D,E\r\n");
  editor->DropFiles({dir.File("set.csv")}, 2);
  EXPECT_EQ(doc().List(0).Entries(), (Paths{Item("Q1"), Item("Q2"), Item("N2"),
                                            Item("Q3"), kEndOfDataMarker}));
  EXPECT_EQ(doc().List(2).Entries(), (Paths{Item("N1"), kEndOfDataMarker}));
  EXPECT_EQ(host.LastMessageText(), "2問読み込みました");
  // One question went in before row 2, so Q3 moves to 3. The total of 5 is the four questions here
  // plus N1 in genre 3.
  EXPECT_EQ(doc().List(0).Caret(), 3);
  EXPECT_EQ(window.Status(), "#0004  問題数 4問  総問題数 5問 変更あり");
  EXPECT_EQ(workspace.import_path, dir.File("set.csv"));

  // No genre column: all at the row dropped on, or at the caret beside the
  // list.
  PutFile(dir.File("rows.tsv"), "R1\tA\tB\tC\tD\tE\n");
  editor->DropFiles({dir.File("rows.tsv")}, 0);
  EXPECT_EQ(doc().List(0).Entries()[0], Item("R1"));
  // R1 went in at row 0, leaving the caret on Q1 at 1. The next drop, beside the list, therefore
  // inserts at 1 and moves Q1 to 2.
  EXPECT_EQ(doc().List(0).Caret(), 1);
  editor->DropFiles({dir.File("rows.tsv")}, -1);
  EXPECT_EQ(doc().List(0).Entries()[1], Item("R1"));
  EXPECT_EQ(doc().List(0).Entries()[2], Item("Q1"));
  // Six questions and the end marker. Genre 3 still has N1 and its marker, as rows without a genre
  // column go to the current genre alone.
  EXPECT_EQ(doc().List(0).Count(), 7);
  EXPECT_EQ(doc().List(2).Count(), 2);
  EXPECT_EQ(window.Status(), "#0003  問題数 6問  総問題数 7問 変更あり");
}

TEST_F(EditorFilesTest, OtherDropsAreRefused) {
  const std::string a = Source("A.KZX", "QA");
  PutFile(dir.File("notes.txt"), "x");
  PutFile(dir.File("table.csv"), "x");
  // The first three drops fail on their number, even where each file alone would be of an accepted
  // kind. The fourth fails on its extension, and the last holds no file at all.
  const std::vector<Paths> drops = {{a, a},
                                    {a, dir.File("NEW.QT1")},
                                    {dir.File("table.csv"), a},
                                    {dir.File("notes.txt")},
                                    {}};
  Edited({"MINE"});
  for (const Paths& drop : drops) {
    // Clearing the messages first makes the count apply to this drop alone. One message also means
    // that no save prompt came up, although the document is modified.
    host.messages.clear();
    editor->DropFiles(drop, 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "ドロップされたファイルは扱えません");
    EXPECT_EQ(host.messages[0].title, "エラー");
  }
  EXPECT_EQ(doc().List(0).Entries()[0], Item("MINE"));
  EXPECT_TRUE(doc().modified());
}

}  // namespace
}  // namespace vexlorm
