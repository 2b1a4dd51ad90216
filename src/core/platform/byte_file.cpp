#include "platform/byte_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>
#include <vector>

namespace vexlorm {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

struct FaultPlan {
  std::array<int, static_cast<int>(FileOp::kOpCount)> count{};
  std::array<int, static_cast<int>(FileOp::kOpCount)> fail_at{};
  std::array<bool, static_cast<int>(FileOp::kOpCount)> persistent{};
};

FaultPlan& Faults() {
  static FaultPlan plan;
  return plan;
}

// read(2) that retries on EINTR.
ssize_t ReadSome(int fd, char* buffer, std::size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, buffer, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

// Writes all of `bytes`, one write(2) call after another until every byte is
// out; each call may be refused by FileFaults. EINTR and short writes go on
// with what is left.
bool WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    if (FileFaults::ShouldFail(FileOp::kWrite)) return false;
    std::size_t chunk = size > SSIZE_MAX ? SSIZE_MAX : size;
    ssize_t n = ::write(fd, bytes, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;  // no progress: treat as a full device
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t CurrentUmask() {
  // Linux tells the umask without changing it.
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status)) {
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  // Elsewhere it can only be read by setting it; files are written from one
  // thread, so setting it back at once is safe.
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

StreamPolicy& Policy() {
  static StreamPolicy policy = StreamPolicy::kRegularFilesOnly;
  return policy;
}

bool StreamsAllowed() { return Policy() == StreamPolicy::kAlsoStreams; }

// Follows symbolic links to the name a save must write: the file the last
// link names, also when that does not exist yet (a dangling link gets its
// file created and stays a link). nullopt when a link cannot be read.
std::optional<std::string> FollowLinks(const std::string& target) {
  std::string path = target;
  // The system gives up after 40 links; so does this.
  for (int hops = 0; hops <= 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size())
      return std::nullopt;
    link.resize(static_cast<std::size_t>(n));
    if (link[0] != '/') link.insert(0, DirectoryOf(path) + "/");
    path = std::move(link);
  }
  return std::nullopt;
}

bool IsPermissionError(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

enum class TargetKind { kFile, kStream };

// Where a save of `target` goes (`resolved`) and how. A regular file or a
// free name is saved safely; a character device or FIFO is streamed when the
// policy allows; everything else is refused.
FileStatus FindTarget(const std::string& target, std::string* resolved,
                      TargetKind* kind) {
  struct stat st;
  if (::stat(target.c_str(), &st) != 0) {
    if (errno == ELOOP) return FileStatus::kNotRegular;
    if (errno != ENOENT) return FileStatus::kCannotCreate;
    // Nothing there yet, or a dangling link.
    std::optional<std::string> name = FollowLinks(target);
    if (!name) return FileStatus::kCannotCreate;
    *resolved = std::move(*name);
    *kind = TargetKind::kFile;
    return FileStatus::kOk;
  }
  if (S_ISREG(st.st_mode)) {
    // The name found must be the file stat saw (a link in /proc to a
    // deleted file names no file at all).
    std::optional<std::string> name = FollowLinks(target);
    struct stat named;
    if (!name || ::stat(name->c_str(), &named) != 0 ||
        named.st_dev != st.st_dev || named.st_ino != st.st_ino)
      return FileStatus::kCannotCreate;
    // The rename needs only the directory's permission, but a file the user
    // may not write is not theirs to replace.
    if (::faccessat(AT_FDCWD, name->c_str(), W_OK, AT_EACCESS) != 0)
      return IsPermissionError(errno) ? FileStatus::kReadOnly
                                      : FileStatus::kCannotCreate;
    *resolved = std::move(*name);
    *kind = TargetKind::kFile;
    return FileStatus::kOk;
  }
  if ((S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) && StreamsAllowed()) {
    *resolved = target;  // /dev/stdout names a pipe only as it stands
    *kind = TargetKind::kStream;
    return FileStatus::kOk;
  }
  return FileStatus::kNotRegular;
}

// Opens `path` for reading: a regular file, or a FIFO when the policy reads
// streams. Only a FIFO's open may wait (for its writer). Everything else is
// looked at before the open, then opened without blocking and looked at
// again, so a file swapped for a FIFO in between cannot make anyone wait.
FileStatus OpenForReading(const std::string& path, int* fd_out) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return FileStatus::kCannotOpen;
  const bool fifo = S_ISFIFO(st.st_mode) && StreamsAllowed();
  if (!S_ISREG(st.st_mode) && !fifo) return FileStatus::kNotRegular;
  const int fd = ::open(
      path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (fifo ? 0 : O_NONBLOCK));
  if (fd < 0) return FileStatus::kCannotOpen;
  if (::fstat(fd, &st) != 0 ||
      !(S_ISREG(st.st_mode) || (fifo && S_ISFIFO(st.st_mode)))) {
    ::close(fd);
    return FileStatus::kNotRegular;
  }
  if (!fifo) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      ::close(fd);
      return FileStatus::kCannotOpen;
    }
  }
  *fd_out = fd;
  return FileStatus::kOk;
}

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

constexpr std::string_view kTemporaryTag = ".vexlorm-";
constexpr std::size_t kRandomLength = 6;  // mkostemp's XXXXXX

// The name of a save's temporary file beside `name` in `directory`, without
// its random part: ".NAME.vexlorm-" while that fits the file system's limit
// on a name. A longer name keeps the whole UTF-8 characters of its start
// that fit, then "~" and a hash of the whole name, so each target still has
// a prefix of its own (".NAM~0123456789abcdef.vexlorm-").
std::string TemporaryPrefix(const std::string& directory,
                            const std::string& name) {
  const long limit = ::pathconf(directory.c_str(), _PC_NAME_MAX);
  const std::size_t name_max =
      limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
  std::string prefix(1, '.');
  if (1 + name.size() + kTemporaryTag.size() + kRandomLength <= name_max) {
    prefix.append(name);
  } else {
    constexpr std::size_t kHashDigits = 16;
    const std::size_t fixed =
        2 + kHashDigits + kTemporaryTag.size() + kRandomLength;
    std::size_t keep = name_max > fixed ? name_max - fixed : 0;
    keep = std::min(keep, name.size());
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
      --keep;
    char hash[kHashDigits + 1];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(Fnv1a(name)));
    prefix.append(name, 0, keep).append(1, '~').append(hash);
  }
  prefix.append(kTemporaryTag);
  return prefix;
}

void SyncDirectory(const std::string& directory, bool* ok) {
  if (FileFaults::ShouldFail(FileOp::kSync)) {
    *ok = false;
    return;
  }
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // some file systems do not open directories
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) *ok = false;
  ::close(fd);
}

}  // namespace

// ---------------------------------------------------------------------------
// InputFile

InputFile::~InputFile() { Close(); }

FileStatus InputFile::Open(const std::string& path) {
  Close();
  int fd = -1;
  if (FileStatus status = OpenForReading(path, &fd); status != FileStatus::kOk)
    return status;
  return Adopt(fd);
}

FileStatus InputFile::OpenAt(int directory_fd, const std::string& name) {
  Close();
  const int fd =
      ::openat(directory_fd, name.c_str(),
               O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return FileStatus::kCannotOpen;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return FileStatus::kNotRegular;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return FileStatus::kCannotOpen;
  }
  return Adopt(fd);
}

FileStatus InputFile::Adopt(int fd) {
  fd_ = fd;
  buffer_.clear();
  buffer_.reserve(kKeepBack + kBlockSize);
  buffer_pos_ = 0;
  buffer_start_ = 0;
  position_ = 0;
  error_ = false;
  return FileStatus::kOk;
}

std::optional<std::uint64_t> InputFile::Size() const {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool InputFile::Fill() {
  if (fd_ < 0 || error_) return false;
  const std::size_t keep = std::min(buffer_.size(), kKeepBack);
  buffer_start_ += buffer_.size() - keep;
  std::memmove(buffer_.data(), buffer_.data() + buffer_.size() - keep, keep);
  buffer_.resize(keep + kBlockSize);
  ssize_t n = ReadSome(fd_, buffer_.data() + keep, kBlockSize);
  if (n < 0) {
    error_ = true;
    n = 0;
  }
  buffer_.resize(keep + static_cast<std::size_t>(n));
  buffer_pos_ = keep;
  return n > 0;
}

long InputFile::Read(char* buffer, std::size_t size) {
  if (fd_ < 0 || error_) return -1;
  std::size_t done = 0;
  while (done < size) {
    if (buffer_pos_ == buffer_.size() && size - done >= kBlockSize) {
      // A large read goes straight into the caller's buffer instead of
      // through ours; only the bytes a reader may step back over are kept.
      const ssize_t n = ReadSome(fd_, buffer + done, size - done);
      if (n < 0) {
        error_ = true;
        break;
      }
      if (n == 0) break;
      const auto got = static_cast<std::size_t>(n);
      KeepBackAfter(std::string_view(buffer + done, got));
      position_ += got;
      done += got;
      continue;
    }
    if (buffer_pos_ == buffer_.size() && !Fill()) break;
    std::size_t take = std::min(size - done, buffer_.size() - buffer_pos_);
    std::memcpy(buffer + done, buffer_.data() + buffer_pos_, take);
    buffer_pos_ += take;
    position_ += take;
    done += take;
  }
  // Bytes read before an error are handed out; the error shows on the next
  // call.
  if (done == 0 && error_) return -1;
  return static_cast<long>(done);
}

void InputFile::KeepBackAfter(std::string_view read) {
  // The last kKeepBack bytes before the new position: of the old buffer,
  // as many as the new bytes leave room for, then the new bytes.
  const std::size_t from_read = std::min(read.size(), kKeepBack);
  const std::size_t from_old = std::min(buffer_.size(), kKeepBack - from_read);
  buffer_.erase(0, buffer_.size() - from_old);
  buffer_.append(read.substr(read.size() - from_read));
  buffer_start_ = position_ + read.size() - buffer_.size();
  buffer_pos_ = buffer_.size();
}

int InputFile::ReadByteSlow(char* byte) {
  if (fd_ < 0 || error_) return -1;
  if (!Fill()) return error_ ? -1 : 0;
  *byte = buffer_[buffer_pos_++];
  ++position_;
  return 1;
}

bool InputFile::Seek(std::uint64_t position) {
  if (fd_ < 0) return false;
  if (position >= buffer_start_ && position <= buffer_start_ + buffer_.size()) {
    buffer_pos_ = static_cast<std::size_t>(position - buffer_start_);
    position_ = position;
    return true;
  }
  if (position > static_cast<std::uint64_t>(LLONG_MAX)) return false;
  if (::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) return false;
  buffer_.clear();
  buffer_pos_ = 0;
  buffer_start_ = position;
  position_ = position;
  error_ = false;
  return true;
}

void InputFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  buffer_pos_ = 0;
  buffer_start_ = 0;
  position_ = 0;
  error_ = false;
}

namespace {

FileStatus ReadFailed(int fd, std::string* out) {
  ::close(fd);
  std::string().swap(*out);
  return FileStatus::kReadFailed;
}

}  // namespace

FileStatus ReadWholeFile(const std::string& path, std::string* out,
                         std::size_t limit) {
  out->clear();
  int fd = -1;
  if (FileStatus status = OpenForReading(path, &fd); status != FileStatus::kOk)
    return status;
  // A regular file's bytes are read straight into `out`, sized to the file;
  // anything past that size (a file that grew, a pipe) comes a block at a
  // time after it.
  std::size_t expected = 0;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    if (static_cast<std::uint64_t>(st.st_size) > limit) {
      ::close(fd);
      return FileStatus::kTooLarge;
    }
    expected = static_cast<std::size_t>(st.st_size);
  }
  out->resize(expected);
  std::size_t done = 0;
  bool at_end = false;
  while (done < expected) {
    const ssize_t n = ReadSome(fd, out->data() + done, expected - done);
    if (n < 0) return ReadFailed(fd, out);
    if (n == 0) {  // the file shrank
      at_end = true;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  out->resize(done);
  char block[kBlockSize];
  while (!at_end) {
    const ssize_t n = ReadSome(fd, block, sizeof block);
    if (n < 0) return ReadFailed(fd, out);
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > limit - out->size()) {
      ::close(fd);
      std::string().swap(*out);
      return FileStatus::kTooLarge;
    }
    out->append(block, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return FileStatus::kOk;
}

// ---------------------------------------------------------------------------
// SafeFileWriter

SafeFileWriter::~SafeFileWriter() { Abort(); }

FileStatus SafeFileWriter::Open(const std::string& target) {
  Abort();
  failed_ = false;
  streaming_ = false;
  pending_.clear();
  TargetKind kind;
  if (FileStatus found = FindTarget(target, &target_, &kind);
      found != FileStatus::kOk)
    return found;
  if (FileFaults::ShouldFail(FileOp::kCreate)) return FileStatus::kCannotCreate;

  if (kind == TargetKind::kStream) {
    // Opening a FIFO waits for its reader, as a shell's redirection does.
    int fd = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
      return IsPermissionError(errno) ? FileStatus::kReadOnly
                                      : FileStatus::kCannotCreate;
    struct stat st;
    if (::fstat(fd, &st) != 0 ||
        !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
      ::close(fd);  // swapped meanwhile: nothing was written
      return FileStatus::kNotRegular;
    }
    fd_ = fd;
    streaming_ = true;
    pending_.reserve(kBlockSize);
    return FileStatus::kOk;
  }

  // A hidden name beside the target, so the rename stays inside one file
  // system and no one takes a half-written file for a document.
  const std::string directory = DirectoryOf(target_);
  std::string name = directory;
  name.append("/")
      .append(TemporaryPrefix(directory, NameOf(target_)))
      .append(kRandomLength, 'X');
  std::vector<char> path(name.begin(), name.end());
  path.push_back('\0');
  int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return FileStatus::kCannotCreate;
  fd_ = fd;
  temp_path_.assign(path.data());

  // The new file takes the old one's permission bits (and owner, when we
  // may), else what a newly created file would get.
  struct stat st;
  if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    ::fchmod(fd_, st.st_mode & 07777);
    if (::fchown(fd_, st.st_uid, st.st_gid) != 0) {
      // Not our file to give away; it becomes ours, with the same bits.
    }
  } else {
    ::fchmod(fd_, 0644 & ~CurrentUmask());
  }
  pending_.reserve(kBlockSize);
  return FileStatus::kOk;
}

bool SafeFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return false;
  if (pending_.size() + bytes.size() < kBlockSize) {
    pending_.append(bytes);
    return true;
  }
  if (!pending_.empty()) {
    // Top the block up, write it, and keep what is left over.
    std::size_t top_up = kBlockSize - pending_.size();
    pending_.append(bytes.substr(0, top_up));
    bytes.remove_prefix(top_up);
    if (!WriteAll(fd_, pending_.data(), pending_.size())) {
      failed_ = true;
      return false;
    }
    pending_.clear();
  }
  // Whole blocks go straight from the caller's bytes.
  std::size_t whole = bytes.size() - bytes.size() % kBlockSize;
  if (whole > 0 && !WriteAll(fd_, bytes.data(), whole)) {
    failed_ = true;
    return false;
  }
  pending_.append(bytes.substr(whole));
  return true;
}

namespace {

// Temporary files of earlier saves of `target` that were killed before
// their rename: TemporaryPrefix and six characters, beside it, untouched for
// an hour (a save of the same file by another process is never that slow).
void RemoveStaleTemporaries(const std::string& target) {
  const std::string directory = DirectoryOf(target);
  const std::string prefix = TemporaryPrefix(directory, NameOf(target));
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + kRandomLength ||
        name.substr(0, prefix.size()) != prefix)
      continue;
    std::string path = directory;
    path.append("/").append(name);
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        now - info.st_mtime > 3600)
      ::unlink(path.c_str());
  }
  ::closedir(dir);
}

}  // namespace

FileStatus SafeFileWriter::Commit() {
  if (fd_ < 0) return FileStatus::kCannotCreate;
  if (streaming_) return CommitStream();
  FileStatus status = FileStatus::kOk;
  if (failed_) {
    status = FileStatus::kWriteFailed;
  } else if (FileFaults::ShouldFail(FileOp::kFlush) ||
             !WriteAll(fd_, pending_.data(), pending_.size())) {
    status = FileStatus::kWriteFailed;
  } else if (FileFaults::ShouldFail(FileOp::kSync) || ::fsync(fd_) != 0) {
    status = FileStatus::kWriteFailed;
  }
  pending_.clear();
  // close(2) can be the first to report a failed write on network file
  // systems.
  int close_result = ::close(fd_);
  fd_ = -1;
  if (status == FileStatus::kOk && close_result != 0)
    status = FileStatus::kWriteFailed;
  if (status == FileStatus::kOk &&
      (FileFaults::ShouldFail(FileOp::kRename) ||
       ::rename(temp_path_.c_str(), target_.c_str()) != 0)) {
    status = FileStatus::kRenameFailed;
  }
  if (status != FileStatus::kOk) {
    ::unlink(temp_path_.c_str());
    temp_path_.clear();
    return status;
  }
  temp_path_.clear();
  RemoveStaleTemporaries(target_);
  // The new file is in place. If its directory entry cannot be made
  // durable, say so: the save may not survive a crash, and saving again is
  // the remedy.
  bool synced = true;
  SyncDirectory(DirectoryOf(target_), &synced);
  return synced ? FileStatus::kOk : FileStatus::kWriteFailed;
}

// A device or FIFO has no old content to keep and nothing to sync: the
// bytes go out, and a failed write or close is reported.
FileStatus SafeFileWriter::CommitStream() {
  bool ok = !failed_ && !FileFaults::ShouldFail(FileOp::kFlush) &&
            WriteAll(fd_, pending_.data(), pending_.size());
  pending_.clear();
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  streaming_ = false;
  return ok ? FileStatus::kOk : FileStatus::kWriteFailed;
}

void SafeFileWriter::Abort() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
  temp_path_.clear();
  pending_.clear();
  failed_ = false;
  streaming_ = false;
}

FileStatus SafeWriteFile(const std::string& target, std::string_view bytes) {
  SafeFileWriter writer;
  FileStatus status = writer.Open(target);
  if (status != FileStatus::kOk) return status;
  writer.Write(bytes);
  return writer.Commit();
}

// ---------------------------------------------------------------------------
// Policy and identity

StreamPolicy SetStreamPolicy(StreamPolicy policy) {
  const StreamPolicy before = Policy();
  Policy() = policy;
  return before;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// ---------------------------------------------------------------------------
// FileFaults

void FileFaults::Reset() { Faults() = FaultPlan{}; }

void FileFaults::FailAt(FileOp op, int nth, bool persistent) {
  int i = static_cast<int>(op);
  Faults().fail_at[i] = nth;
  Faults().persistent[i] = persistent;
}

int FileFaults::Count(FileOp op) {
  return Faults().count[static_cast<int>(op)];
}

bool FileFaults::ShouldFail(FileOp op) {
  FaultPlan& plan = Faults();
  int i = static_cast<int>(op);
  int n = ++plan.count[i];
  int at = plan.fail_at[i];
  if (at <= 0) return false;
  return n == at || (plan.persistent[i] && n > at);
}

}  // namespace vexlorm
