/*
 * Exercises the document through its public methods, with a recording view where notifications
 * matter. It covers the state of a new document, the status line text, collapsing a selection,
 * clearing, and switching to the genre already shown. Most tests fill lists with made-up questions
 * first, and those questions always go in front of the marker.
 */
#include "document/document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexlorm {
namespace {

// Keeps the latest status and title texts, but the full sequence of genres shown.
class RecordingView : public DocumentView {
 public:
  std::string status;
  int genre_names_changed = 0;
  std::vector<int> shown;
  std::string title;
  void SetStatusText(const std::string& text) override { status = text; }
  void GenreNamesChanged() override { ++genre_names_changed; }
  void ShowGenre(int genre) override { shown.push_back(genre); }
  void SetTitleText(const std::string& text) override { title = text; }
};

// Six texts joined by LF, the first one numbered: Item(2) starts with "Q2".
std::string Item(int n) { return "Q" + std::to_string(n) + "\nA\nB\nC\nD\nE"; }

void Fill(Document& doc, int genre, int count) {
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) items.push_back(Item(i));
  // Count() - 1 is the marker's index, so new questions land after existing ones and before the
  // marker.
  doc.List(genre).InsertStrings(doc.List(genre).Count() - 1, std::move(items));
}

TEST(DocumentTest, FreshDocumentHoldsOnlyMarkers) {
  Document doc;
  for (int g = 0; g < kGenreCount; ++g) {
    ASSERT_EQ(doc.List(g).Count(), 1);
    EXPECT_EQ(doc.List(g).Text(0), kEndOfDataMarker);
    EXPECT_EQ(doc.List(g).Caret(), 0);
  }
  // The literal is split because a hex escape takes every hex digit that follows; unsplit, the "1"
  // would become part of the last escape.
  EXPECT_EQ(doc.GenreName(0),
            "\x83\x57\x83\x83\x83\x93\x83\x8B"
            "1");
  EXPECT_EQ(doc.GenreName(7),
            "\x83\x57\x83\x83\x83\x93\x83\x8B"
            "8");
  EXPECT_EQ(GenreMenuItemText(2, "abc"), "&3 abc\tAlt+3");
}

struct StatusCase {
  const char* name;
  std::vector<int> counts;  // questions per genre (missing = 0)
  int current;
  int caret;  // -1: leave
  bool modified;
  const char* expected;
};

class StatusLineTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusLineTest, FormatsCaretCountsAndMark) {
  const StatusCase& c = GetParam();
  Document doc;
  RecordingView view;
  doc.SetView(&view);
  for (std::size_t g = 0; g < c.counts.size(); ++g)
    Fill(doc, static_cast<int>(g), c.counts[g]);
  doc.SwitchGenre(c.current);
  // Comes after SwitchGenre, which leaves the list's caret where it is.
  if (c.caret >= 0) doc.List(c.current).SetCaret(c.caret);
  doc.SetModified(c.modified);
  // Needed because neither SetCaret on the list nor SetModified rewrites the status line.
  doc.UpdateStatusLine();
  EXPECT_EQ(view.status, c.expected);
}

// In the totals row genre 2 shows its own 5 questions and the sum 3 + 5 + 2 = 10, and caret 1
// prints as #0002. Unmodified rows end in a space, since the format has one before the empty mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusLineTest,
    ::testing::Values(
        StatusCase{
            "fresh", {}, 0, -1, false, "#0001  問題数 0問  総問題数 0問 "},
        StatusCase{"caret_on_marker",
                   {3},
                   0,
                   3,
                   false,
                   "#0004  問題数 3問  総問題数 3問 "},
        StatusCase{"totals_across_genres",
                   {3, 0, 5, 0, 0, 0, 0, 2},
                   2,
                   1,
                   false,
                   "#0002  問題数 5問  総問題数 10問 "},
        StatusCase{"modified",
                   {1},
                   0,
                   0,
                   true,
                   "#0001  問題数 1問  総問題数 1問 変更あり"},
        StatusCase{"four_digits",
                   {12000},
                   0,
                   11999,
                   false,
                   "#12000  問題数 12000問  総問題数 12000問 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentTest, SelectSingleItemWithMinusOneCollapsesToCaret) {
  Document doc;
  Fill(doc, 0, 5);
  ListBox& list = doc.List(0);
  // Selects all five questions so that the call below has something to collapse.
  list.SetSelectedRange(0, 4, true);
  list.SetCaret(2);
  doc.SelectSingleItem(0, -1);
  EXPECT_EQ(list.Caret(), 2);
  EXPECT_EQ(list.SelectedIndices(), std::vector<int>({2}));
  // With five questions, entry 4 is the last question and entry 5 the marker.
  doc.SelectSingleItem(-1, 4);  // -1: the current genre's list
  EXPECT_EQ(list.Caret(), 4);
  EXPECT_EQ(list.SelectedIndices(), std::vector<int>({4}));
}

TEST(DocumentTest, ClearDocumentKeepsSourcePathAndEmptiesDataNames) {
  Document doc;
  RecordingView view;
  doc.SetView(&view);
  Fill(doc, 3, 4);
  // Leaves genre 0 so that the return to it after clearing can be seen.
  doc.SwitchGenre(3);
  doc.SetGenreNames({"a", "b", "c", "d", "e", "f", "g", "h"});
  doc.source_path = "/tmp/x.KZX";
  doc.quiz_data_path = "/tmp/x.KZQ";
  doc.player_data_file_name = "X.KZD";
  doc.SetModified(true);
  doc.ClearDocument();
  EXPECT_EQ(doc.source_path, "/tmp/x.KZX");
  EXPECT_TRUE(doc.quiz_data_path.empty());
  EXPECT_TRUE(doc.player_data_file_name.empty());
  EXPECT_FALSE(doc.modified());
  EXPECT_EQ(doc.current_genre(), 0);
  EXPECT_EQ(doc.QuestionCount(3), 0);
  EXPECT_EQ(doc.GenreName(3), DefaultGenreName(3));
  // With the questions gone, entry 0 is the marker, and it is selected as in a new document.
  EXPECT_TRUE(doc.List(3).IsSelected(0));
  EXPECT_EQ(view.shown.back(), 0);
}

TEST(DocumentTest, SwitchToCurrentGenreRefocusesAndRefreshes) {
  Document doc;
  RecordingView view;
  doc.SetView(&view);
  Fill(doc, 0, 2);
  doc.List(0).SetCaret(1);
  doc.SwitchGenre(0);
  // Emptied so that the text found below can only come from the second switch, which must refresh
  // even though the genre stays the same.
  view.status.clear();
  doc.SwitchGenre(0);
  EXPECT_EQ(view.shown.back(), 0);
  EXPECT_EQ(view.status, "#0002  問題数 2問  総問題数 2問 ");
  // Showing the genre again must not move its caret.
  EXPECT_EQ(doc.List(0).Caret(), 1);
}

}  // namespace
}  // namespace vexlorm
