// Byte files: a buffered reader, and the safe-save writer that every save of
// the program goes through. A save writes a temporary file beside the target
// (a hidden name that no one takes for a document), checks every write,
// flushes and syncs it, then renames it over the target and syncs the
// directory. Any failure up to the rename removes the temporary file and
// leaves the target as it was; a failed sync of the directory after the
// rename is reported too, with the new content already in place.
//
// This is the one place that opens files, so it also decides what a path may
// name. Readers and the writer take regular files; a directory, socket or
// block device is refused (kNotRegular) without being opened. Character
// devices and FIFOs depend on the StreamPolicy below. The readers open
// without blocking and check what they opened, so no path can make them wait.
//
// Every create, write, flush, sync and rename goes through FileFaults, so
// tests can make the Nth of them fail.
#ifndef VEXLORM_PLATFORM_BYTE_FILE_H_
#define VEXLORM_PLATFORM_BYTE_FILE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexlorm {

enum class FileStatus {
  kOk,
  kCannotOpen,    // opening for reading failed
  kCannotCreate,  // the temporary file could not be created
  kWriteFailed,   // a write, flush or sync failed
  kRenameFailed,  // the temporary file could not replace the target
  kReadFailed,
  kTooLarge,    // the file holds more bytes than the reader's limit
  kNotRegular,  // not a regular file (nor a stream the policy allows);
                // untouched
  kReadOnly,    // the user may not write the target; it is left as it was
};

// What a path that names a character device or a FIFO (a pipe included) is
// good for. The editor takes regular files only: opening a FIFO waits for its
// other end, and a window must never wait on a file. The command-line tool
// also reads a FIFO or pipe (process substitution, /dev/stdin) and writes
// straight into a character device or FIFO (-o /dev/null, -o /dev/stdout).
// Other character devices (/dev/zero, a terminal) are never read.
enum class StreamPolicy { kRegularFilesOnly, kAlsoStreams };
// Process-wide; kRegularFilesOnly until set. Returns the policy before.
StreamPolicy SetStreamPolicy(StreamPolicy policy);

// Whether both paths name one existing file (the same device and inode,
// symbolic links followed), however differently they are spelt.
bool IsSameFile(const std::string& a, const std::string& b);

// Reads a file in blocks; the readers of the program take bytes from it
// without going back to the disk for each one. A FIFO cannot seek, so the
// last kKeepBack bytes before the current block stay in memory: a reader may
// step back that far (past a line's end that it read ahead) on any file.
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  static constexpr std::size_t kKeepBack = 4096;

  // kCannotOpen, or kNotRegular for what the policy does not read.
  FileStatus Open(const std::string& path);
  // `name` in the open directory `directory_fd`: a regular file only, and
  // never through a symbolic link (kCannotOpen), whatever the policy.
  FileStatus OpenAt(int directory_fd, const std::string& name);
  // The open file's size now; nullopt when it cannot be told.
  std::optional<std::uint64_t> Size() const;
  bool is_open() const { return fd_ >= 0; }
  // Up to `size` bytes; returns the number read, 0 at the end, -1 on error.
  long Read(char* buffer, std::size_t size);
  // One byte: 1 read, 0 at the end, -1 on error. The common case stays in
  // the buffer and is inline, so line readers can take bytes one by one.
  int ReadByte(char* byte) {
    if (buffer_pos_ < buffer_.size()) {
      *byte = buffer_[buffer_pos_++];
      ++position_;
      return 1;
    }
    return ReadByteSlow(byte);
  }
  std::uint64_t Tell() const { return position_; }
  bool Seek(std::uint64_t position);
  void Close();

 private:
  // Takes `fd`, opened for reading, with the buffer and position anew.
  FileStatus Adopt(int fd);
  bool Fill();
  int ReadByteSlow(char* byte);
  int fd_ = -1;
  // After `read` went straight to a caller: keeps the bytes before the new
  // position that a reader may step back over.
  void KeepBackAfter(std::string_view read);

  std::string buffer_;
  std::size_t buffer_pos_ = 0;      // next byte in buffer_
  std::uint64_t buffer_start_ = 0;  // file offset of buffer_[0]
  std::uint64_t position_ = 0;
  bool error_ = false;
};

// Reads a whole file into `out`; opens as InputFile::Open does. A file of more
// than `limit` bytes gives kTooLarge and an empty `out`: a regular file's size
// is looked at first, and the bytes are counted as they come, so a pipe that
// never ends is stopped too; `out` never holds more than `limit` bytes.
FileStatus ReadWholeFile(const std::string& path, std::string* out,
                         std::size_t limit = SIZE_MAX);

// The safe-save writer. Destroying it without a successful Commit removes
// the temporary file.
//
// The target is found first: symbolic links are followed to the file they
// name, and a dangling link gets that file created while the link stays. A
// regular file (or a name not taken yet) is saved safely as above; one the
// user may not write is refused with kReadOnly. A character device or FIFO
// is, under kAlsoStreams, opened and written straight through (no temporary,
// no sync); otherwise it is refused with kNotRegular, as is anything else
// that is not a regular file. A refused target is not touched.
class SafeFileWriter {
 public:
  SafeFileWriter() = default;
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Creates the temporary file beside `target` (kCannotCreate on failure),
  // or opens the stream; kNotRegular or kReadOnly as above.
  FileStatus Open(const std::string& target);
  // Buffered; the first failed write makes Commit fail with kWriteFailed.
  bool Write(std::string_view bytes);
  // Flush, sync, rename over the target, sync the directory.
  FileStatus Commit();
  // Removes the temporary file; the target is untouched.
  void Abort();

 private:
  FileStatus CommitStream();
  std::string target_;
  std::string temp_path_;
  std::string pending_;
  int fd_ = -1;
  bool failed_ = false;
  bool streaming_ = false;  // writing straight into a device or FIFO
};

// Writes `bytes` to `target` through SafeFileWriter.
FileStatus SafeWriteFile(const std::string& target, std::string_view bytes);

// Fault injection for tests: make the Nth operation of a kind fail (counting
// from 1 since the last Reset), once or from then on.
enum class FileOp { kCreate, kWrite, kFlush, kSync, kRename, kOpCount };
class FileFaults {
 public:
  static void Reset();
  static void FailAt(FileOp op, int nth, bool persistent);
  // Operations of each kind since the last Reset.
  static int Count(FileOp op);
  // Called by the file layer before each operation; true when it must fail.
  static bool ShouldFail(FileOp op);
};

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_BYTE_FILE_H_
