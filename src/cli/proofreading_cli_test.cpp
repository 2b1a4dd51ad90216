// vexlorm-cli check's duplicate lines and exit statuses, and vexlorm-cli
// proof, run as a program.
#ifdef VEXLORM_CLI_PATH

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "document/document.h"
#include "platform/cp932_convert.h"
#include "proof/proof_sheet.h"
#include "source/source_file.h"
#include "support/cli_run.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// Each test runs the built program as a separate process in its own temporary directory, so what
// is checked is what a shell user gets: exit status, both streams and the files left behind.
class ProofreadingCliTest : public ::testing::Test {
 protected:
  CliRun Cli(std::vector<std::string> args) {
    return RunProgram(VEXLORM_CLI_PATH, std::move(args), dir_.File(".out"),
                      dir_.File(".err"));
  }

  // A source file (UTF-8 texts, written in code page 932) with an empty
  // line 2 and 3; genres not given hold one question "G<n>" each, "-" makes
  // a genre empty.
  std::string Put(const std::string& name,
                  std::vector<std::vector<std::string>> genres) {
    // Padding with empty lists lets a test name just the leading genres it cares about; lists
    // beyond kGenreCount would be cut off.
    genres.resize(kGenreCount);
    std::string text = "KZX - Source file for 'KEZAMO' - 1.00\n\n\n";
    for (int g = 0; g < kGenreCount; ++g) {
      // The default question has to be filled in before the "-" test. The other way round, a genre
      // just cleared by "-" would look like one not given and get a question again.
      if (genres[g].empty())
        genres[g] = {"G" + std::to_string(g + 1) + "\na\nb\nc\nd\ne"};
      if (genres[g] == std::vector<std::string>{"-"}) genres[g].clear();
      // The count line holds 0 for an emptied genre. Each question then takes six lines, its text
      // and five choices, which is what the line numbers expected below are counted from.
      text +=
          DefaultGenreName(g) + "\n" + std::to_string(genres[g].size()) + "\n";
      // value() throws on a text that code page 932 cannot spell, so a bad fixture fails the test
      // at once.
      for (const std::string& item : genres[g])
        text += Utf8ToCp932(item).value() + "\n";
    }
    PutFile(dir_.File(name), text);
    return dir_.File(name);
  }

  TempDirectory dir_;
};

TEST_F(ProofreadingCliTest, CheckTellsProblemsAndDuplicatesApart) {
  // Lines: genre 1 name 4, count 5, questions at 6 and 12; genre 2 name 18,
  // count 19, its question (if any) at 20; in dup.KZX genre 3's at 28.
  const std::string clean = Put("clean.KZX", {});
  // The first pair differs in width and letter case but has the same first choice, so it is
  // reported as a duplicate. The second pair is the same word in half-width and full-width
  // katakana with first choices x and y, so it is reported as a contradiction.
  const std::string duplicates = Put(
      "dup.KZX", {{"ＡＢＣ　とは\nはい\nb\nc\nd\ne", "ｶﾞｲﾄﾞ\nx\nb\nc\nd\ne"},
                  {"abc とは\nはい\nb\nc\nd\ne"},
                  {"ガイド\ny\nb\nc\nd\ne"}});
  const std::string both =
      Put("both.KZX", {{"Same\na\nb\nc\nd\ne", "same\na\nb\nc\nd\ne"}, {"-"}});
  const std::string dup_lines =
      duplicates + ":6: ジャンル1 問1: 重複 (グループ1) ＡＢＣ　とは\n" +
      duplicates + ":20: ジャンル2 問1: 重複 (グループ1) abc とは\n" +
      duplicates + ":12: ジャンル1 問2: 矛盾 (グループ2) ｶﾞｲﾄﾞ\n" + duplicates +
      ":28: ジャンル3 問1: 矛盾 (グループ2) ガイド\n";
  const std::string problem_line =
      both + ":19: ジャンル2「ジャンル2」: 問題がありません\n";
  // Status 3 means duplicates alone. A file with both kinds of finding exits 1, and
  // --no-duplicates turns the 3 into 0 but leaves the 1. The option is accepted before or after
  // the path.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;
  } cases[] = {
      {{"check", clean}, 0, ""},
      {{"check", duplicates}, 3, dup_lines},
      {{"check", "--no-duplicates", duplicates}, 0, ""},
      {{"check", both},
       1,
       problem_line + both + ":6: ジャンル1 問1: 重複 (グループ1) Same\n" +
           both + ":12: ジャンル1 問2: 重複 (グループ1) same\n"},
      {{"check", both, "--no-duplicates"}, 1, problem_line},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.args);
    EXPECT_EQ(run.out, c.out) << ::testing::PrintToString(c.args);
    EXPECT_EQ(run.err, "");
  }
  // These cover an unknown option, a surplus word, a missing path, an option without its value,
  // and an option that belongs to another verb.
  for (const std::vector<std::string>& usage :
       {std::vector<std::string>{"check", "--duplicates", clean},
        {"check", clean, "--no-duplicates", "extra"},
        {"proof"},
        {"proof", clean, "-o"},
        {"proof", clean, "--no-duplicates"}})
    EXPECT_EQ(Cli(usage).status, 2) << ::testing::PrintToString(usage);
}

TEST_F(ProofreadingCliTest, ProofWritesTheCoresPageForToday) {
  const std::string source =
      Put("spring.KZX", {{"1 < 2 & 3?\nはい\nb\nc\nd\ne"}});
  Document document;
  ScriptedHost host;
  ASSERT_EQ(LoadSource(document, host, source), SourceLoadResult::kLoaded);
  // The date is taken on both sides of the two runs, because midnight may pass in between; the
  // page may then carry either day.
  const std::string before = LocalDateText(std::time(nullptr));
  const CliRun to_stdout = Cli({"proof", source});
  const std::string out = dir_.File("sheet.html");
  const CliRun to_file = Cli({"proof", source, "-o", out});
  const std::string after = LocalDateText(std::time(nullptr));
  EXPECT_EQ(to_stdout.status, 0) << to_stdout.err;
  EXPECT_EQ(to_file.status, 0) << to_file.err;
  EXPECT_EQ(to_file.out, "");
  const std::string page = GetFile(out);
  // This also needs both runs to fall on the same day, since each one dates its page itself.
  EXPECT_EQ(page, to_stdout.out);
  EXPECT_TRUE(page == ProofSheetHtml(document, "spring.KZX", before) ||
              page == ProofSheetHtml(document, "spring.KZX", after));
  EXPECT_NE(page.find("1 &lt; 2 &amp; 3?"), std::string::npos);
}

TEST_F(ProofreadingCliTest, ProofRefusesAndKeepsWhatItCannotWrite) {
  const std::string source = Put("spring.KZX", {});
  const std::string original = GetFile(source);
  const CliRun own = Cli({"proof", source, "-o", source});
  EXPECT_EQ(own.status, 1);
  EXPECT_NE(own.err.find("ファイル名:" + source), std::string::npos);
  EXPECT_EQ(GetFile(source), original);

  // A directory stands where the sheet should go, so opening or replacing the output has to fail,
  // and the directory must survive that.
  const std::string folder = dir_.File("sheet.html");
  std::filesystem::create_directory(folder);
  const CliRun directory = Cli({"proof", source, "-o", folder});
  EXPECT_EQ(directory.status, 1);
  EXPECT_NE(directory.err.find("ファイル名:" + folder), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  const CliRun missing = Cli({"proof", dir_.File("none.KZX")});
  EXPECT_EQ(missing.status, 1);
  // An unreadable source leaves standard output empty, so a redirected page is not half written.
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err,
            "ファイルが開けません\nファイル名:" + dir_.File("none.KZX") + "\n");
}

// The PDF: every one of the most questions a set holds, on as many A4
// pages as they take, with no display. pdfinfo and pdftotext (Debian
// poppler-utils) read it back.
TEST_F(ProofreadingCliTest, ProofAsPdfHoldsEveryQuestion) {
  if (!std::filesystem::exists("/usr/bin/pdfinfo"))
    GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  std::vector<std::vector<std::string>> genres(kGenreCount);
  for (int g = 0; g < kGenreCount; ++g) {
    for (int i = 1; i <= 4095; ++i) {
      // Named by letters: Qt's PDF writer leaves out of the text it embeds
      // the digits the font draws with substituted glyphs (they print).
      genres[g].push_back("Genre" + std::string(1, char('A' + g)) +
                          " 日本で一番長い川はどれでしょう？\n信濃川\n利根川"
                          "\n石狩川\n北上川\n天塩川");
    }
  }
  const std::string source = Put("big.KZX", genres);
  const std::string pdf = dir_.File("big.pdf");
  ::unsetenv("DISPLAY");
  const CliRun made = Cli({"proof", source, "--format", "pdf", "-o", pdf});
#ifndef VEXLORM_CLI_PDF
  // A tool built without Qt says so and writes nothing.
  EXPECT_EQ(made.status, 1);
  EXPECT_NE(made.err.find("PDFを作れません"), std::string::npos) << made.err;
  EXPECT_FALSE(std::filesystem::exists(pdf));
  return;
#endif
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "");
  ASSERT_EQ(GetFile(pdf).rfind("%PDF-", 0), 0u);

  const CliRun info =
      RunProgram("/usr/bin/pdfinfo", {pdf}, dir_.File(".i"), dir_.File(".ie"));
  ASSERT_EQ(info.status, 0) << info.err;
  const std::size_t at = info.out.find("Pages:");
  ASSERT_NE(at, std::string::npos);
  const int pages = std::stoi(info.out.substr(at + 6));
  EXPECT_GT(pages, 1000);
  // The last page is numbered as the last, and ends with the last question.
  const std::string last = std::to_string(pages);
  const CliRun text = RunProgram("/usr/bin/pdftotext",
                                 {"-f", last, "-l", last, "-layout", pdf, "-"},
                                 dir_.File(".t"), dir_.File(".te"));
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find(last + " / " + last), std::string::npos);
  const std::size_t last_question = text.out.rfind("問4095");
  ASSERT_NE(last_question, std::string::npos) << text.out;
  EXPECT_NE(text.out.find("GenreH", last_question), std::string::npos);
  EXPECT_EQ(text.out.find("問4094", last_question), std::string::npos);

  // No question to print: told, nothing written; a wrong format is usage.
  const std::string empty = Put(
      "empty.KZX", std::vector<std::vector<std::string>>(kGenreCount, {"-"}));
  const CliRun nothing =
      Cli({"proof", empty, "--format", "pdf", "-o", dir_.File("e.pdf")});
  EXPECT_EQ(nothing.status, 1);
  EXPECT_NE(nothing.err.find("印刷する問題がありません"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("e.pdf")));
  EXPECT_EQ(Cli({"proof", source, "--format", "odt"}).status, 2);
  EXPECT_EQ(Cli({"proof", source, "--format", "pdf"}).status, 2);  // no -o
}

}  // namespace
}  // namespace vexlorm

#endif  // VEXLORM_CLI_PATH
