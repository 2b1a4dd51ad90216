/*
 * Takes a checkpoint of a filled document, damages the document the way a failing command would,
 * restores it and compares snapshots. The snapshots are plain value copies of the lists, names,
 * paths and flags, so one taken earlier is unaffected by later edits. The first test covers all
 * lists and the notifications to view and observers; the second covers saving just the current
 * list.
 */
#include "document/document_checkpoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "platform/list_box.h"

namespace vexlorm {
namespace {

// Records the name changes and the genres shown; the status and title texts are ignored.
class RecordingView : public DocumentView {
 public:
  int genre_names_changed = 0;
  std::vector<int> shown;
  void SetStatusText(const std::string&) override {}
  void GenreNamesChanged() override { ++genre_names_changed; }
  void ShowGenre(int genre) override { shown.push_back(genre); }
  void SetTitleText(const std::string&) override {}
};

// Every announcement raises `pending` and its matching report lowers it, so 0 at the end means
// none was left open.
class CountingObserver : public ListBoxObserver {
 public:
  int resets = 0;
  int pending = 0;  // announced and not yet reported
  void ListAboutToReset() override { ++pending; }
  void ListReset() override {
    --pending;
    ++resets;
  }
  void ListAboutToInsert(int, int) override { ++pending; }
  void ListInserted(int, int) override { --pending; }
  void ListAboutToRemove(int, int) override { ++pending; }
  void ListRemoved(int, int) override { --pending; }
  void ListChanged(int, int) override {}
  void ListCaretMoved(int, bool) override {}
};

struct ListPicture {
  std::vector<std::string> entries;
  std::vector<bool> selected;
  int caret;
  int anchor;
  bool operator==(const ListPicture&) const = default;
};

// Compares what a user would notice in a list: its texts, each entry's selection, the caret and
// the anchor.
ListPicture Picture(const ListBox& list) {
  ListPicture p{list.Entries().Strings(), {}, list.Caret(), list.Anchor()};
  for (int i = 0; i < list.Count(); ++i)
    p.selected.push_back(list.IsSelected(i));
  return p;
}

// Inserts in front of the marker. The first text carries genre and number, such as "G2Q0", so
// swapped lists or a changed order would show in a comparison.
void AddQuestions(Document& document, int genre, int count) {
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i)
    items.push_back("G" + std::to_string(genre) + "Q" + std::to_string(i) +
                    "\nA\nB\nC\nD\nE");
  document.List(genre).InsertStrings(0, std::move(items));
}

// A document with questions, a selection, names and paths set.
void Fill(Document& document) {
  // Genre g gets g + 2 questions, so no two lists are equally long; genre 2 has 4.
  for (int g = 0; g < kGenreCount; ++g) AddQuestions(document, g, g + 2);
  // Caret 1 and anchor 0 differ, so a restore that mixed them up would not match.
  document.List(2).SetCaret(1);
  document.List(2).SetSelectedRange(0, 1, true);
  document.List(2).SetAnchor(0);
  std::array<std::string, kGenreCount> names;
  for (int g = 0; g < kGenreCount; ++g) names[g] = "name" + std::to_string(g);
  document.SetGenreNames(names);
  document.source_path = "/q/SPRING.KZX";
  document.quiz_data_path = "/q/SPRING.KZQ";
  document.player_data_file_name = "SPRING.KZD";
  document.source_stamp.path = "/q/SPRING.KZX";
  document.source_stamp.size = 42;
  document.quiz_data_path_line = {"/q/SPRING.KZQ", "/q/SPRING.KZQ"};
  document.SwitchGenre(2);
  document.SetModified(true);
}

struct DocumentPicture {
  std::vector<ListPicture> lists;
  std::array<std::string, kGenreCount> names;
  int current;
  bool modified;
  std::string source, quiz, player;
  FileStamp stamp;
  std::string path_line_path, path_line_bytes;
  bool operator==(const DocumentPicture&) const = default;
};

DocumentPicture Picture(const Document& d) {
  DocumentPicture p{{},
                    d.GenreNames(),
                    d.current_genre(),
                    d.modified(),
                    d.source_path,
                    d.quiz_data_path,
                    d.player_data_file_name,
                    d.source_stamp,
                    d.quiz_data_path_line.path,
                    d.quiz_data_path_line.bytes};
  // Each list goes through the ListBox overload above, in genre order.
  for (int g = 0; g < kGenreCount; ++g) p.lists.push_back(Picture(d.List(g)));
  return p;
}

// What a command that replaces the document does before it fails: it
// clears everything, loads something else and switches genre.
void ReplaceEverything(Document& document) {
  document.ClearDocument();
  AddQuestions(document, 5, 3);
  // ClearDocument leaves the source path alone, so it is changed here to give Restore something to
  // put back.
  document.source_path = "/q/OTHER.KZX";
  document.source_stamp = FileStamp();
  document.SwitchGenre(5);
}

TEST(DocumentCheckpointTest, RestorePutsBackEveryListAndValue) {
  Document document;
  RecordingView view;
  document.SetView(&view);
  std::array<CountingObserver, kGenreCount> observers;
  for (int g = 0; g < kGenreCount; ++g)
    document.List(g).SetObserver(&observers[g]);
  Fill(document);
  const DocumentPicture before = Picture(document);

  DocumentCheckpoint checkpoint(document, ListsTouched::kAll);
  ReplaceEverything(document);
  // Makes sure the document really differs, as the comparison after Restore would otherwise prove
  // nothing.
  ASSERT_NE(Picture(document), before);
  // Clears what the setup recorded. The document still points at this same object.
  view = RecordingView();
  // Only `resets` starts again, so the count of 1 below belongs to Restore alone; `pending`
  // carries on from the setup.
  for (CountingObserver& o : observers) o.resets = 0;
  checkpoint.Restore(document);

  EXPECT_EQ(Picture(document), before);
  // The window follows: the names, the genre shown, every list's rows.
  EXPECT_EQ(view.genre_names_changed, 1);
  // Exactly one switch, to the genre that was current when the checkpoint was taken.
  EXPECT_EQ(view.shown, std::vector<int>{2});
  for (const CountingObserver& o : observers) {
    EXPECT_EQ(o.resets, 1);
    EXPECT_EQ(o.pending, 0);
  }
}

TEST(DocumentCheckpointTest, CurrentListIsTheOneCurrentWhenTaken) {
  Document document;
  Fill(document);
  const DocumentPicture before = Picture(document);
  // Genre 2 is current after Fill, so its list is the only one saved.
  DocumentCheckpoint checkpoint(document, ListsTouched::kCurrent);
  // The command edits genre 2's list, then moves to genre 5 and fails.
  document.List(2).DeleteString(0);
  document.List(2).SetAllSelected(true);
  // Restore now runs while genre 5 is current and must still put back genre 2's list.
  document.SwitchGenre(5);
  document.SetModified(false);
  checkpoint.Restore(document);
  // The whole document can be compared because the edits above touched no other list.
  EXPECT_EQ(Picture(document), before);
}

}  // namespace
}  // namespace vexlorm
