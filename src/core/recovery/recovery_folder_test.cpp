// The recovery folder as someone else would aim it: a link planted where the
// copy goes, the folder swapped for another after it was opened, a folder
// that is a link or another user's. The copy must land in the folder that
// was opened, or nowhere, and never in the file a link names.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "document/document.h"
#include "recovery/recovery_store.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

constexpr uid_t kNobody = 65534;

std::string Item(const std::string& question) {
  return question + "\nA\nB\nC\nD\nE";
}

Document ModifiedDocument() {
  Document doc;
  doc.List(0).InsertStrings(0, {Item("mine")});
  doc.SetModified(true);
  return doc;
}

bool IsLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Runs `body` in a child process as a user without root's rights (nobody,
// when the tests run as root), in `dir`, which is made that user's. The
// body returns what went wrong, empty when nothing did; the child's answer
// comes back through a pipe. Empty `skip` unless the child could not become
// that user.
struct ChildResult {
  std::string failures;
  std::string skip;
};
ChildResult RunAsOrdinaryUser(const TempDirectory& dir,
                              const std::function<std::string()>& body) {
  ChildResult result;
  const bool root = ::geteuid() == 0;
  if (root && ::chown(dir.path().c_str(), kNobody, kNobody) != 0) {
    result.skip = "the test folder cannot be given to nobody";
    return result;
  }
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) {
    result.failures = "no pipe";
    return result;
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    std::string answer;
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 ||
                 ::setuid(kNobody) != 0)) {
      answer = "SKIP";
    } else {
      answer = body();
    }
    [[maybe_unused]] ssize_t written =
        ::write(pipe_fds[1], answer.data(), answer.size());
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string answer;
  char buffer[512];
  ssize_t n;
  while ((n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0)
    answer.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    result.failures = "the child did not end cleanly";
  } else if (answer == "SKIP") {
    result.skip = "cannot drop root's rights here";
  } else {
    result.failures = answer;
  }
  return result;
}

#define EXPECT_IN_CHILD(condition) \
  if (!(condition)) failures += std::string(#condition) + "\n"

TEST(RecoveryFolderTest, APlantedLinkIsReplacedNotFollowed) {
  TempDirectory dir;
  const ChildResult result = RunAsOrdinaryUser(dir, [&] {
    std::string failures;
    const std::string folder = dir.File("state/Vexlorm/recovery");
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0700);
    const std::string victim = dir.File("notes");
    PutFile(victim, "my notes");
    ::chmod(victim.c_str(), 0600);
    std::filesystem::create_symlink(victim, folder + "/Vexlorm.recovery");
    const mode_t old_mask = ::umask(0);
    {
      RecoveryStore store;
      EXPECT_IN_CHILD(store.Open(folder, 30) ==
                      RecoveryStore::OpenResult::kWriter);
      // The link itself was set aside as left over, and it is not read
      // through.
      EXPECT_IN_CHILD(store.has_left_over());
      EXPECT_IN_CHILD(IsLink(store.left_over_path()));
      const RecoveryReadResult read = store.ReadLeftOver();
      EXPECT_IN_CHILD(!read.copy);
      EXPECT_IN_CHILD(read.damage.reason == "ファイルが開けません");
      // A link planted again after the start is replaced too.
      std::filesystem::create_symlink(victim, folder + "/Vexlorm.recovery");
      EXPECT_IN_CHILD(store.Write(ModifiedDocument(), 100) == FileStatus::kOk);
      EXPECT_IN_CHILD(!IsLink(store.copy_path()));
      EXPECT_IN_CHILD(GetFile(store.copy_path()).find("mine") !=
                      std::string::npos);
      struct stat st;
      EXPECT_IN_CHILD(::stat(store.copy_path().c_str(), &st) == 0 &&
                      (st.st_mode & 0777) == 0600);
    }
    ::umask(old_mask);
    EXPECT_IN_CHILD(GetFile(victim) == "my notes");
    return failures;
  });
  if (!result.skip.empty()) GTEST_SKIP() << result.skip;
  EXPECT_EQ(result.failures, "");
}

TEST(RecoveryFolderTest, AFolderSwappedAfterTheStartIsNotWrittenInto) {
  TempDirectory dir;
  const ChildResult result = RunAsOrdinaryUser(dir, [&] {
    std::string failures;
    const std::string folder = dir.File("state/Vexlorm/recovery");
    const std::string victim = dir.File("notes");
    PutFile(victim, "my notes");
    RecoveryStore store;
    EXPECT_IN_CHILD(store.Open(folder, 30) ==
                    RecoveryStore::OpenResult::kWriter);
    // Someone who can write to state/ moves Vexlorm/ away and puts a folder
    // of the same name there, with the copy's name aimed at the victim.
    std::filesystem::rename(dir.File("state/Vexlorm"), dir.File("state/old"));
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(victim, folder + "/Vexlorm.recovery");
    EXPECT_IN_CHILD(store.Write(ModifiedDocument(), 100) == FileStatus::kOk);
    EXPECT_IN_CHILD(GetFile(victim) == "my notes");
    EXPECT_IN_CHILD(IsLink(folder + "/Vexlorm.recovery"));
    const std::string moved = dir.File("state/old/recovery/Vexlorm.recovery");
    EXPECT_IN_CHILD(GetFile(moved).find("mine") != std::string::npos);
    // The removal after a save goes to the folder opened too.
    store.Remove();
    EXPECT_IN_CHILD(!std::filesystem::exists(moved));
    EXPECT_IN_CHILD(IsLink(folder + "/Vexlorm.recovery"));
    return failures;
  });
  if (!result.skip.empty()) GTEST_SKIP() << result.skip;
  EXPECT_EQ(result.failures, "");
}

TEST(RecoveryFolderTest, AFolderThatIsALinkOrNotTheUsersIsRefused) {
  TempDirectory dir;
  std::filesystem::create_directories(dir.File("elsewhere"));
  std::filesystem::create_directories(dir.File("state/Vexlorm"));
  std::filesystem::create_directory_symlink(dir.File("elsewhere"),
                                            dir.File("state/Vexlorm/recovery"));
  RecoveryStore linked;
  EXPECT_EQ(linked.Open(dir.File("state/Vexlorm/recovery"), 30),
            RecoveryStore::OpenResult::kNoDirectory);
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("elsewhere")));

  // Only root can give a folder away; the refusal is the same check for
  // every user.
  if (::geteuid() != 0)
    GTEST_SKIP() << "making a folder another user owns needs root";
  const std::string foreign = dir.File("foreign");
  std::filesystem::create_directories(foreign);
  ASSERT_EQ(::chown(foreign.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(foreign.c_str(), 0777), 0);
  RecoveryStore store;
  EXPECT_EQ(store.Open(foreign, 30), RecoveryStore::OpenResult::kNoDirectory);
  EXPECT_TRUE(std::filesystem::is_empty(foreign));
  struct stat st;
  ASSERT_EQ(::stat(foreign.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0777u);
}

}  // namespace
}  // namespace vexlorm
