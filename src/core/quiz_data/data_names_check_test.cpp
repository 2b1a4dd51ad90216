#include "quiz_data/data_names_check.h"

#include <gtest/gtest.h>

#include "support/scripted_host.h"

namespace vexlorm {
namespace {

struct NameCase {
  const char* quiz_data_path;
  const char* player_name;
  int expected;
};

TEST(CheckDataFileNamesTest, ExtensionAndPlayerNameRules) {
  const NameCase cases[] = {
      {"C:\\Q\\SPRING.KZQ", "SPRING.KZD", kDataFileNamesOk},
      {"/home/author/quiz/spring.KZQ", "", kDataFileNamesOk},
      {"SPRING.KZQX", "ANY.TXT",
       kDataFileNamesOk},  // the extension is cut to 4 bytes
      {"  SPRING.KZQ", "NOEXT", kDataFileNamesOk},
      {"C:\\Q\\SPRING.kzq", "SPRING.KZD", kQuizDataExtension},  // case matters
      {"C:\\Q\\SPRING.TXT", "SPRING.KZD", kQuizDataExtension},
      {"C:\\Q.KZQ\\SPRING", "SPRING.KZD", kQuizDataExtension},
      {"", "", kQuizDataExtension},
      {"C:\\Q\\SPRING.KZQ", "C:SPRING.KZD", kPlayerNameHasPath},
      {"C:\\Q\\SPRING.KZQ", "sub/SPRING.KZD", kPlayerNameHasPath},
      {"C:\\Q\\SPRING.TXT", "C:\\Q\\SPRING.KZD",
       kPlayerNameHasPath},  // message 1 wins
      {"C:\\Q\\SPRING.KZQ", "\x95\x5C.KZD",
       kDataFileNamesOk},  // 0x5C as a second byte
      {"C:\\Q\\SPRING.KZQ", "SPRINGTIME.KZD", kPlayerNameTooLong},
      {"C:\\Q\\SPRING.TXT", "SPRINGTIME.KZD", kPlayerNameTooLong},
      // A directory longer than the old 80-byte window does not hide the
      // extension.
      {"/home/author/a-rather-long-directory-name/and-another-one-below-it/"
       "and-one-more/"
       "spring.KZQ",
       "SPRING.KZD", kDataFileNamesOk},
  };
  for (const NameCase& c : cases)
    EXPECT_EQ(CheckDataFileNames(c.quiz_data_path, c.player_name), c.expected)
        << c.quiz_data_path << " | " << c.player_name;
}

// The extension comes from the whole file name part, however long: the
// old split looked at 80 bytes only, so a stem of 77 bytes lost its "Q" and
// a far-off ".TXT" hid behind an early ".KZQ".
TEST(CheckDataFileNamesTest, ExtensionIsTakenFromTheWholeFileName) {
  const std::string stem76(76, 's'), stem77(77, 's'), stem251(251, 's');
  // 40 double-byte characters whose second byte is 0x5C (84 bytes with the
  // extension): none of them ends the directory.
  std::string hyo;
  for (int i = 0; i < 40; ++i) hyo += "\x95\x5C";
  const struct {
    std::string path;
    int expected;
  } cases[] = {
      {stem76 + ".KZQ", kDataFileNamesOk},           // 80 bytes
      {stem77 + ".KZQ", kDataFileNamesOk},           // 81 bytes
      {"/q/" + stem251 + ".KZQ", kDataFileNamesOk},  // a 255-byte name
      {"C:\\Q\\" + stem77 + ".KZQ", kDataFileNamesOk},
      {"/q/" + stem251 + ".KZQX", kDataFileNamesOk},  // cut to 4 bytes
      {"/q/" + hyo + ".KZQ", kDataFileNamesOk},
      {"/q/" + stem77 + ".KZX", kQuizDataExtension},
      {"/q/" + stem251 + ".kzq", kQuizDataExtension},
      {"/q/a.KZQ" + stem77 + ".TXT", kQuizDataExtension},
      {"/q/" + stem77 + ".KZQ/" + stem77, kQuizDataExtension},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckDataFileNames(c.path, "A.KZD"), c.expected)
        << c.path.size() << " bytes: " << c.path;
  }
}

TEST(CheckDataFileNamesTest, TypedTextsAreConvertedAndLimited) {
  const std::string source = "/q/a.KZX";
  std::string player = "unchanged";
  EXPECT_EQ(CheckDataFileNameTexts(source, "/q/\xF0\x9F\x98\x80.KZQ", "A.KZD",
                                   &player),
            kQuizDataPathNotCp932);
  EXPECT_EQ(
      CheckDataFileNameTexts(source, "/q/a.KZQ", "\xF0\x9F\x98\x80", &player),
      kPlayerNameNotCp932);
  EXPECT_EQ(
      CheckDataFileNameTexts(source, "/" + std::string(250, 'q') + "/a.KZQ",
                             "A.KZD", &player),
      kQuizDataPathTooLong);
  EXPECT_EQ(player, "unchanged");
  // 春.KZD is 6 bytes in code page 932.
  EXPECT_EQ(CheckDataFileNameTexts(source, "/q/a.KZQ", "春.KZD", &player),
            kDataFileNamesOk);
  EXPECT_EQ(player, "\x8F\x74.KZD");
}

// A quiz data path that code page 932 cannot spell can be kept only as the
// pair the source file's path proposes (the source file then leaves its
// line 2 empty); anything else is refused as before.
TEST(CheckDataFileNamesTest, PathWithNoCp932FormPassesOnlyAsTheProposal) {
  const struct {
    const char* source;
    const char* quiz_data_path;
    const char* player;  // code page 932
    int expected;
  } cases[] = {
      {"/q/josé/spring.KZX", "/q/josé/spring.KZQ", "spring.KZD",
       kDataFileNamesOk},
      {"/q/josé/spring-festival.KZX", "/q/josé/spring-festival.KZQ",
       "spring-f.KZD", kDataFileNamesOk},
      // The name itself has no code page 932 form: the proposal has no
      // player data file name.
      {"/q/josé.KZX", "/q/josé.KZQ", "", kDataFileNamesOk},
      {"/q/josé/spring.KZX", "/q/josé/autumn.KZQ", "spring.KZD",
       kQuizDataPathNotCp932},
      {"/q/josé/spring.KZX", "/q/josé/spring.KZQ", "other.KZD",
       kQuizDataPathNotCp932},
      {"/q/josé/spring.KZX", "/q/josé/spring.KZQ", "", kQuizDataPathNotCp932},
      {"/q/other/spring.KZX", "/q/josé/spring.KZQ", "spring.KZD",
       kQuizDataPathNotCp932},
      {"", "/q/josé/spring.KZQ", "spring.KZD", kQuizDataPathNotCp932},
      // A player data file name problem still wins.
      {"/q/josé/spring.KZX", "/q/josé/spring.KZQ", "C:A.KZD",
       kPlayerNameHasPath},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckDataFileNamesToStore(c.source, c.quiz_data_path, c.player),
              c.expected)
        << c.source << " | " << c.quiz_data_path << " | " << c.player;
  }
  // Typed in the dialog or given with -p, the proposal passes as well.
  std::string player;
  EXPECT_EQ(CheckDataFileNameTexts("/q/josé/spring.KZX", "/q/josé/spring.KZQ",
                                   "spring.KZD", &player),
            kDataFileNamesOk);
  EXPECT_EQ(player, "spring.KZD");
}

TEST(CheckDataFileNamesTest, ProblemIsShownInTheDialogsName) {
  ScriptedHost host;
  ShowDataFileNameProblem(host, kPlayerNameHasPath);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.beeps, std::vector<BeepSound>{BeepSound::kExclamation});
  EXPECT_EQ(host.messages[0].title, "けざもデータの作成");
  EXPECT_EQ(host.messages[0].text,
            "プレーヤーデータファイル名にはパスを指定できません");
  EXPECT_EQ(host.messages[0].owner, MessageOwner::kActiveDialog);
  EXPECT_EQ(host.messages[0].icon, MessageIcon::kWarning);
}

}  // namespace
}  // namespace vexlorm
