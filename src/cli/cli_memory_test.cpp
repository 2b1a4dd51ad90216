// vexlorm-cli when memory runs out: every verb, run with its address space
// held just above what the program needs to start ("ulimit -v"), says
// "メモリが足りません", exits 1, and writes nothing: no output file, no
// temporary beside it, no source changed, nothing on standard output.
#ifdef VEXLORM_CLI_PATH

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "support/cli_run.h"
#include "support/temp_directory.h"

#if defined(__SANITIZE_ADDRESS__)
#define VEXLORM_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXLORM_UNDER_ASAN 1
#endif
#endif

namespace vexlorm {
namespace {

// The program under `ulimit -v kib` (the shell's own limit, in KiB).
CliRun LimitedCli(long kib, const std::vector<std::string>& args,
                  const TempDirectory& scratch) {
  std::vector<std::string> words = {
      "-c", "ulimit -v " + std::to_string(kib) + " && exec \"$0\" \"$@\"",
      VEXLORM_CLI_PATH};
  words.insert(words.end(), args.begin(), args.end());
  return RunProgram("/bin/sh", words, scratch.File("out"), scratch.File("err"));
}

// The least limit, to a MiB, under which `--version` runs: what the program
// and its libraries take before a verb does anything.
long StartingKib(const TempDirectory& scratch) {
  long low = 1024, high = 4L * 1024 * 1024;  // 1 MiB .. 4 GiB
  while (high - low > 1024) {
    const long middle = (low + high) / 2;
    (LimitedCli(middle, {"--version"}, scratch).status == 0 ? high : low) =
        middle;
  }
  return high;
}

// Questions enough that every verb needs more than the room left: the
// most a set may hold for `make`, each text at its longest.
std::string BigSource() {
  std::string text = "KZX - Source file for 'KEZAMO' - 1.00\n\n\n";
  const int per_genre = 32760 / kGenreCount;
  for (int g = 0; g < kGenreCount; ++g) {
    text += DefaultGenreName(g) + "\n" + std::to_string(per_genre) + "\n";
    for (int i = 0; i < per_genre; ++i) {
      std::string question = std::to_string(g) + "-" + std::to_string(i);
      question.resize(116, 'q');
      text += question + "\n";
      for (char c = 'a'; c < 'f'; ++c) text += std::string(28, c) + "\n";
    }
  }
  return text;
}

class CliMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef VEXLORM_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any "
                    "limit this test could set";
#endif
  }

  TempDirectory dir_, scratch_;
};

TEST_F(CliMemoryTest, EveryVerbSaysMemoryRanOutAndWritesNothing) {
  const std::string source = dir_.File("big.KZX");
  const std::string source_bytes = BigSource();
  PutFile(source, source_bytes);
  // The quiz data and the import files are made without a limit.
  const std::string quiz = dir_.File("big.KZQ");
  ASSERT_EQ(RunProgram(VEXLORM_CLI_PATH,
                       {"make", source, "-o", quiz, "-p", "BIG.KZD"},
                       scratch_.File("out"), scratch_.File("err"))
                .status,
            0)
      << GetFile(scratch_.File("err"));
  // The same questions as a question text and as a table.
  std::string text = "title\n", table;
  for (int i = 0; i < 32760; ++i) {
    std::string question = std::to_string(i);
    question.resize(116, 'q');
    text += question + "\n";
    table += "1," + question;
    for (char c = 'a'; c < 'f'; ++c) {
      text += std::string(28, c) + "\n";
      table += "," + std::string(28, c);
    }
    table += "\n";
  }
  PutFile(dir_.File("big.QT1"), text);
  PutFile(dir_.File("big.csv"), table);
  const std::vector<std::string> before = dir_.Names();

  const long room = StartingKib(scratch_) + 8 * 1024;
  const struct {
    const char* name;
    std::vector<std::string> args;
  } verbs[] = {
      {"make", {"make", source, "-o", dir_.File("new.KZQ")}},
      {"dump", {"dump", quiz, "-o", dir_.File("new.KZX")}},
      {"import a question text, saving the source",
       {"import", dir_.File("big.QT1"), source, "--genre", "1"}},
      {"import a table, to -o",
       {"import", dir_.File("big.csv"), source, "-o", dir_.File("new.KZX")}},
      {"export to a file",
       {"export", source, "--format", "csv", "-o", dir_.File("new.csv")}},
      {"export to standard output", {"export", source, "--format", "tsv"}},
      {"check", {"check", source}},
      {"proof to a file", {"proof", source, "-o", dir_.File("new.html")}},
      {"proof to standard output", {"proof", source}},
  };
  for (const auto& verb : verbs) {
    SCOPED_TRACE(verb.name);
    const CliRun run = LimitedCli(room, verb.args, scratch_);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "メモリが足りません\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(dir_.Names(), before);
  }
  EXPECT_EQ(GetFile(source), source_bytes);
}

}  // namespace
}  // namespace vexlorm

#endif  // VEXLORM_CLI_PATH
