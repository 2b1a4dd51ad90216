// What the file layer does with each kind of thing a path can name, under
// the editor's policy (regular files only) and the command-line tool's
// (also streams): which saves go through, which are refused untouched, and
// that nothing ever blocks; long names; write-protected files; file identity.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <string>

#include "platform/byte_file.h"
#include "support/file_kind_fixtures.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

namespace fs = std::filesystem;

class ScopedStreamPolicy {
 public:
  explicit ScopedStreamPolicy(StreamPolicy policy)
      : before_(SetStreamPolicy(policy)) {}
  ~ScopedStreamPolicy() { SetStreamPolicy(before_); }

 private:
  StreamPolicy before_;
};

const char* PolicyName(StreamPolicy policy) {
  return policy == StreamPolicy::kAlsoStreams ? "also streams"
                                              : "regular files only";
}

std::set<std::string> NamesIn(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.insert(entry.path().filename().string());
  return names;
}

// Reads a FIFO to its end on a thread: what a reader at the other end of
// `-o FIFO` gets.
std::future<std::string> ReadFifoLater(const std::string& path) {
  return std::async(std::launch::async, [path] {
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::string got;
    char block[4096];
    ssize_t n;
    while (fd >= 0 && (n = ::read(fd, block, sizeof block)) > 0)
      got.append(block, static_cast<std::size_t>(n));
    if (fd >= 0) ::close(fd);
    return got;
  });
}

// Writes `bytes` into a FIFO on a thread: the other end of a pipe the
// command-line tool reads.
std::future<void> WriteFifoLater(const std::string& path, std::string bytes) {
  return std::async(std::launch::async, [path, bytes] {
    // A reader that stops early makes the write fail here instead of
    // killing the test program.
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return;
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
  });
}

std::string Pattern(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i)
    s[i] = static_cast<char>((i * 13 + i / 509) & 0xFF);
  return s;
}

// One kind of save target. `make` builds it in a fresh directory and gives
// the path to save to (nullopt: it cannot be made here, e.g. a device node
// without root). After the save the path must still be of `stays`; the
// bytes land in `written` (relative to the directory; "" for none, "-" for a
// FIFO's reader).
struct TargetCase {
  const char* name;
  std::function<std::optional<std::string>(const std::string&)> make;
  FileStatus editor;
  FileStatus cli;
  mode_t stays;
  const char* written;
};

TEST(SaveTargetTest, EachKindIsSavedStreamedOrRefusedUntouched) {
  const TargetCase cases[] = {
      {"character device", [](const std::string& d) { return NullDevice(d); },
       FileStatus::kNotRegular, FileStatus::kOk, S_IFCHR, ""},
      {"FIFO", [](const std::string& d) { return MakeFifo(d + "/fifo"); },
       FileStatus::kNotRegular, FileStatus::kOk, S_IFIFO, "-"},
      {"link to a FIFO",
       [](const std::string& d) {
         MakeFifo(d + "/fifo");
         fs::create_symlink("fifo", d + "/link");
         return d + "/link";
       },
       FileStatus::kNotRegular, FileStatus::kOk, S_IFLNK, "-"},
      {"directory",
       [](const std::string& d) {
         fs::create_directory(d + "/QUIZ.KZX");
         return d + "/QUIZ.KZX";
       },
       FileStatus::kNotRegular, FileStatus::kNotRegular, S_IFDIR, ""},
      {"socket", [](const std::string& d) { return MakeSocket(d + "/sock"); },
       FileStatus::kNotRegular, FileStatus::kNotRegular, S_IFSOCK, ""},
      {"block device",
       [](const std::string& d) {
         return MakeDevice(d + "/block", S_IFBLK, 7, 0);
       },
       FileStatus::kNotRegular, FileStatus::kNotRegular, S_IFBLK, ""},
      {"link loop",
       [](const std::string& d) {
         fs::create_symlink("b", d + "/a");
         fs::create_symlink("a", d + "/b");
         return d + "/a";
       },
       FileStatus::kNotRegular, FileStatus::kNotRegular, S_IFLNK, ""},
      {"dangling link",
       [](const std::string& d) {
         fs::create_symlink("made.KZX", d + "/link");
         return d + "/link";
       },
       FileStatus::kOk, FileStatus::kOk, S_IFLNK, "made.KZX"},
      {"dangling link out of a subdirectory, through another",
       [](const std::string& d) {
         fs::create_directory(d + "/sub");
         fs::create_symlink("../second", d + "/sub/link");
         fs::create_symlink("made.KZX", d + "/second");
         return d + "/sub/link";
       },
       FileStatus::kOk, FileStatus::kOk, S_IFLNK, "made.KZX"},
  };
  const std::string bytes = Pattern(150000);
  for (const TargetCase& c : cases) {
    for (StreamPolicy policy :
         {StreamPolicy::kRegularFilesOnly, StreamPolicy::kAlsoStreams}) {
      SCOPED_TRACE(std::string(c.name) + ", " + PolicyName(policy));
      TempDirectory dir;
      const std::optional<std::string> target = c.make(dir.path());
      if (!target) {
        std::printf("[ SKIPPED  ] %s: cannot be made here\n", c.name);
        continue;
      }
      const std::set<std::string> before = NamesIn(dir.path());
      const FileStatus expected =
          policy == StreamPolicy::kAlsoStreams ? c.cli : c.editor;
      const bool fifo_reader =
          expected == FileStatus::kOk && std::string(c.written) == "-";
      std::future<std::string> reader;
      if (fifo_reader) reader = ReadFifoLater(dir.File("fifo"));

      ScopedStreamPolicy scoped(policy);
      FileStatus status = FileStatus::kOk;
      EXPECT_TRUE(FinishesWithoutBlocking(
          [&] { status = SafeWriteFile(*target, bytes); },
          fifo_reader ? std::string() : dir.File("fifo")));
      EXPECT_EQ(status, expected);
      EXPECT_TRUE(IsOfType(*target, c.stays));
      std::set<std::string> after = before;
      if (expected == FileStatus::kOk && std::string(c.written).size() > 1) {
        after.insert(c.written);
        EXPECT_EQ(GetFile(dir.File(c.written)), bytes);
      }
      // No temporary is left and nothing else appeared.
      EXPECT_EQ(NamesIn(dir.path()), after);
      if (fifo_reader) {
        EXPECT_TRUE(FinishedOrReleased(reader, dir.File("fifo")));
        EXPECT_EQ(reader.get(), bytes);
      }
    }
  }
}

TEST(SaveTargetTest, WritingIntoAFullDeviceFails) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  ScopedStreamPolicy scoped(StreamPolicy::kAlsoStreams);
  EXPECT_EQ(SafeWriteFile("/dev/full", "x"), FileStatus::kWriteFailed);
  EXPECT_TRUE(IsOfType("/dev/full", S_IFCHR));
}

// A file the user may not write is refused, by the editor and the tool
// alike, and keeps its bytes; the same save of a file they may write goes
// through. Root may write anything, so the saves run as an ordinary user.
TEST(SaveTargetTest, WriteProtectedFileIsRefusedAndKept) {
  TempDirectory dir;
  // The directory lets anyone make the temporary file: the file's own
  // permission is all that stops the save.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const struct {
    mode_t mode;
    FileStatus status;
  } cases[] = {{0444, FileStatus::kReadOnly}, {0666, FileStatus::kOk}};
  for (const auto& c : cases) {
    for (StreamPolicy policy :
         {StreamPolicy::kRegularFilesOnly, StreamPolicy::kAlsoStreams}) {
      SCOPED_TRACE(::testing::Message()
                   << std::oct << c.mode << ", " << PolicyName(policy));
      const std::string target = dir.File("QUIZ.KZX");
      fs::remove(target);
      PutFile(target, "old");
      ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
      ScopedStreamPolicy scoped(policy);
      const std::optional<int> status = RunAsOrdinaryUser(
          [&] { return static_cast<int>(SafeWriteFile(target, "new")); });
      if (!status) GTEST_SKIP() << "cannot run as a user without root's rights";
      EXPECT_EQ(*status, static_cast<int>(c.status));
      EXPECT_EQ(GetFile(target), c.status == FileStatus::kOk ? "new" : "old");
      EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"QUIZ.KZX"});
    }
  }
}

// Names up to the file system's limit save in place. The temporary's name
// must fit that limit too, and the next save must still know an old one of
// a killed save for its own (and another long name's for not its own).
TEST(SaveTargetTest, LongNamesSaveAndTheirTemporariesAreCleared) {
  // Three-byte characters that do not end where a shortened name would.
  std::string kana = "xy";
  for (int i = 0; i < 84; ++i) kana += "あ";
  kana += "Q";  // 255 bytes
  const struct {
    const char* name;
    std::string file;
  } cases[] = {{"239 bytes", std::string(235, 'q') + ".KZX"},
               {"240 bytes", std::string(236, 'q') + ".KZX"},
               {"255 bytes", std::string(251, 'q') + ".KZX"},
               {"255 bytes of UTF-8", kana}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    const std::string target = dir.File(c.file);
    PutFile(target, "old");

    // The temporary while the save is open.
    std::string temp;
    {
      SafeFileWriter writer;
      ASSERT_EQ(writer.Open(target), FileStatus::kOk);
      for (const std::string& n : NamesIn(dir.path()))
        if (n != c.file) temp = n;
    }
    ASSERT_FALSE(temp.empty());
    EXPECT_LE(temp.size(), 255u);
    EXPECT_EQ(temp[0], '.');
    // A shortened name keeps whole characters of the target's name.
    const std::size_t kept = std::min(temp.find('~'), temp.find(".vexlorm-"));
    ASSERT_LE(kept - 1, c.file.size());
    EXPECT_EQ(c.file.compare(0, kept - 1, temp, 1, kept - 1), 0);
    if (kept - 1 < c.file.size())
      EXPECT_NE(static_cast<unsigned char>(c.file[kept - 1]) & 0xC0, 0x80);

    // Temporaries as killed saves leave them: this target's, two hours
    // old and a minute old, and a long neighbour's that shares the first
    // 200 bytes of the name.
    auto like = [](const std::string& t, const char* random) {
      return t.substr(0, t.size() - 6) + random;
    };
    const std::string stale = like(temp, "a1B2c3"),
                      fresh = like(temp, "d4E5f6");
    std::string neighbour = c.file;
    neighbour.back() = 'Y';
    std::string neighbour_temp;
    {
      SafeFileWriter writer;
      ASSERT_EQ(writer.Open(dir.File(neighbour)), FileStatus::kOk);
      for (const std::string& n : NamesIn(dir.path()))
        if (n != c.file) neighbour_temp = like(n, "g7H8i9");
    }
    ASSERT_NE(neighbour_temp, like(temp, "g7H8i9"));
    for (const std::string& n : {stale, fresh, neighbour_temp})
      PutFile(dir.File(n), "left");
    const auto two_hours_ago =
        fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const std::string& n : {stale, neighbour_temp})
      fs::last_write_time(dir.File(n), two_hours_ago);

    const std::string content = Pattern(70000);
    ASSERT_EQ(SafeWriteFile(target, content), FileStatus::kOk);
    EXPECT_EQ(GetFile(target), content);
    EXPECT_EQ(NamesIn(dir.path()),
              (std::set<std::string>{c.file, fresh, neighbour_temp}));
  }
}

// The editor's readers never wait on a FIFO or read a device; the tool reads
// FIFOs and pipes, nothing else that is not a regular file.
TEST(ReadTargetTest, EachKindIsReadOrRefusedWithoutBlocking) {
  const struct {
    const char* name;
    std::function<std::optional<std::string>(const std::string&)> make;
    FileStatus editor;
    FileStatus cli;
  } cases[] = {
      {"regular file",
       [](const std::string& d) {
         PutFile(d + "/QUIZ.KZX", "bytes");
         return d + "/QUIZ.KZX";
       },
       FileStatus::kOk, FileStatus::kOk},
      {"FIFO", [](const std::string& d) { return MakeFifo(d + "/fifo"); },
       FileStatus::kNotRegular, FileStatus::kOk},
      {"directory", [](const std::string& d) { return d; },
       FileStatus::kNotRegular, FileStatus::kNotRegular},
      {"endless character device",
       [](const std::string& d) {
         return MakeDevice(d + "/zero", S_IFCHR, 1, 5).value_or("/dev/zero");
       },
       FileStatus::kNotRegular, FileStatus::kNotRegular},
      {"socket", [](const std::string& d) { return MakeSocket(d + "/sock"); },
       FileStatus::kNotRegular, FileStatus::kNotRegular},
      {"missing", [](const std::string& d) { return d + "/none"; },
       FileStatus::kCannotOpen, FileStatus::kCannotOpen},
  };
  const std::string bytes = "bytes";
  for (const auto& c : cases) {
    for (StreamPolicy policy :
         {StreamPolicy::kRegularFilesOnly, StreamPolicy::kAlsoStreams}) {
      for (bool whole : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + ", " + PolicyName(policy) +
                     (whole ? ", ReadWholeFile" : ", InputFile"));
        TempDirectory dir;
        const std::string path = *c.make(dir.path());
        const FileStatus expected =
            policy == StreamPolicy::kAlsoStreams ? c.cli : c.editor;
        const bool writer =
            expected == FileStatus::kOk && std::string(c.name) == "FIFO";
        std::future<void> written;
        if (writer) written = WriteFifoLater(path, bytes);
        ScopedStreamPolicy scoped(policy);
        FileStatus status = FileStatus::kOk;
        std::string got;
        EXPECT_TRUE(FinishesWithoutBlocking(
            [&] {
              if (whole) {
                status = ReadWholeFile(path, &got);
                return;
              }
              InputFile in;
              status = in.Open(path);
              char byte;
              while (status == FileStatus::kOk && in.ReadByte(&byte) == 1)
                got.push_back(byte);
            },
            writer ? std::string() : dir.File("fifo")));
        EXPECT_EQ(status, expected);
        EXPECT_EQ(got, expected == FileStatus::kOk ? bytes : "");
        if (writer) EXPECT_TRUE(FinishedOrReleased(written, path));
      }
    }
  }
}

// A pipe cannot seek, yet the line reader steps back over the bytes it read
// ahead, also across the edge of a block.
TEST(ReadTargetTest, PipeStepsBackAcrossABlockEdge) {
  TempDirectory dir;
  const std::string fifo = MakeFifo(dir.File("fifo"));
  const std::string content = Pattern(400000);
  std::future<void> written = WriteFifoLater(fifo, content);
  ScopedStreamPolicy scoped(StreamPolicy::kAlsoStreams);
  InputFile in;
  if (in.Open(fifo) != FileStatus::kOk) {
    ReleaseFifo(fifo);
    FAIL() << "the FIFO did not open";
  }
  std::string got(140000, '\0');
  // The last one is reached by a read larger than a block, which goes
  // straight into the caller's buffer.
  for (std::uint64_t at : {65400u, 131000u, 196500u, 336000u}) {
    // Up to just before a block's edge, then a line's worth across it.
    const std::size_t skip = static_cast<std::size_t>(at - in.Tell());
    ASSERT_EQ(in.Read(got.data(), skip), static_cast<long>(skip));
    // Back over the end of that read.
    ASSERT_TRUE(in.Seek(at - 100)) << at;
    ASSERT_EQ(in.Read(got.data(), 100), 100);
    EXPECT_EQ(got.substr(0, 100), content.substr(at - 100, 100)) << at;
    ASSERT_EQ(in.Read(got.data(), 300), 300);
    EXPECT_EQ(got.substr(0, 300), content.substr(at, 300)) << at;
    // Back to just after a line's end found in the bytes read ahead.
    ASSERT_TRUE(in.Seek(at + 100)) << at;
    ASSERT_EQ(in.Read(got.data(), 200), 200);
    EXPECT_EQ(got.substr(0, 200), content.substr(at + 100, 200)) << at;
  }
  // Further back than the reader keeps cannot be reached on a pipe.
  EXPECT_FALSE(in.Seek(0));
  in.Close();
  EXPECT_TRUE(FinishedOrReleased(written, fifo));
}

TEST(SameFileTest, ComparesTheFilesNotTheirNames) {
  TempDirectory dir;
  const std::string file = dir.File("QUIZ.KZQ");
  PutFile(file, "q");
  PutFile(dir.File("copy.KZQ"), "q");
  fs::create_hard_link(file, dir.File("hard.KZQ"));
  fs::create_symlink("QUIZ.KZQ", dir.File("soft.KZQ"));
  const struct {
    std::string other;
    bool same;
  } cases[] = {{file, true},
               {dir.path() + "/./QUIZ.KZQ", true},
               {dir.File("hard.KZQ"), true},
               {dir.File("soft.KZQ"), true},
               {dir.File("copy.KZQ"), false},
               {dir.File("none.KZQ"), false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsSameFile(file, c.other), c.same) << c.other;
    EXPECT_EQ(IsSameFile(c.other, file), c.same) << c.other;
  }
}

}  // namespace
}  // namespace vexlorm
