/*
 * Checks the splitter against a table of commands, then StartQuizDriver in two ways. ScriptedHost
 * keeps the program and arguments it was asked to start, for comparison in memory. SpawningHost
 * runs a real helper process, and the file that process leaves behind is compared byte for byte
 * with the path.
 */
#include "quiz_data/quiz_driver_start.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "support/scripted_host.h"
#include "support/temp_directory.h"

extern char** environ;

namespace vexlorm {
namespace {

using Words = std::vector<std::string>;

struct SplitCase {
  const char* command;
  // std::nullopt expects a refusal, while an empty list expects a command that splits well but
  // holds no words.
  std::optional<Words> words;
};

TEST(SplitCommandWordsTest, SplitsLikeAShellWithoutExpanding) {
  const SplitCase cases[] = {
      {"VIRQ.EXE", Words{"VIRQ.EXE"}},
      {"  /opt/virq/virq   --full\tscreen ",
       Words{"/opt/virq/virq", "--full", "screen"}},
      {"'/opt/my driver/virq' -x", Words{"/opt/my driver/virq", "-x"}},
      {"\"/opt/my driver/virq\" \"a\\\"b\" \"\\x\"",
       Words{"/opt/my driver/virq", "a\"b", "\\x"}},
      {"/opt/my\\ driver/virq", Words{"/opt/my driver/virq"}},
      {"a'b'\"c\"d", Words{"abcd"}},
      {"'' x", Words{"", "x"}},
      {"v $HOME `id` *.KZQ ~", Words{"v", "$HOME", "`id`", "*.KZQ", "~"}},
      {"", Words{}},
      {"'open", std::nullopt},
      {"\"open", std::nullopt},
      {"trailing\\", std::nullopt},
  };
  for (const SplitCase& c : cases)
    EXPECT_EQ(SplitCommandWords(c.command), c.words) << c.command;
}

TEST(StartQuizDriverTest, DriverWordsThenThePathAsOneArgument) {
  ScriptedHost host;
  EXPECT_TRUE(StartQuizDriver(host, "'/opt/v q/virq' -f", "/q/my quiz.KZQ"));
  ASSERT_EQ(host.started_programs.size(), 1u);
  EXPECT_EQ(host.started_programs[0].program, "/opt/v q/virq");
  EXPECT_EQ(host.started_programs[0].arguments,
            (Words{"-f", "/q/my quiz.KZQ"}));

  // Nothing to start: no program, an open quote.
  EXPECT_FALSE(StartQuizDriver(host, "   ", "/q/a.KZQ"));
  EXPECT_FALSE(StartQuizDriver(host, "'virq", "/q/a.KZQ"));
  // Still the one start from above: neither refused command reached the host.
  EXPECT_EQ(host.started_programs.size(), 1u);
  EXPECT_TRUE(host.messages.empty());
}

// Starts the program for real, as the Qt host does: an argument vector,
// no shell.
class SpawningHost : public ScriptedHost {
 public:
  bool StartProgram(const std::string& program,
                    const std::vector<std::string>& arguments) override {
    std::vector<std::string> all = {program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers refer to the strings in `all`, which must not change or go away before
    // posix_spawn returns.
    for (std::string& a : all) argv.push_back(a.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(),
                    environ) != 0)
      return false;
    int status = 0;
    // Waits for the driver to end, so its record file is complete when the test reads it; a signal
    // or a nonzero exit code counts as failure.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
  }
};

TEST(StartQuizDriverTest, ShellCharactersInThePathReachTheDriverUnchanged) {
  TempDirectory dir;
  const std::string record = dir.File("args");
  // Both words are in single quotes, so blanks in either directory would not split them.
  const std::string driver =
      "'" VEXLORM_TEST_BINARY_DIR "/tests/record_args' '" + record + "'";
  const char* paths[] = {
      "/q/my quiz.KZQ",
      "/q/it's \"quoted\".KZQ",
      "/q/a;rm -rf x.KZQ",
      "/q/a|cat.KZQ",
      "/q/$(touch pwned).KZQ",
      "/q/`touch pwned`.KZQ",
      "/q/back\\slash $HOME *.KZQ",
      "-starts-with-dash.KZQ",
  };
  for (const char* path : paths) {
    // A record left by the previous path is deleted first, so what is read below comes from this
    // run.
    SpawningHost host;
    ::unlink(record.c_str());
    ASSERT_TRUE(StartQuizDriver(host, driver, path)) << path;
    // One path and one NUL: a path split in two, expanded or altered on the way would not match.
    EXPECT_EQ(GetFile(record), std::string(path) + '\0') << path;
  }
}

}  // namespace
}  // namespace vexlorm
