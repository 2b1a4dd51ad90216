/*
 * Runs the byte file layer against real files in a temporary directory made anew for each test.
 * The save tests put down a known old file, save over it, then compare the target's bytes and
 * often the directory's whole list of names, so a leftover temporary fails a test as surely as
 * wrong content does. Faults are armed through FileFaults, whose state is static and outlives a
 * test, so the fixture resets it before and after, and a loop of saves must reset it between
 * rounds. The reader tests compare what they get with a generated pattern whose bytes depend on
 * their offset.
 */
#include "platform/byte_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace vexlorm {
namespace {

namespace fs = std::filesystem;

class ByteFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the path has to be a writable string of
    // our own; afterwards it holds the real name.
    std::string pattern =
        (fs::temp_directory_path() / "byte_file_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    target_ = dir_ + "/QUIZ.KZX";
    FileFaults::Reset();
  }
  // The directory gets its write permission back before the removal:
  // UnwritableDirectoryCannotCreate sets it to 0555, and an ordinary user cannot delete entries
  // from such a directory, so remove_all would throw. Doing it here also covers tests that return
  // early.
  void TearDown() override {
    FileFaults::Reset();
    ::chmod(dir_.c_str(), 0755);
    fs::remove_all(dir_);
  }

  // Writes with std::ofstream, not the file layer, so it neither adds to the FileFaults counts nor
  // trips an armed fault. The stream is a temporary object, closed by the end of the statement.
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Reading is not among the FileOp kinds, so this works while a fault is still armed.
  static std::string Get(const std::string& path) {
    std::string out;
    EXPECT_EQ(ReadWholeFile(path, &out), FileStatus::kOk) << path;
    return out;
  }
  // directory_iterator leaves out "." and ".." but reports other dot names, so the writer's hidden
  // temporaries show up here.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.insert(entry.path().filename().string());
    return names;
  }
  // The mask drops the file type bits: a regular file with st_mode 0100640 gives 0640.
  static mode_t Mode(const std::string& path) {
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
  }

  std::string dir_;
  // Only a path: nothing exists there until a test creates it.
  std::string target_;
};

// Several blocks' worth of bytes, with every byte value.
std::string Pattern(std::size_t size) {
  std::string s(size, '\0');
  // Because 7 is odd, i * 7 runs through all 256 values before repeating, and i / 251 shifts each
  // later run. Offsets 0 and 65536 give 0 and 5, so a block that is repeated or swapped does not
  // compare equal.
  for (std::size_t i = 0; i < size; ++i)
    s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return s;
}

// A save the way the file writers make one: many small writes and one
// larger than a block.
FileStatus SaveInPieces(const std::string& target, const std::string& content) {
  SafeFileWriter writer;
  FileStatus status = writer.Open(target);
  if (status != FileStatus::kOk) return status;
  std::size_t pos = 0;
  const std::size_t pieces[] = {262, 1, 100000, 4096, 262};
  for (std::size_t i = 0; pos < content.size(); ++i) {
    // The last piece is cut to what remains. One round of pieces is 104621 bytes, so for 300000
    // bytes two full rounds leave 90758, and the third round ends with 90495 in place of 100000.
    std::size_t n =
        std::min(pieces[i % std::size(pieces)], content.size() - pos);
    // The result is ignored on purpose of the test: a failed write has to come out of Commit even
    // when the caller never looks here.
    writer.Write(std::string_view(content).substr(pos, n));
    pos += n;
  }
  return writer.Commit();
}

TEST_F(ByteFileTest, EveryInjectedFaultLeavesTheOldFileAndNoTemporary) {
  const std::string old_content = "old document\r\n";
  const std::string new_content = Pattern(300000);
  Put(target_, old_content);
  // A save without faults comes first, to learn how many operations of each kind there are; the
  // loops below then fail each of them in turn.
  ASSERT_EQ(SaveInPieces(target_, new_content), FileStatus::kOk);
  int counts[static_cast<int>(FileOp::kOpCount)];
  for (int op = 0; op < static_cast<int>(FileOp::kOpCount); ++op)
    counts[op] = FileFaults::Count(static_cast<FileOp>(op));
  // The save really takes more than one write call and syncs file and
  // directory.
  ASSERT_EQ(counts[static_cast<int>(FileOp::kCreate)], 1);
  ASSERT_GT(counts[static_cast<int>(FileOp::kWrite)], 2);
  ASSERT_EQ(counts[static_cast<int>(FileOp::kFlush)], 1);
  // after_rename below relies on the directory's sync being the last one counted: with a total of
  // 2, only nth 2 comes after the rename.
  ASSERT_EQ(counts[static_cast<int>(FileOp::kSync)], 2);
  ASSERT_EQ(counts[static_cast<int>(FileOp::kRename)], 1);

  const struct {
    FileOp op;
    FileStatus status;
  } kinds[] = {{FileOp::kCreate, FileStatus::kCannotCreate},
               {FileOp::kWrite, FileStatus::kWriteFailed},
               {FileOp::kFlush, FileStatus::kWriteFailed},
               {FileOp::kSync, FileStatus::kWriteFailed},
               {FileOp::kRename, FileStatus::kRenameFailed}};
  for (const auto& kind : kinds) {
    int total = counts[static_cast<int>(kind.op)];
    for (int nth = 1; nth <= total; ++nth) {
      for (bool persistent : {false, true}) {
        SCOPED_TRACE(::testing::Message()
                     << "op " << static_cast<int>(kind.op) << " nth " << nth
                     << (persistent ? " persistent" : " once"));
        // The old content is put back every round, since a round that fails the directory sync
        // leaves the new content in place.
        Put(target_, old_content);
        // Without this reset the count would run on from the previous save, and nth would no
        // longer mean the nth operation of this one.
        FileFaults::Reset();
        FileFaults::FailAt(kind.op, nth, persistent);
        EXPECT_EQ(SaveInPieces(target_, new_content), kind.status);
        EXPECT_EQ(Names(), std::set<std::string>{"QUIZ.KZX"});
        // The directory sync comes after the rename: the new file is then
        // in place and the failure only says it may not be durable yet.
        bool after_rename = kind.op == FileOp::kSync && nth == total;
        EXPECT_EQ(Get(target_) == new_content, after_rename);
        if (!after_rename) EXPECT_EQ(Get(target_), old_content);
      }
    }
  }
}

TEST_F(ByteFileTest, SaveReplacesContentAndKeepsPermissions) {
  Put(target_, "old");
  // Under the common umask 022 a new file would get 0644, so finding 0640 afterwards shows that
  // the mode came from the replaced file.
  ASSERT_EQ(::chmod(target_.c_str(), 0640), 0);
  std::string content = Pattern(70000);
  EXPECT_EQ(SafeWriteFile(target_, content), FileStatus::kOk);
  EXPECT_EQ(Get(target_), content);
  EXPECT_EQ(Mode(target_), 0640u);
  EXPECT_EQ(Names(), std::set<std::string>{"QUIZ.KZX"});

  // A new file gets what the umask allows of 0644.
  mode_t old_mask = ::umask(027);
  // 0644 without the bits of 027 is 0640. The umask belongs to the whole process, so it is
  // restored before anything is checked.
  EXPECT_EQ(SafeWriteFile(dir_ + "/NEW.KZQ", ""), FileStatus::kOk);
  ::umask(old_mask);
  EXPECT_EQ(Mode(dir_ + "/NEW.KZQ"), 0640u);
  EXPECT_EQ(Get(dir_ + "/NEW.KZQ"), "");
}

TEST_F(ByteFileTest, SaveThroughSymbolicLinkUpdatesTheLinkedFile) {
  Put(dir_ + "/real.kzx", "old");
  // The link's text is relative, so it must be resolved from the link's directory, not from the
  // working directory.
  fs::create_symlink("real.kzx", target_);
  EXPECT_EQ(SafeWriteFile(target_, "new"), FileStatus::kOk);
  // A rename over the link's own path would have turned it into a regular file.
  EXPECT_TRUE(fs::is_symlink(target_));
  EXPECT_EQ(Get(dir_ + "/real.kzx"), "new");
}

TEST_F(ByteFileTest, UnwritableDirectoryCannotCreate) {
  EXPECT_EQ(SafeWriteFile(dir_ + "/missing/QUIZ.KZX", "x"),
            FileStatus::kCannotCreate);
  Put(dir_ + "/plain", "");
  EXPECT_EQ(SafeWriteFile(dir_ + "/plain/QUIZ.KZX", "x"),
            FileStatus::kCannotCreate);

  Put(target_, "old");
  ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
  if (::access(dir_.c_str(), W_OK) == 0) {
    GTEST_SKIP() << "this user may write into a read-only directory";
  }
  // The target itself is still writable; only the directory stops the temporary. The writer must
  // not fall back to writing the target in place.
  EXPECT_EQ(SafeWriteFile(target_, "new"), FileStatus::kCannotCreate);
  EXPECT_EQ(Get(target_), "old");
}

TEST_F(ByteFileTest, AbandonedWriterRemovesItsTemporary) {
  Put(target_, "old");
  {
    SafeFileWriter writer;
    ASSERT_EQ(writer.Open(target_), FileStatus::kOk);
    EXPECT_TRUE(writer.Write(Pattern(200000)));
    EXPECT_EQ(Names().size(), 2u);  // the temporary is there meanwhile
  }
  EXPECT_EQ(Names(), std::set<std::string>{"QUIZ.KZX"});
  EXPECT_EQ(Get(target_), "old");

  SafeFileWriter writer;
  ASSERT_EQ(writer.Open(target_), FileStatus::kOk);
  writer.Write("new");
  writer.Abort();
  // After Abort there is no temporary left to rename, and Commit must say so instead of reporting
  // success.
  EXPECT_EQ(writer.Commit(), FileStatus::kCannotCreate);
  EXPECT_EQ(Names(), std::set<std::string>{"QUIZ.KZX"});
  EXPECT_EQ(Get(target_), "old");
}

// A save that was killed leaves its temporary behind; the next save of the
// same file clears those older than an hour and nothing else.
TEST_F(ByteFileTest, SaveClearsTemporariesOfKilledSaves) {
  // Each name differs from a clearable one in at most one way: recent is too young, other_file
  // belongs to another target, and look_alike has the right prefix and age but not a six-character
  // ending.
  const std::string stale = dir_ + "/.QUIZ.KZX.vexlorm-a1B2c3";
  const std::string recent = dir_ + "/.QUIZ.KZX.vexlorm-d4E5f6";
  const std::string other_file = dir_ + "/.OTHER.KZX.vexlorm-g7H8i9";
  const std::string look_alike = dir_ + "/.QUIZ.KZX.vexlorm-notes.txt";
  for (const std::string& p : {stale, recent, other_file, look_alike})
    Put(p, "left");
  const fs::file_time_type two_hours_ago =
      fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const std::string& p : {stale, other_file, look_alike})
    fs::last_write_time(p, two_hours_ago);
  ASSERT_EQ(SafeWriteFile(target_, "new"), FileStatus::kOk);
  EXPECT_EQ(Names(),
            (std::set<std::string>{"QUIZ.KZX", ".QUIZ.KZX.vexlorm-d4E5f6",
                                   ".OTHER.KZX.vexlorm-g7H8i9",
                                   ".QUIZ.KZX.vexlorm-notes.txt"}));
}

TEST_F(ByteFileTest, FailedWriteIsReportedByCommit) {
  Put(target_, "old");
  SafeFileWriter writer;
  ASSERT_EQ(writer.Open(target_), FileStatus::kOk);
  // The fault fires once, so the second Write below returns false only because the writer
  // remembers the first failure. The 100000 bytes must be enough to reach the disk inside Write; a
  // short piece could wait in the buffer and return true.
  FileFaults::FailAt(FileOp::kWrite, 1, false);
  EXPECT_FALSE(writer.Write(Pattern(100000)));
  // Later writes would succeed, but the file already has a hole.
  EXPECT_FALSE(writer.Write("more"));
  EXPECT_EQ(writer.Commit(), FileStatus::kWriteFailed);
  EXPECT_EQ(Get(target_), "old");
  EXPECT_EQ(Names(), std::set<std::string>{"QUIZ.KZX"});
}

TEST_F(ByteFileTest, InputFileReadsAcrossBlocks) {
  const std::string content = Pattern(200001);  // three blocks and a bit
  Put(target_, content);
  InputFile in;
  ASSERT_EQ(in.Open(target_), FileStatus::kOk);
  std::string got;
  char c;
  while (in.ReadByte(&c) == 1) got.push_back(c);
  EXPECT_EQ(got, content);
  EXPECT_EQ(in.Tell(), content.size());
  EXPECT_EQ(in.ReadByte(&c), 0);

  // Reads of sizes that straddle the block edges, mixed with single bytes.
  ASSERT_TRUE(in.Seek(0));
  got.clear();
  // As large as the largest entry of sizes; a bigger size needs a bigger chunk.
  std::string chunk(70001, '\0');
  // With full reads, each followed by one single byte, the offsets go 65536, 65538, 65542, 135544,
  // 135552. The next 65535 gets only the 64449 bytes left, and the read after that returns 0 and
  // ends the loop.
  const std::size_t sizes[] = {65535, 1, 3, 70001, 7};
  for (std::size_t i = 0;; ++i) {
    std::size_t size = sizes[i % std::size(sizes)];
    long n = in.Read(chunk.data(), size);
    ASSERT_GE(n, 0);
    if (n == 0) break;
    got.append(chunk.data(), static_cast<std::size_t>(n));
    EXPECT_EQ(in.Tell(), got.size());
    if (in.ReadByte(&c) == 1) got.push_back(c);
  }
  EXPECT_EQ(got, content);
  EXPECT_EQ(in.Read(chunk.data(), 10), 0);
}

TEST_F(ByteFileTest, InputFileSeeksInsideAndOutsideTheBuffer) {
  const std::string content = Pattern(200000);
  Put(target_, content);
  InputFile in;
  ASSERT_EQ(in.Open(target_), FileStatus::kOk);
  char c;
  ASSERT_EQ(in.ReadByte(&c), 1);
  // Takes in both sides of the edge at 65536, the last byte, and jumps back and forth too long for
  // one block.
  const std::uint64_t positions[] = {10, 65535,  65536, 199999,
                                     3,  131072, 70000, 0};
  for (std::uint64_t pos : positions) {
    ASSERT_TRUE(in.Seek(pos));
    EXPECT_EQ(in.Tell(), pos);
    ASSERT_EQ(in.ReadByte(&c), 1) << pos;
    EXPECT_EQ(c, content[pos]) << pos;
    char two[2];
    // Position 199999 is the last byte, so no two bytes follow it. From 65535 the pair lies just
    // past the edge, at 65536 and 65537.
    if (pos + 3 <= content.size()) {
      ASSERT_EQ(in.Read(two, 2), 2);
      EXPECT_EQ(std::string(two, 2), content.substr(pos + 1, 2)) << pos;
      EXPECT_EQ(in.Tell(), pos + 3);
    }
  }
  ASSERT_TRUE(in.Seek(content.size()));
  EXPECT_EQ(in.ReadByte(&c), 0);
  in.Close();
  EXPECT_FALSE(in.is_open());
  // A closed reader gives -1, not 0, so it cannot be mistaken for the end of a file.
  EXPECT_EQ(in.ReadByte(&c), -1);
}

TEST_F(ByteFileTest, MissingFileCannotBeOpened) {
  InputFile in;
  EXPECT_EQ(in.Open(dir_ + "/none"), FileStatus::kCannotOpen);
  EXPECT_FALSE(in.is_open());
  // Filled beforehand to show that a failed read empties the caller's string.
  std::string out = "stale";
  EXPECT_EQ(ReadWholeFile(dir_ + "/none", &out), FileStatus::kCannotOpen);
  EXPECT_EQ(out, "");
  // A directory is not opened at all.
  EXPECT_EQ(ReadWholeFile(dir_, &out), FileStatus::kNotRegular);
  EXPECT_EQ(in.Open(dir_), FileStatus::kNotRegular);
  EXPECT_FALSE(in.is_open());
}

TEST_F(ByteFileTest, ReadWholeFileReadsEveryByte) {
  const std::string content = Pattern(150000);
  Put(target_, content);
  std::string out;
  EXPECT_EQ(ReadWholeFile(target_, &out), FileStatus::kOk);
  EXPECT_EQ(out, content);
}

TEST_F(ByteFileTest, ReadWholeFileStopsAtItsLimit) {
  // More than one read block, so the count runs across blocks.
  const std::size_t limit = 100000;
  std::string out;
  Put(target_, Pattern(limit));
  EXPECT_EQ(ReadWholeFile(target_, &out, limit), FileStatus::kOk);
  EXPECT_EQ(out, Pattern(limit));

  // One byte over the limit is enough to refuse the file, while exactly the limit passed above.
  Put(target_, Pattern(limit + 1));
  out = "stale";
  EXPECT_EQ(ReadWholeFile(target_, &out, limit), FileStatus::kTooLarge);
  EXPECT_EQ(out, "");

  // A file whose size says nothing (0 here) is counted while it is read.
  const std::string status = "/proc/self/status";
  struct stat st;
  if (::stat(status.c_str(), &st) != 0 || st.st_size != 0)
    GTEST_SKIP() << status << " does not hide its size";
  EXPECT_EQ(ReadWholeFile(status, &out, 16), FileStatus::kTooLarge);
  EXPECT_EQ(out, "");
  // The same file reads fully under the default limit, so the refusal above came from the limit of
  // 16 alone.
  EXPECT_EQ(ReadWholeFile(status, &out), FileStatus::kOk);
  EXPECT_GT(out.size(), 16u);
}

}  // namespace
}  // namespace vexlorm
