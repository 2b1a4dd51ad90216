// vexlorm-cli with targets and inputs that are not regular files: it writes
// straight into devices, FIFOs and a piped standard output, reads FIFOs and
// pipes, refuses everything else and write-protected files untouched, and
// never writes over the file it reads.
#ifdef VEXLORM_CLI_PATH

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/question_item.h"
#include "quiz_data/data_file_names.h"
#include "support/cli_run.h"
#include "support/file_kind_fixtures.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

namespace fs = std::filesystem;

// Runs the tool with its standard output on a pipe (read here to its end)
// and its standard error in `err_file`. A run that takes longer than 30
// seconds is killed and gives status -1.
CliRun RunCli(std::vector<std::string> args, const std::string& err_file,
              const std::string& program = VEXLORM_CLI_PATH) {
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  CliRun run;
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0666);
  pid_t pid;
  const bool started =
      posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (started) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool killed = false;
    for (;;) {
      pollfd ready{out[0], POLLIN, 0};
      if (::poll(&ready, 1, 200) > 0) {
        char block[4096];
        const ssize_t n = ::read(out[0], block, sizeof block);
        if (n <= 0) break;
        run.out.append(block, static_cast<std::size_t>(n));
      } else if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        killed = true;
        break;
      }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!killed && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  ::close(out[0]);
  run.err = GetFile(err_file);
  return run;
}

std::future<std::string> ReadFifoLater(const std::string& path) {
  return std::async(std::launch::async, [path] {
    return GetFile(path);  // opening waits for the writer
  });
}

std::future<void> WriteFifoLater(const std::string& path,
                                 const std::string& bytes) {
  return std::async(std::launch::async, [path, bytes] {
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
    PutFile(path, bytes);
  });
}

std::string FileError(const std::string& message, const std::string& path) {
  return message + "\nファイル名:" + path + "\n";
}

class CliFileKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Files here are reached by the runs as an ordinary user too.
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(scratch_.path().c_str(), 0777), 0);
    source_ = dir_.File("spring.KZX");
    PutFile(source_, Source(1));
    quiz_ = dir_.File("spring.KZQ");
    ASSERT_EQ(Cli({"make", source_}).status, 0);
    text_ = dir_.File("new.QT1");
    PutFile(text_, "leading line\nNew?\nyes\nno\nmaybe\nnever\nlater\n");
  }

  CliRun Cli(std::vector<std::string> args) {
    return RunCli(std::move(args), scratch_.File("err"));
  }

  // A source file with `per_genre` questions in every genre.
  static std::string Source(int per_genre) {
    std::string text = "KZX - Source file for 'KEZAMO' - 1.00\n\n\n";
    for (int g = 0; g < kGenreCount; ++g) {
      text += DefaultGenreName(g) + "\n" + std::to_string(per_genre) + "\n";
      for (int i = 0; i < per_genre; ++i)
        text += "G" + std::to_string(g + 1) + " question " + std::to_string(i) +
                "\nright\nb\nc\nd\ne\n";
    }
    return text;
  }

  // What `dump` writes to `target`: the reference dump with the names that
  // Save As derives from `target` on lines 2 and 3.
  std::string DumpAs(const std::string& target) {
    const std::string reference = scratch_.File("reference.KZX");
    EXPECT_EQ(Cli({"dump", quiz_, "-o", reference}).status, 0);
    std::string bytes = GetFile(reference);
    // Line 2 is derived from the target; line 3 is the header's player data
    // file name, whatever the target.
    std::size_t line3 = bytes.find('\n', bytes.find('\n') + 1) + 1;
    return "KZX - Source file for 'KEZAMO' - 1.00\n" +
           DerivedQuizDataPath(target) + "\n" + bytes.substr(line3);
  }

  TempDirectory dir_;
  TempDirectory scratch_;  // standard error and reference files
  std::string source_, quiz_, text_;
};

TEST_F(CliFileKindsTest, WritesStraightIntoDevicesFifosAndAPipe) {
  const struct {
    const char* name;
    std::string target;
    mode_t stays;
    bool fifo_reader;
  } cases[] = {
      {"character device", NullDevice(dir_.path()), S_IFCHR, false},
      {"standard output on a pipe", "/dev/stdout", 0, false},
      {"FIFO", MakeFifo(dir_.File("fifo")), S_IFIFO, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expected = DumpAs(c.target);
    std::future<std::string> reader;
    if (c.fifo_reader) reader = ReadFifoLater(c.target);
    const CliRun run = Cli({"dump", quiz_, "-o", c.target});
    EXPECT_EQ(run.status, 0) << run.err;
    if (c.stays != 0) EXPECT_TRUE(IsOfType(c.target, c.stays));
    if (c.fifo_reader) {
      EXPECT_TRUE(FinishedOrReleased(reader, c.target));
      EXPECT_EQ(reader.get(), expected);
    }
    if (c.target == "/dev/stdout") EXPECT_EQ(run.out, expected);
  }

  // import, too, saves its source into the pipe.
  const CliRun run =
      Cli({"import", text_, source_, "--genre", "1", "-o", "/dev/stdout"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("G1 question 0\nright\nb\nc\nd\ne\n"
                         "New?\nyes\nno\nmaybe\nnever\nlater\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(GetFile(source_), Source(1));
}

TEST_F(CliFileKindsTest, DanglingLinkGetsItsFileAndStays) {
  const std::string link = dir_.File("link.KZX");
  fs::create_symlink("made.KZX", link);
  const CliRun run = Cli({"dump", quiz_, "-o", link});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(GetFile(dir_.File("made.KZX")), DumpAs(link));
}

TEST_F(CliFileKindsTest, RefusesWhatCannotBeWrittenAndKeepsIt) {
  const std::string directory = dir_.File("dir.KZX");
  fs::create_directory(directory);
  const std::string socket = MakeSocket(dir_.File("sock.KZX"));
  for (const std::string& target : {directory, socket}) {
    const CliRun run = Cli({"dump", quiz_, "-o", target});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              FileError("通常のファイルではないため保存できません", target));
  }
  EXPECT_TRUE(fs::is_empty(directory));

  // A write-protected file, as a user who may not write it. That user may
  // not reach the build (a checkout in root's own folder): the program runs
  // from a copy beside the files.
  const std::string locked = dir_.File("locked.KZX");
  PutFile(locked, "old bytes");
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  const std::string program = CopyForOrdinaryUser(VEXLORM_CLI_PATH, scratch_);
  ASSERT_FALSE(program.empty());
  const std::string err = scratch_.File("err-as-user");
  const std::optional<int> status = RunAsOrdinaryUser([&] {
    if (!CanReach(program, X_OK) || !CanReach(quiz_, R_OK) ||
        !CanReach(scratch_.path(), W_OK))
      return kCannotReach;
    return RunCli({"dump", quiz_, "-o", locked}, err, program).status;
  });
  if (!status) GTEST_SKIP() << "cannot run as a user without root's rights";
  if (*status == kCannotReach)
    GTEST_SKIP() << "the user without root's rights cannot reach the "
                 << "temporary folder " << dir_.path();
  EXPECT_EQ(*status, 1);
  EXPECT_EQ(GetFile(err), FileError("ファイルが書き込み禁止です", locked));
  EXPECT_EQ(GetFile(locked), "old bytes");
}

// Process substitution and FIFOs: the input arrives through a pipe. A
// source file larger than the reader's block checks the same as on disk.
TEST_F(CliFileKindsTest, ReadsFifosAndRefusesOtherKinds) {
  const std::string big = Source(1000);
  ASSERT_GT(big.size(), 3u * 65536);
  PutFile(source_, big);
  const struct {
    const char* name;
    std::vector<std::string> args;  // FIFO stands for the input
    std::string input;
    std::string out;  // the regular file written, or ""
  } cases[] = {
      {"check", {"check", "FIFO"}, big, ""},
      {"make",
       {"make", "FIFO", "-o", dir_.File("piped.KZQ")},
       big,
       dir_.File("piped.KZQ")},
      {"dump",
       {"dump", "FIFO", "-o", dir_.File("piped.KZX")},
       GetFile(quiz_),
       dir_.File("piped.KZX")},
      {"import",
       {"import", "FIFO", source_, "--genre", "1", "-o", dir_.File("i.KZX")},
       GetFile(text_),
       dir_.File("i.KZX")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fifo = MakeFifo(scratch_.File(std::string(c.name)));
    std::vector<std::string> args = c.args, on_disk = c.args;
    const std::string disk_input = scratch_.File(std::string(c.name) + ".in");
    PutFile(disk_input, c.input);
    for (std::string& a : args)
      if (a == "FIFO") a = fifo;
    for (std::string& a : on_disk)
      if (a == "FIFO") a = disk_input;
    // The same run with the input as a regular file, for comparison.
    const CliRun disk = Cli(on_disk);
    ASSERT_EQ(disk.status, 0) << disk.err;
    const std::string disk_out = c.out.empty() ? "" : GetFile(c.out);
    if (!c.out.empty()) fs::remove(c.out);

    std::future<void> writer = WriteFifoLater(fifo, c.input);
    const CliRun run = Cli(args);
    EXPECT_TRUE(FinishedOrReleased(writer, fifo));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, disk.err);
    EXPECT_EQ(run.out, disk.out);
    if (!c.out.empty()) EXPECT_EQ(GetFile(c.out), disk_out);
  }

  // Neither a directory nor an endless device is read.
  const std::string zero =
      MakeDevice(dir_.File("zero"), S_IFCHR, 1, 5).value_or("/dev/zero");
  const std::string directory = dir_.File("dir.QT1");
  fs::create_directory(directory);
  for (const std::string& input : {zero, directory}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"check", input},
          {"dump", input, "-o", dir_.File("x.KZX")},
          {"import", input, source_, "--genre", "1"}}) {
      SCOPED_TRACE(args[0] + " " + input);
      const CliRun run = Cli(args);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, FileError("ファイルが開けません", input));
    }
  }
  EXPECT_FALSE(fs::exists(dir_.File("x.KZX")));
  EXPECT_EQ(GetFile(source_), big);
}

TEST_F(CliFileKindsTest, NeverWritesOverItsOwnInput) {
  fs::create_hard_link(quiz_, dir_.File("hard.KZX"));
  fs::create_symlink("spring.KZQ", dir_.File("soft.KZX"));
  fs::create_hard_link(text_, dir_.File("text-hard.KZX"));
  fs::create_symlink("spring.KZX", dir_.File("source-link.KZQ"));
  const std::string quiz_bytes = GetFile(quiz_), text_bytes = GetFile(text_);
  const struct {
    std::vector<std::string> args;
    std::string output;
  } cases[] = {
      {{"dump", quiz_, "-o", dir_.File("hard.KZX")}, dir_.File("hard.KZX")},
      {{"dump", quiz_, "-o", dir_.File("soft.KZX")}, dir_.File("soft.KZX")},
      {{"import", text_, source_, "--genre", "1", "-o",
        dir_.File("text-hard.KZX")},
       dir_.File("text-hard.KZX")},
      {{"import", dir_.path() + "/./new.QT1", source_, "--genre", "1", "-o",
        text_},
       text_},
      {{"make", source_, "-o", dir_.File("source-link.KZQ")},
       dir_.File("source-link.KZQ")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " -o " + c.output);
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, FileError("入力ファイルと同じファイルには書き込めません",
                                 c.output));
    EXPECT_EQ(GetFile(quiz_), quiz_bytes);
    EXPECT_EQ(GetFile(text_), text_bytes);
    EXPECT_EQ(GetFile(source_), Source(1));
  }
  // Writing the source in place stays what import is for.
  EXPECT_EQ(Cli({"import", text_, source_, "--genre", "1"}).status, 0);
}

}  // namespace
}  // namespace vexlorm

#endif  // VEXLORM_CLI_PATH
