/*
 * Checks the rules for a quiz data path paired with a player file name, at three levels. The table
 * test passes byte strings straight to the check, the next one passes UTF-8 texts that must first
 * convert to code page 932, and the last shows a result code through a scripted host and reads
 * back what it recorded.
 */
#include "files/data_names_check.h"

#include <gtest/gtest.h>

#include "support/scripted_host.h"

namespace vexlorm {
namespace {

struct NameCase {
  const char* quiz_data_path;
  const char* player_name;
  int expected;
};

// The rows with two faults fix the order of the rules: with SPRING.TXT as the quiz data, a player
// name that has a path or is too long is reported before the wrong extension.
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
  // All rows share this loop, so the streamed pair tells which one failed.
  for (const NameCase& c : cases)
    EXPECT_EQ(CheckDataFileNames(c.quiz_data_path, c.player_name), c.expected)
        << c.quiz_data_path << " | " << c.player_name;
}

TEST(CheckDataFileNamesTest, TypedTextsAreConvertedAndLimited) {
  // A marker value: the three failing calls below must leave it alone, even the first and third,
  // whose player name is fine by itself.
  std::string player = "unchanged";
  EXPECT_EQ(CheckDataFileNameTexts("/q/\xF0\x9F\x98\x80.KZQ", "A.KZD", &player),
            kQuizDataPathNotCp932);
  EXPECT_EQ(CheckDataFileNameTexts("/q/a.KZQ", "\xF0\x9F\x98\x80", &player),
            kPlayerNameNotCp932);
  // 1 + 250 + 6 = 257 bytes, all ASCII, so conversion succeeds and only the length can fail.
  EXPECT_EQ(CheckDataFileNameTexts("/" + std::string(250, 'q') + "/a.KZQ",
                                   "A.KZD", &player),
            kQuizDataPathTooLong);
  EXPECT_EQ(player, "unchanged");
  // 春.KZD is 6 bytes in code page 932.
  EXPECT_EQ(CheckDataFileNameTexts("/q/a.KZQ", "春.KZD", &player),
            kDataFileNamesOk);
  EXPECT_EQ(player, "\x8F\x74.KZD");
}

TEST(CheckDataFileNamesTest, ProblemIsShownInTheDialogsName) {
  ScriptedHost host;
  ShowDataFileNameProblem(host, kPlayerNameHasPath);
  // Stops the test here if nothing was shown, since messages[0] is read below.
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
