#include "platform/file_stamp.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// Moves the file's modification time by `seconds`, as a program that
// writes and then sets the time would leave it.
void ShiftModifiedTime(const std::string& path, int seconds) {
  struct stat info;
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  struct timespec times[2] = {info.st_atim, info.st_mtim};
  times[1].tv_sec += seconds;
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FileStampTest, ChangedSinceTellsAnotherProgramsWrite) {
  struct Case {
    const char* what;
    // What happens to "Q.KZX" (holding "old") after its stamp was taken.
    std::function<void(const TempDirectory&)> then;
    bool changed;
  };
  const Case cases[] = {
      {"untouched", [](const TempDirectory&) {}, false},
      {"rewritten in place, another size",
       [](const TempDirectory& d) { PutFile(d.File("Q.KZX"), "longer"); },
       true},
      {"same size, another modification time",
       [](const TempDirectory& d) {
         PutFile(d.File("Q.KZX"), "new");
         ShiftModifiedTime(d.File("Q.KZX"), 10);
       },
       true},
      // A copy that keeps size and time, renamed over the file: only the
      // inode tells.
      {"replaced by a rename, same size and time",
       [](const TempDirectory& d) {
         PutFile(d.File("other"), "new");
         struct stat info;
         ASSERT_EQ(::stat(d.File("Q.KZX").c_str(), &info), 0);
         struct timespec times[2] = {info.st_atim, info.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, d.File("other").c_str(), times, 0), 0);
         ASSERT_EQ(
             std::rename(d.File("other").c_str(), d.File("Q.KZX").c_str()), 0);
       },
       true},
      {"removed: nothing left to overwrite",
       [](const TempDirectory& d) { std::remove(d.File("Q.KZX").c_str()); },
       false},
  };
  for (const Case& c : cases) {
    TempDirectory dir;
    PutFile(dir.File("Q.KZX"), "old");
    const FileStamp stamp = StampFile(dir.File("Q.KZX"));
    ASSERT_TRUE(stamp.exists);
    c.then(dir);
    EXPECT_EQ(ChangedSince(stamp, dir.File("Q.KZX")), c.changed) << c.what;
  }
}

TEST(FileStampTest, AFileWhereNoneWasSeenIsAChange) {
  TempDirectory dir;
  const std::string path = dir.File("NEW.KZX");
  const FileStamp none = StampFile(path);
  EXPECT_FALSE(none.exists);
  EXPECT_FALSE(ChangedSince(none, path));
  PutFile(path, "made by someone else");
  EXPECT_TRUE(ChangedSince(none, path));
  // A stamp of another file says nothing about this one.
  PutFile(dir.File("OTHER.KZX"), "x");
  EXPECT_TRUE(ChangedSince(StampFile(dir.File("OTHER.KZX")), path));
  EXPECT_FALSE(ChangedSince(StampFile(path), path));
}

TEST(FileStampTest, NamesNoFileYetOnlyWhenNothingIsThere) {
  TempDirectory dir;
  PutFile(dir.File("file"), "x");
  ASSERT_EQ(::symlink("loop", dir.File("loop").c_str()), 0);
  ASSERT_EQ(::symlink("missing", dir.File("dangling").c_str()), 0);
  struct Case {
    const char* name;
    bool no_file_yet;
  };
  const Case cases[] = {
      {"missing", true},
      // The link names a file that a save may still make.
      {"dangling", true},
      {"file", false},
      {".", false},
      {"loop", false},
      {"file/under", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NamesNoFileYet(dir.File(c.name)), c.no_file_yet) << c.name;
}

}  // namespace
}  // namespace vexlorm
