/*
 * Tests the command line at two levels. Some tests call ParsePlayOptions directly and compare the
 * resulting fields or the exact message; the others start the built program as a child process and
 * check its exit code and output. The child gets no display variables, so these runs also show
 * that help, version, errors and printed rounds work without a window. The round-printing test
 * first writes a small quiz file with a known number of questions in each genre.
 */
#include "play_options.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <vector>

#include "document/document.h"
#include "platform/cp932_convert.h"
#include "play/quiz.h"
#include "quiz_data/quiz_data_writer.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// One accepted command line and what it must give; an empty optional means that the field has to
// stay unset.
struct ParseCase {
  std::vector<const char*> args;
  std::optional<int> genre;
  std::optional<int> count;
  std::optional<std::uint64_t> seed;
  bool delete_input;
  std::optional<std::string> path;
};

// Covers both spellings of a value, the shift of the genre number, the largest seed, and a file
// named like an option after "--".
TEST(PlayOptionsTest, ParsesWhatTheUserGives) {
  const ParseCase cases[] = {
      {{}, {}, {}, {}, false, {}},
      {{"Q.KZQ"}, {}, {}, {}, false, "Q.KZQ"},
      {{"--genre", "3", "Q.KZQ"}, 2, {}, {}, false, "Q.KZQ"},
      {{"--genre=0", "Q.KZQ"}, kAllGenres, {}, {}, false, "Q.KZQ"},
      {{"--genre", "8", "--count", "25", "--seed", "18446744073709551615",
        "--delete-input", "/tmp/a b.KZQ"},
       7,
       25,
       18446744073709551615ull,
       true,
       "/tmp/a b.KZQ"},
      {{"--count=1", "--", "--genre"}, {}, 1, {}, false, "--genre"},
  };
  for (const ParseCase& c : cases) {
    // The parser starts at index 1, so a program name has to stand in front.
    std::vector<const char*> argv = {"vexlorm-play"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    PlayOptions options;
    std::string error;
    ASSERT_TRUE(ParsePlayOptions(static_cast<int>(argv.size()), argv.data(),
                                 &options, &error))
        << error;
    EXPECT_EQ(options.genre, c.genre);
    EXPECT_EQ(options.count, c.count);
    EXPECT_EQ(options.seed, c.seed);
    EXPECT_EQ(options.delete_input, c.delete_input);
    EXPECT_EQ(options.path, c.path);
    // No case in the table gives a time limit, so none may appear; the limit is tried separately
    // below.
    EXPECT_FALSE(options.time_limit);
  }
  PlayOptions options;
  std::string error;
  const char* argv[] = {"vexlorm-play", "--time-limit", "15", "Q.KZQ"};
  ASSERT_TRUE(ParsePlayOptions(4, argv, &options, &error));
  EXPECT_EQ(options.time_limit, 15);
}

// Pairs a wrong command line with its complete message. The seed 18446744073709551616 is one above
// the 64-bit maximum but still has 20 digits, so it passes the length test and is caught as an
// overflow.
TEST(PlayOptionsTest, RefusesWrongOptionsWithAReason) {
  const std::pair<std::vector<const char*>, const char*> cases[] = {
      {{"--genre", "9"}, "--genreには0～8を指定してください"},
      {{"--genre", "-1"}, "--genreには0～8を指定してください"},
      {{"--genre", "1x"}, "--genreには0～8を指定してください"},
      {{"--count", "0"}, "--countには1～32760を指定してください"},
      {{"--count=32761"}, "--countには1～32760を指定してください"},
      {{"--seed", "18446744073709551616"},
       "--seedには0以上の整数を指定してください"},
      {{"--seed"}, "--seedには数を続けてください"},
      {{"--level", "2"}, "知らないオプションです: --level"},
      {{"--time-limit", "0"},
       "--time-limitには1～3600 (秒) を指定してください"},
      {{"--time-limit=3601"},
       "--time-limitには1～3600 (秒) を指定してください"},
      {{"A.KZQ", "B.KZQ"}, "ファイルは一つだけ指定してください"},
  };
  for (const auto& [args, message] : cases) {
    std::vector<const char*> argv = {"vexlorm-play"};
    argv.insert(argv.end(), args.begin(), args.end());
    PlayOptions options;
    std::string error;
    EXPECT_FALSE(ParsePlayOptions(static_cast<int>(argv.size()), argv.data(),
                                  &options, &error));
    // The limits are part of the compared text, so changing one of them means changing these
    // strings too.
    EXPECT_EQ(error, message);
  }
}

// What a finished run left behind. The code is -1 after a crash, which keeps it apart from the
// program's own 0, 1 and 2.
struct ProgramRun {
  int code;
  QString out;
  QString err;
};

// The program itself, with no platform chosen and no display to find.
ProgramRun Start(const QStringList& arguments) {
  // The child inherits everything else; only the variables that could lead it to a display are
  // taken out.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(VEXLORM_PLAY_PATH), arguments);
  // A run that takes over ten seconds is recorded as a failure, but the function goes on and
  // returns what it has.
  EXPECT_TRUE(process.waitForFinished(10000));
  return {
      process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
      QString::fromUtf8(process.readAllStandardOutput()),
      QString::fromUtf8(process.readAllStandardError())};
}

TEST(PlayProgramTest, AnswersHelpAndVersionWithoutADisplay) {
  ProgramRun version = Start({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, QStringLiteral("vexlorm-play 4.00\n"));
  // The request comes after another option, which shows that it is found at any position.
  ProgramRun help = Start({"--genre", "1", "--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.startsWith(
      QString::fromUtf8("使い方:\n  vexlorm-play [オプション] [QUIZ.KZQ]\n")))
      << help.out.toStdString();
  EXPECT_TRUE(help.out.contains(QStringLiteral("--delete-input")));
}

TEST(PlayProgramTest, AWrongOptionIsToldOnStandardError) {
  ProgramRun run = Start({"--count", "0", "Q.KZQ"});
  // 2 stands for a wrong command line; a file or genre that cannot be played gives 1.
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out, QString());
  EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(
      "vexlorm-play: --countには1～32760を指定してください\n")))
      << run.err.toStdString();
}

// Genre 1 holds six questions, genre 2 none, every other genre one.
std::string WriteSixQuestionQuiz(TempDirectory& dir) {
  // Each item is one string of lines, the question first and then its five choices, as in
  // "Q0\nC1\nC2\nC3\nC4\nC5".
  Document document;
  for (int k = 0; k < 6; ++k) {
    std::string item = "Q" + std::to_string(k);
    for (int c = 1; c <= 5; ++c) item += "\nC" + std::to_string(c);
    document.List(0).InsertStrings(k, {item});
  }
  // Starting at 2 leaves list 1, the user's genre 2, empty. Six more genres with one question each
  // bring the quiz to 12.
  for (int g = 2; g < kGenreCount; ++g)
    document.List(g).InsertStrings(0, {"X\nA\nB\nC\nD\nE"});
  const std::string path = dir.File("QUIZ.KZQ");
  PutFile(path, BuildQuizData(document, ScanQuizDataType(document)));
  return path;
}

// Seed 42 draws questions 2, 3 and 5 of genre 1 with the choice orders the
// window test plays through; other tools compare against these lines.
TEST(PlayProgramTest, PrintsARoundsOrderWithoutAWindow) {
  TempDirectory dir;
  const QString path = QString::fromStdString(WriteSixQuestionQuiz(dir));
  ProgramRun run = Start(
      {"--print-round", "--seed", "42", "--genre", "1", "--count", "3", path});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  // In the first line, 54312 puts the original choice 1, the right one, in fourth place.
  EXPECT_EQ(run.out, QStringLiteral("1 2 54312\n1 3 43521\n1 5 24135\n"));
  EXPECT_EQ(run.err, QString());

  // 99 is more than the quiz holds, so the round is cut to its 12 questions, one line for each.
  ProgramRun all = Start({"--print-round", "--seed=3", "--count=99", path});
  EXPECT_EQ(all.code, 0);
  EXPECT_EQ(all.out.count('\n'), 12);
  // A search for "\n2 " cannot see the first line, hence the second test. The empty genre 2 may
  // not appear at all.
  EXPECT_FALSE(all.out.contains(QStringLiteral("\n2 ")) ||
               all.out.startsWith(QStringLiteral("2 ")));

  ProgramRun empty = Start({"--print-round", "--genre", "2", path});
  EXPECT_EQ(empty.code, 1);
  EXPECT_EQ(empty.out, QString());
  EXPECT_EQ(empty.err,
            QString::fromUtf8("vexlorm-play: ジャンル2には問題がありません\n"));

  // The parser itself refuses this, so the status is 2 and not 1.
  ProgramRun no_file = Start({"--print-round", "--seed", "1"});
  EXPECT_EQ(no_file.code, 2);
  EXPECT_TRUE(no_file.err.startsWith(QString::fromUtf8(
      "vexlorm-play: "
      "--print-roundにはけざもデータのファイルを指定してください")));
}

}  // namespace
}  // namespace vexlorm
