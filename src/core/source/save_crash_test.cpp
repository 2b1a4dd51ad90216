// A save killed with SIGKILL at a random moment leaves the source file
// either exactly as it was or exactly as the new content: never a part of
// either. The child process (tests/helpers/save_large_set) saves 100,000
// questions; the kills fall anywhere in its save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/byte_file.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

constexpr char kHelper[] = VEXLORM_TEST_BINARY_DIR "/tests/save_large_set";

// The helper saving `variant` to `path`, once it has said "saving".
class SavingChild {
 public:
  SavingChild(const std::string& path, int variant) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::close(fds[0]);
      ::close(fds[1]);
      const std::string v = std::to_string(variant);
      ::execl(kHelper, kHelper, path.c_str(), v.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    char line[8] = {};
    std::size_t got = 0;
    while (got < 7) {
      ssize_t n = ::read(fds[0], line + got, 7 - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(fds[0]);
    saving_ = got == 7 && std::string(line, 7) == "saving\n";
  }

  bool saving() const { return saving_; }

  // True when SIGKILL ended it; false when it had already finished.
  bool KillAndWait(bool* finished_ok) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    *finished_ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  bool saving_ = false;
};

std::string Content(const std::string& path) {
  std::string bytes;
  return ReadWholeFile(path, &bytes) == FileStatus::kOk ? bytes : "<missing>";
}

// Removes what killed saves left behind: their hidden temporary files.
int RemoveLeftovers(const TempDirectory& dir, const std::string& keep) {
  int removed = 0;
  for (const std::string& name : dir.Names()) {
    if (name == keep) continue;
    EXPECT_EQ(name.front(), '.') << name << " would pass for a document";
    std::filesystem::remove(dir.File(name));
    ++removed;
  }
  return removed;
}

TEST(SaveCrashTest, KilledSaveLeavesTheOldOrTheNewFileWhole) {
  ASSERT_TRUE(std::filesystem::exists(kHelper)) << kHelper;
  TempDirectory dir;
  const std::string target = dir.File("SET.KZX");

  // The two contents, and how long one save takes.
  std::string content[2];
  std::chrono::duration<double> save_time{0};
  for (int v = 0; v < 2; ++v) {
    SavingChild child(target, v);
    ASSERT_TRUE(child.saving());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(child.Wait(), 0);
    save_time =
        std::max(save_time, std::chrono::duration<double>(
                                std::chrono::steady_clock::now() - start));
    content[v] = Content(target);
  }
  ASSERT_NE(content[0], content[1]);
  ASSERT_GT(content[0].size(), 4u << 20);

  std::mt19937 rng(20261220);
  // The kills fall within the time one save took; when a save finishes
  // before its kill (the machine got faster since that was measured), the
  // kills come sooner.
  double latest = save_time.count();
  int current = 1;  // the file holds variant 1 now
  int kills = 0, kept_old = 0, got_new = 0, finished = 0, leftovers = 0;
  for (int round = 0; kills < 60 && round < 300; ++round) {
    const int next = 1 - current;
    SavingChild child(target, next);
    ASSERT_TRUE(child.saving());
    std::this_thread::sleep_for(std::chrono::duration<double>(
        std::uniform_real_distribution<double>(0.0, latest)(rng)));
    bool finished_ok = false;
    const bool killed = child.KillAndWait(&finished_ok);
    const std::string now = Content(target);
    if (killed) {
      ++kills;
      ASSERT_TRUE(now == content[current] || now == content[next])
          << "round " << round << ": " << now.size()
          << " bytes, neither the old nor the new file";
      if (now == content[next]) {
        ++got_new;
        current = next;
      } else {
        ++kept_old;
      }
    } else {
      ASSERT_TRUE(finished_ok);
      ASSERT_TRUE(now == content[next]);
      ++finished;
      current = next;
      latest *= 0.8;
    }
    leftovers += RemoveLeftovers(dir, "SET.KZX");
  }
  EXPECT_GE(kills, 60);
  std::printf(
      "crash test: %d kills (old file kept %d, new file complete %d), %d saves "
      "finished "
      "before the kill, %d temporary files left by kills; one save %.0f ms\n",
      kills, kept_old, got_new, finished, leftovers, save_time.count() * 1000);
}

}  // namespace
}  // namespace vexlorm
