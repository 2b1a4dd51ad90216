// SaveSource writes only what LoadSource gives back as it stands. An entry
// that is not a question and five choices (a foreign program can paste
// anything under the question format) or a text too long for its line
// would make a file that does not load, or loads with every later line out
// of step: such a save is refused, named, and the old file is kept.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/document.h"
#include "source/source_file.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

struct WriteCheckCase {
  const char* name;
  std::string item;         // put in genre 3 after one good question
  std::string genre_name;   // of genre 3; "" keeps the default
  std::string player_data;  // the player data file name
  bool saved;
};

std::string Choices(const std::string& choice) {
  return "\n" + choice + "\nB\nC\nD\nE";
}

class SourceWriteCheckTest : public ::testing::TestWithParam<WriteCheckCase> {};

TEST_P(SourceWriteCheckTest, SavesOnlyWhatLoadsBack) {
  const WriteCheckCase& c = GetParam();
  TempDirectory dir;
  const std::string path = dir.File("SET.KZX");
  PutFile(path, "old file");
  Document document;
  document.List(2).InsertString(0, "Good" + Choices("A"));
  document.List(2).InsertString(1, c.item);
  if (!c.genre_name.empty()) {
    std::array<std::string, kGenreCount> names = document.GenreNames();
    names[2] = c.genre_name;
    document.SetGenreNames(names);
  }
  document.player_data_file_name = c.player_data;
  document.quiz_data_path = dir.File("SET.KZQ");
  document.SetModified(true);
  ScriptedHost host;

  const SaveResult result = SaveSource(document, host, path);
  if (!c.saved) {
    EXPECT_EQ(result, SaveResult::kFailed);
    EXPECT_EQ(GetFile(path), "old file");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"SET.KZX"});
    EXPECT_TRUE(document.modified());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "エラー");
    return;
  }
  ASSERT_EQ(result, SaveResult::kSaved);
  Document loaded;
  ASSERT_EQ(LoadSource(loaded, host, path), SourceLoadResult::kLoaded);
  EXPECT_EQ(loaded.List(2).Entries(), document.List(2).Entries());
  EXPECT_EQ(loaded.GenreNames(), document.GenreNames());
  EXPECT_EQ(loaded.player_data_file_name, document.player_data_file_name);
  for (int g = 3; g < kGenreCount; ++g) EXPECT_EQ(loaded.QuestionCount(g), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Source, SourceWriteCheckTest,
    ::testing::Values(
        WriteCheckCase{"LongestLinesTheReaderTakes",
                       std::string(299, 'Q') + Choices(std::string(129, 'A')),
                       std::string(129, 'G'), "PLAYER12.KZD", true},
        WriteCheckCase{"EmptyTextsStillLoadBack", "\n\n\n\n\n", "", "", true},
        WriteCheckCase{"OneText", "pasted from elsewhere", "", "", false},
        WriteCheckCase{"SevenTexts", "Q" + Choices("A") + "\nF", "", "", false},
        WriteCheckCase{"QuestionTooLongForItsLine",
                       std::string(300, 'Q') + Choices("A"), "", "", false},
        WriteCheckCase{"ChoiceTooLongForItsLine",
                       "Q" + Choices(std::string(130, 'A')), "", "", false},
        WriteCheckCase{"LastChoiceLongestItsLineTakes",
                       "Q\nB\nC\nD\nE\n" + std::string(129, 'A'), "", "", true},
        WriteCheckCase{"LastChoiceTooLongForItsLine",
                       "Q\nB\nC\nD\nE\n" + std::string(130, 'A'), "", "",
                       false},
        WriteCheckCase{"CrInsideAText", "Q\r" + Choices("A"), "", "", false},
        WriteCheckCase{"CrInTheLastText", "Q" + Choices("A") + "\r", "", "",
                       false},
        // A quiz data file can carry a NUL in a text; a source line cannot.
        WriteCheckCase{"NulInsideAText", std::string("Q\0R", 3) + Choices("A"),
                       "", "", false},
        WriteCheckCase{"GenreNameTooLong", "Q" + Choices("A"),
                       std::string(130, 'G'), "", false},
        WriteCheckCase{"PlayerDataFileNameTooLong", "Q" + Choices("A"), "",
                       "PLAYER123.KZD", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The message names the first thing in the file's order that cannot be
// written, wherever the others are.
TEST(SourceWriteCheckTest, NamesTheFirstUnwritableThingOfALargeSet) {
  constexpr int kPerGenre = 6000;
  const std::string bad = "pasted from elsewhere";
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> bad_entries;  // genre, question
    int bad_genre_name;                            // -1: none
    std::string expected;
  } cases[] = {
      {"one entry late in a genre", {{5, 5999}}, -1, "ジャンル6の6000問目"},
      {"the earlier of two in one genre",
       {{2, 4000}, {2, 10}},
       -1,
       "ジャンル3の11問目"},
      {"the earlier genre's", {{7, 0}, {1, 5000}}, -1, "ジャンル2の5001問目"},
      {"a genre name before an entry", {{4, 3}}, 3, "ジャンル4の名前"},
      {"an entry before a genre name", {{0, 5999}}, 6, "ジャンル1の6000問目"},
  };
  for (const auto& c : cases) {
    TempDirectory dir;
    const std::string path = dir.File("SET.KZX");
    Document document;
    for (int g = 0; g < kGenreCount; ++g) {
      std::vector<std::string> items(kPerGenre, "Q" + Choices("A"));
      for (const auto& [genre, question] : c.bad_entries) {
        if (genre == g) items[question] = bad;
      }
      document.List(g).InsertStrings(0, std::move(items));
    }
    if (c.bad_genre_name >= 0) {
      std::array<std::string, kGenreCount> names = document.GenreNames();
      names[c.bad_genre_name] = std::string(130, 'G');
      document.SetGenreNames(names);
    }
    document.quiz_data_path = dir.File("SET.KZQ");
    ScriptedHost host;
    EXPECT_EQ(SaveSource(document, host, path), SaveResult::kFailed) << c.name;
    ASSERT_EQ(host.messages.size(), 1u) << c.name;
    EXPECT_NE(host.messages[0].text.find(c.expected), std::string::npos)
        << c.name << ": " << host.messages[0].text;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{}) << c.name;
  }
}

}  // namespace
}  // namespace vexlorm
