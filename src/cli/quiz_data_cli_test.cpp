// vexlorm-cli run as a program: each verb's success and refusal, the exit
// codes, and `make` giving the editor's bytes.
#ifdef VEXLORM_CLI_PATH

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>

#include "document/document.h"
#include "platform/cp932_convert.h"
#include "quiz_data/data_file_names.h"
#include "quiz_data/quiz_data_parse.h"
#include "quiz_data/quiz_data_writer.h"
#include "source/source_file.h"
#include "support/cli_run.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

class CliTest : public ::testing::Test {
 protected:
  CliRun Cli(std::vector<std::string> args,
             const std::string& folder = std::string()) {
    return RunProgram(VEXLORM_CLI_PATH, std::move(args), dir_.File(".out"),
                      dir_.File(".err"), false, folder);
  }

  // A source file as the editor writes it; genres not given hold one
  // question "G<n>" each.
  std::string Source(const std::string& line2, const std::string& line3,
                     std::vector<std::vector<std::string>> genres = {}) {
    // Genres left out become empty lists here and get their default question below. The texts are
    // copied byte for byte, so a test that wants code page 932 characters must convert them first,
    // and one that wants an invalid byte can pass it.
    genres.resize(kGenreCount);
    std::string text =
        "KZX - Source file for 'KEZAMO' - 1.00\n" + line2 + "\n" + line3 + "\n";
    for (int g = 0; g < kGenreCount; ++g) {
      // Filling in the default comes before the "-" test, or a genre emptied on purpose would be
      // filled again.
      if (genres[g].empty())
        genres[g] = {"G" + std::to_string(g + 1) + "\na\nb\nc\nd\ne"};
      if (genres[g] == std::vector<std::string>{"-"})
        genres[g].clear();  // an empty genre
      text +=
          DefaultGenreName(g) + "\n" + std::to_string(genres[g].size()) + "\n";
      for (const std::string& item : genres[g]) text += item + "\n";
    }
    return text;
  }

  // Returns the full path, because that is what the program's arguments and its messages use.
  std::string Put(const std::string& name, const std::string& bytes) {
    PutFile(dir_.File(name), bytes);
    return dir_.File(name);
  }

  TempDirectory dir_;
};

// Line 2 written by another tool or an earlier version names the quiz data
// file relative to the source file: run from anywhere, make writes it beside
// the source and says where; -o is the command line's, from where it runs.
TEST_F(CliTest, MakeTakesARelativeLine2AgainstTheSourcesFolder) {
  std::filesystem::create_directories(dir_.File("data/out"));
  std::filesystem::create_directories(dir_.File("elsewhere"));
  Put("data/stress.KZX", Source("out/stress.KZQ", "STRESS.KZD"));
  const struct {
    std::vector<std::string> args;
    const char* written;
  } cases[] = {
      {{"make", "../data/stress.KZX"}, "data/out/stress.KZQ"},
      {{"make", dir_.File("data/stress.KZX")}, "data/out/stress.KZQ"},
      {{"make", "../data/stress.KZX", "-o", "here.KZQ"}, "elsewhere/here.KZQ"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir_.File(c.written));
    const CliRun run = Cli(c.args, dir_.File("elsewhere"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir_.File(c.written))) << c.written;
    // The whole path of the file written (as the source was named, so a
    // ".." may stand in it).
    const std::string said = "を作成しました\n";
    ASSERT_TRUE(run.out.ends_with(said)) << run.out;
    const std::string path = run.out.substr(0, run.out.size() - said.size());
    EXPECT_EQ(path.front(), '/');
    EXPECT_TRUE(std::filesystem::equivalent(path, dir_.File(c.written)))
        << path;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.File("elsewhere/stress.KZQ")));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("elsewhere/out")));
  // The source file itself is not touched: its line 2 stays relative.
  EXPECT_EQ(GetFile(dir_.File("data/stress.KZX")),
            Source("out/stress.KZQ", "STRESS.KZD"));
}

TEST_F(CliTest, MakeGivesTheEditorsBytes) {
  const std::string source =
      Put("spring.KZX", Source("", "", {{"1+1?\n2\n3\n4\n5\n6"}}));
  const CliRun run = Cli({"make", source});
  EXPECT_EQ(run.status, 0) << run.err;
  // Half-width text: the warning is said, and extended data is made.
  EXPECT_NE(run.err.find("拡張タイプのデータとして作成します"),
            std::string::npos)
      << run.err;

  // F5 in the editor on the same source file, the dialog accepted as proposed.
  Document editor;
  // The editor's side runs in this process through a scripted host, with the same calls that the
  // dialog's proposal leads to.
  ScriptedHost host;
  ASSERT_EQ(LoadSource(editor, host, source), SourceLoadResult::kLoaded);
  editor.source_path = source;
  DeriveDataFileNames(editor);
  const std::string made = GetFile(dir_.File("spring.KZQ"));
  // The path is replaced after the names are derived: the editor's file must not land on the
  // program's, while the player name has to stay spring.KZD for the bytes to match.
  editor.quiz_data_path = dir_.File("editor.KZQ");
  ASSERT_EQ(GenerateQuizData(editor, 1, host), GenerateResult::kWritten);
  // Eight header blocks and eight questions, one for each genre, make 16 blocks of 256 bytes, or
  // 4096 bytes.
  ASSERT_EQ(made.size(), 256u * 16);
  EXPECT_EQ(made, GetFile(dir_.File("editor.KZQ")));
  // The player data file name sits at offset 22 in a field of 12 bytes padded with spaces;
  // spring.KZD has 10, so two spaces follow.
  EXPECT_EQ(made.substr(22, 12), "spring.KZD  ");
}

TEST_F(CliTest, MakeUsesLineTwoAndThreeUnlessReplaced) {
  const std::string named = dir_.File("named.KZQ");
  const std::string source = Put("spring.KZX", Source(named, "PLAY.KZD"));
  EXPECT_EQ(Cli({"make", source}).status, 0);
  EXPECT_EQ(GetFile(named).substr(22, 12), "PLAY.KZD    ");
  const std::string other = dir_.File("other.KZQ");
  EXPECT_EQ(Cli({"make", source, "-o", other, "-p", "P2.KZD"}).status, 0);
  EXPECT_EQ(GetFile(other).substr(22, 12), "P2.KZD      ");
}

// The genres go to Source as they are, the options follow the source path on the command line, and
// the message is the whole of standard error but for its last newline.
struct RefusalCase {
  const char* name;
  std::vector<std::vector<std::string>> genres;
  std::vector<std::string> options;
  const char* message;
};

// The limits are passed by small margins: 29 bytes in a choice of at most 28, and 14 in a player
// name of at most 12. The second case breaks two rules at once, a player name with a path and a
// .TXT extension, and expects just the first message, which fixes the order of the checks.
TEST_F(CliTest, MakeRefusesAsTheEditorDoes) {
  const RefusalCase cases[] = {
      {"empty genre",
       {{}, {}, {"-"}},
       {},
       "ジャンル3「ジャンル3」: 問題がありません"},
      {"player name with a path",
       {},
       {"-p", "C:\\Q\\A.KZD", "-o", "x.TXT"},
       "プレーヤーデータファイル名にはパスを指定できません"},
      {"wrong extension",
       {},
       {"-o", "x.TXT"},
       "けざもデータファイル名の拡張子は.KZQにしてください"},
      {"player name too long",
       {},
       {"-p", "PLAYERNAME.KZD"},
       "プレーヤーデータファイル名は12バイト以内にしてください"},
      {"choice too long",
       {{}, {"Q\na\n" + std::string(29, 'b') + "\nc\nd\ne"}},
       {},
       "ジャンル2「ジャンル2」の1問目: 選択肢2が28バイトを超えています"},
  };
  for (const RefusalCase& c : cases) {
    const std::string source = Put("spring.KZX", Source("", "", c.genres));
    std::vector<std::string> args = {"make", source};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.err, std::string(c.message) + "\n") << c.name;
    // A fourth name would mean that a refused make left a file beside the source.
    EXPECT_TRUE(dir_.Names().size() == 3)
        << c.name;  // the source and the captured streams
  }
  const CliRun missing = Cli({"make", dir_.File("none.KZX")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "ファイルが開けません\nファイル名:" + dir_.File("none.KZX") + "\n");
}

TEST_F(CliTest, UsageErrorsExitTwo) {
  const std::string source = Put("spring.KZX", Source("", ""));
  // Some of the files named here do not exist. Status 2 and not 1 shows that the arguments are
  // judged before any file is opened.
  const std::vector<std::vector<std::string>> usages = {
      {},
      {"frobnicate"},
      {"make"},
      {"make", source, "-x", "y"},
      {"make", source, "-o"},
      {"dump", dir_.File("a.KZQ")},
      {"import", "a.QT", source},
      {"import", "a.QT", source, "--genre", "9"},
      {"check", source, "extra"},
  };
  for (const auto& args : usages)
    EXPECT_EQ(Cli(args).status, 2) << ::testing::PrintToString(args);
  const CliRun help = Cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("vexlorm-cli make SOURCE.KZX"), std::string::npos);
  // The number is spelled out, so a new version number has to be entered here too.
  EXPECT_EQ(Cli({"--version"}).out, "vexlorm-cli 4.00\n");
}

TEST_F(CliTest, DumpReadsQuizDataAndSavesASource) {
  const std::string source =
      Put("spring.KZX", Source("", "", {{"Q A\nb \nc\nd\ne\nf"}}));
  // The quiz data to dump is made by the program itself, so this test depends on make working.
  ASSERT_EQ(Cli({"make", source}).status, 0);
  const std::string out = dir_.File("back.KZX");
  const CliRun run = Cli({"dump", dir_.File("spring.KZQ"), "-o", out});
  EXPECT_EQ(run.status, 0) << run.err;
  // The quiz data path proposed from the new path, the player data file
  // name from the header, genre names 16 bytes long with their pad spaces.
  std::string expected = "KZX - Source file for 'KEZAMO' - 1.00\n" +
                         dir_.File("back.KZQ") + "\nspring.KZD\n";
  // The sizes are unsigned, so the padding works just for default names of at most 16 bytes; a
  // longer one would wrap round to a huge count.
  for (int g = 0; g < kGenreCount; ++g) {
    std::string name = DefaultGenreName(g);
    expected += name + std::string(16 - name.size(), ' ') + "\n1\n";
    // The choice "b " has to come back with its own trailing space, although the other texts come
    // back without any padding.
    expected += g == 0 ? "Q A\nb \nc\nd\ne\nf\n"
                       : "G" + std::to_string(g + 1) + "\na\nb\nc\nd\ne\n";
  }
  EXPECT_EQ(GetFile(out), expected);

  std::string damaged = GetFile(dir_.File("spring.KZQ"));
  // Dropping one block of 256 bytes takes away the last question that the headers still count, so
  // the size no longer fits and the file is refused.
  damaged.resize(damaged.size() - 256);
  const std::string bad = Put("bad.KZQ", damaged);
  const CliRun refused = Cli({"dump", bad, "-o", dir_.File("bad.KZX")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "ファイル形式が違います\nファイル名:" + bad + "\n");
  EXPECT_EQ(GetFile(dir_.File("bad.KZX")), "");
}

// `dump` then `make` gives the headers back, whatever the player data file
// name; the editor's reader keeps the header's 12 bytes as they stand.
TEST_F(CliTest, DumpThenMakeGivesBackTheSameFile) {
  // The names cover a short one, an empty one, one that fills all 12 bytes, and one with an inner
  // space and no extension.
  const char* const players[] = {"PLAY.KZD", "", "ABCDEFGH.KZD", "A B"};
  for (const char* player : players) {
    const std::string source =
        Put("spring.KZX", Source(dir_.File("first.KZQ"), player,
                                 {{"Q1\na\nb\nc\nd\ne", "Q2\na\nb\nc\nd\ne"},
                                  {},
                                  {"Q A \nb\nc\nd\ne\nf"}}));
    ASSERT_EQ(Cli({"make", source}).status, 0) << player;
    const std::string first = GetFile(dir_.File("first.KZQ"));
    const CliRun dumped =
        Cli({"dump", dir_.File("first.KZQ"), "-o", dir_.File("back.KZX")});
    ASSERT_EQ(dumped.status, 0) << player << dumped.err;
    ASSERT_EQ(Cli({"make", dir_.File("back.KZX")}).status, 0) << player;
    const std::string again = GetFile(dir_.File("back.KZQ"));
    // The eight header blocks are compared on their own first, so a failure tells whether the
    // headers or the questions differ.
    EXPECT_EQ(again.substr(0, 8 * 256), first.substr(0, 8 * 256)) << player;
    EXPECT_EQ(again, first) << player;

    Document editor;
    ScriptedHost host;
    ASSERT_EQ(
        LoadQuizDataFile(editor, host, dir_.File("first.KZQ"), "first.KZQ"),
        QuizDataLoadResult::kLoaded);
    // PLAY.KZD gets four spaces and the empty name becomes twelve.
    std::string padded = player;
    padded.resize(12, ' ');
    EXPECT_EQ(editor.player_data_file_name, padded);
    // Reading quiz data sets no path for it; the one in a dumped source comes from the output's
    // name.
    EXPECT_EQ(editor.quiz_data_path, "");
  }
}

// Into a folder Shift-JIS cannot spell, line 2 stays empty, which holds only
// when the header's player data file name is the one the output path
// proposes; otherwise nothing is written rather than another name.
TEST_F(CliTest, DumpIntoAFolderShiftJisCannotSpellKeepsThePlayerName) {
  const std::string source = Put("spring.KZX", Source("", ""));
  ASSERT_EQ(Cli({"make", source}).status, 0);
  const std::string folder = dir_.File("josé");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const CliRun same =
      Cli({"dump", dir_.File("spring.KZQ"), "-o", folder + "/spring.KZX"});
  EXPECT_EQ(same.status, 0) << same.err;
  const std::string head =
      "KZX - Source file for 'KEZAMO' - 1.00\n\nspring.KZD\n";
  EXPECT_EQ(GetFile(folder + "/spring.KZX").substr(0, head.size()), head);

  const CliRun other =
      Cli({"dump", dir_.File("spring.KZQ"), "-o", folder + "/back.KZX"});
  EXPECT_EQ(other.status, 1);
  EXPECT_EQ(other.err,
            "クイズデータのファイル名にシフトJISで表せない文字があるため保存"
            "できません\nファイル名:" +
                folder + "/back.KZQ\n");
  EXPECT_FALSE(std::filesystem::exists(folder + "/back.KZX"));
}

TEST_F(CliTest, ImportAppendsToTheGenreAndSaves) {
  const std::string original = Source("", "");
  const std::string source = Put("spring.KZX", original);
  // The first line of a question text is not part of any question; each question then takes six
  // lines.
  const std::string text =
      Put("new.QT1", "leading line\nNew?\nyes\nno\nmaybe\nnever\nlater\n");
  const std::string out = dir_.File("out.KZX");
  CliRun run = Cli({"import", text, source, "--genre", "2", "-o", out});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "1問読み込みました\n");
  EXPECT_EQ(GetFile(source), original);
  Document doc;
  ScriptedHost host;
  ASSERT_EQ(LoadSource(doc, host, out), SourceLoadResult::kLoaded);
  // Genre 2 on the command line is index 1 here. The new question goes after the old one and
  // before the end marker, which stays the last entry.
  EXPECT_EQ(doc.List(1).Entries(),
            (std::vector<std::string>{"G2\na\nb\nc\nd\ne",
                                      "New?\nyes\nno\nmaybe\nnever\nlater",
                                      kEndOfDataMarker}));

  // In place without -o.
  EXPECT_EQ(Cli({"import", text, source, "--genre", "8"}).status, 0);
  ASSERT_EQ(LoadSource(doc, host, source), SourceLoadResult::kLoaded);
  EXPECT_EQ(doc.QuestionCount(7), 2);

  // An error names the line; nothing is saved.
  const std::string before = GetFile(source);
  const std::string broken =
      Put("bad.QT1", "leading\nQ\n" + std::string(29, 'x') + "\nb\nc\nd\ne\n");
  run = Cli({"import", broken, source, "--genre", "1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "3行:選択肢文長エラー\n" + std::string(29, 'x') + "\n");
  EXPECT_EQ(GetFile(source), before);
}

TEST_F(CliTest, ImportIntoAMissingSourceStartsANewSet) {
  const std::string text =
      Put("first.QT1", "leading line\nNew?\nyes\nno\nmaybe\nnever\nlater\n");
  const std::string source = dir_.File("fresh.KZX");
  CliRun run = Cli({"import", text, source, "--genre", "3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            source + ": 新しい問題ソースとして作成します\n1問読み込みました\n");
  Document doc;
  ScriptedHost host;
  ASSERT_EQ(LoadSource(doc, host, source), SourceLoadResult::kLoaded);
  EXPECT_EQ(doc.QuestionCount(2), 1);
  // A total of 1 shows that a new set starts with no questions in the other genres, and that a set
  // with empty genres can still be saved.
  EXPECT_EQ(doc.TotalQuestionCount(), 1);
  EXPECT_EQ(doc.GenreName(2), DefaultGenreName(2));
}

// A source file in a folder that code page 932 cannot spell keeps an empty
// line 2; `check` and `make` accept the names proposed from its path, and
// only those.
TEST_F(CliTest, ProposalInAFolderShiftJisCannotSpellIsAccepted) {
  // The folder has a letter that code page 932 lacks, so a name in it passes just when it equals
  // the proposal.
  const std::string folder = dir_.File("josé");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const std::string source = Put("josé/spring.KZX", Source("", ""));
  const CliRun check = Cli({"check", source});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out, "");
  const CliRun made = Cli({"make", source});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(GetFile(folder + "/spring.KZQ").substr(22, 12), "spring.KZD  ");
  // Typing out the proposed names must count the same as leaving the options away.
  EXPECT_EQ(
      Cli({"make", source, "-o", folder + "/spring.KZQ", "-p", "spring.KZD"})
          .status,
      0);

  const std::vector<std::vector<std::string>> others = {
      {"-o", folder + "/autumn.KZQ"},
      {"-o", folder + "/autumn.KZQ", "-p", "spring.KZD"},
      {"-p", "other.KZD"},
  };
  // Taken before the refused runs, to prove that none of them rewrites the existing quiz data.
  const std::string kept = GetFile(folder + "/spring.KZQ");
  for (const std::vector<std::string>& options : others) {
    std::vector<std::string> args = {"make", source};
    args.insert(args.end(), options.begin(), options.end());
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, 1) << ::testing::PrintToString(options);
    EXPECT_EQ(run.err, "けざもデータファイル名に使えない文字があります\n")
        << ::testing::PrintToString(options);
  }
  EXPECT_FALSE(std::filesystem::exists(folder + "/autumn.KZQ"));
  EXPECT_EQ(GetFile(folder + "/spring.KZQ"), kept);
}

TEST_F(CliTest, ImportReadsTheTextAsDecidedOrAsForced) {
  const std::string original = Source("", "");
  const std::string source = Put("spring.KZX", original);
  // UTF-8 whose every byte from 0x80 up is also half-width katakana in code
  // page 932 ("°" is C2 B0, "ﾂｰ"); and code page 932 katakana that is valid
  // UTF-8 too ("ﾎｼ" is CE BC, "μ").
  const std::string degrees =
      Put("deg.QT1", "title\nBoils at?\n100°C\n90°C\n80°C\n70°C\n60°C\n");
  const std::string katakana =
      Put("kana.QT1", Utf8ToCp932("title\nﾎｼ?\nﾎｼ\nﾎｱ\nﾎｲ\nﾎｳ\nﾎｴ\n").value());
  const std::string degrees_bytes = GetFile(degrees);
  const std::string katakana_bytes = GetFile(katakana);
  // The bytes alone decide under auto: the degree text is read as UTF-8 and the katakana as code
  // page 932. Each forced run reads the same bytes the other way, so ﾎｼ, CE BC, turns into μ. The
  // success message mentions the encoding just when it was UTF-8.
  const struct {
    std::string text_file;
    std::vector<std::string> options;
    std::string message;
    std::string item;  // code page 932
  } cases[] = {
      {degrees,
       {},
       "1問読み込みました（UTF-8）",
       "Boils at?\n" + Utf8ToCp932("100°C\n90°C\n80°C\n70°C\n60°C").value()},
      {degrees,
       {"--encoding", "auto"},
       "1問読み込みました（UTF-8）",
       "Boils at?\n" + Utf8ToCp932("100°C\n90°C\n80°C\n70°C\n60°C").value()},
      {degrees,
       {"--encoding", "cp932"},
       "1問読み込みました",
       degrees_bytes.substr(6, degrees_bytes.size() - 7)},
      {katakana,
       {},
       "1問読み込みました",
       katakana_bytes.substr(6, katakana_bytes.size() - 7)},
      {katakana,
       {"--encoding", "utf-8"},
       "1問読み込みました（UTF-8）",
       Utf8ToCp932("μ?\nμ\nα\nβ\nγ\nδ").value()},
  };
  // Every case writes here and not over the source, so each import starts from the same single
  // question in genre 1.
  const std::string out = dir_.File("out.KZX");
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options) + " " + c.text_file);
    std::vector<std::string> args = {"import", c.text_file, source, "--genre",
                                     "1",      "-o",        out};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, c.message + "\n");
    Document doc;
    ScriptedHost host;
    ASSERT_EQ(LoadSource(doc, host, out), SourceLoadResult::kLoaded);
    // Entry 0 is the default question and entry 1 the imported one. The expected bytes start at
    // offset 6, after "title" and its newline, and their length is 7 less than the file's, which
    // also drops the final newline that an entry does not hold.
    ASSERT_EQ(doc.QuestionCount(0), 2);
    EXPECT_EQ(doc.List(0).Entries()[1], c.item);
  }
  const CliRun unknown =
      Cli({"import", degrees, source, "--genre", "1", "--encoding", "sjis"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err,
            "文字コード (--encoding auto|cp932|utf-8) を指定してください\n");
  EXPECT_EQ(GetFile(source), original);
}

TEST_F(CliTest, ImportStopsAPipeThatNeverEnds) {
  const std::string original = Source("", "");
  const std::string source = Put("spring.KZX", original);
  const std::string fifo = dir_.File("endless.QT1");
  // A pipe has no size to ask for beforehand, so the import has to count what it reads and give up
  // at a limit; otherwise this test would not end.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // `yes` writes "y" lines into the pipe until its reader goes away. The
  // shell opens the pipe after the start, which blocks until a reader comes.
  char shell[] = "/bin/sh", dash_c[] = "-c", script[] = "exec yes >\"$1\"";
  std::string fifo_arg = fifo;
  // The shell's name is passed a second time to serve as $0 in the script, which makes the pipe's
  // path $1.
  char* argv[] = {shell, dash_c, script, shell, fifo_arg.data(), nullptr};
  pid_t writer;
  ASSERT_EQ(posix_spawn(&writer, shell, nullptr, nullptr, argv, environ), 0);

  const CliRun run = Cli({"import", fifo, source, "--genre", "1"});
  ::kill(writer, SIGTERM);  // in case the pipe was never opened
  ::waitpid(writer, nullptr, 0);
  // An input over the limit is an ordinary failure with status 1, and the source keeps its bytes.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ファイルが大きすぎます\nファイル名:" + fifo + "\n");
  EXPECT_EQ(GetFile(source), original);
}

TEST_F(CliTest, CheckListsEveryProblemWithItsLine) {
  const std::string clean = Put("clean.KZX", Source("", ""));
  const CliRun ok = Cli({"check", clean});
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out, "");

  // Lines: 1-3 head; genre 1: name 4, count 5, two questions 6-11 and
  // 12-17; genre 2: name 18, count 19 (empty); genre 3: name 20, count 21,
  // question 22-27.
  const std::string source =
      Put("bad.KZX", Source("quiz.TXT", "",
                            {{"Q\na\nb\nc\nd\ne",
                              std::string(117, 'q') + "\na\nb\nc\nd\n\xFF"},
                             {"-"},
                             {"Q\na\nb\n" + std::string(29, 'c') + "\nd\ne"}}));
  const CliRun run = Cli({"check", source});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.out,
      source + ":2: けざもデータファイル名の拡張子は.KZQにしてください\n" +
          source + ":19: ジャンル2「ジャンル2」: 問題がありません\n" + source +
          ":12: ジャンル1「ジャンル1」の2問目: "
          "問題文が116バイトを超えています\n" +
          source +
          ":17: ジャンル1「ジャンル1」の2問目: "
          "選択肢5に使えないバイト(0xFF)があります\n" +
          source +
          ":25: ジャンル3「ジャンル3」の1問目: "
          "選択肢3が28バイトを超えています\n" +
          // The two "Q" questions are one question twice.
          source + ":6: ジャンル1 問1: 重複 (グループ1) Q\n" + source +
          ":22: ジャンル3 問1: 重複 (グループ1) Q\n");
}

}  // namespace
}  // namespace vexlorm

#endif  // VEXLORM_CLI_PATH
