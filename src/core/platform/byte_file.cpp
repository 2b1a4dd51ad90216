#include "platform/byte_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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

// A save through a symbolic link replaces the file it points to, not the
// link itself.
std::string ResolveTarget(const std::string& target) {
  struct stat st;
  if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
  char* resolved = ::realpath(target.c_str(), nullptr);
  if (resolved == nullptr) return target;
  std::string out(resolved);
  std::free(resolved);
  return out;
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
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileStatus::kCannotOpen;
  fd_ = fd;
  buffer_.clear();
  buffer_.reserve(kBlockSize);
  buffer_pos_ = 0;
  buffer_start_ = 0;
  position_ = 0;
  error_ = false;
  return FileStatus::kOk;
}

bool InputFile::Fill() {
  if (fd_ < 0 || error_) return false;
  buffer_start_ += buffer_.size();
  buffer_.resize(kBlockSize);
  ssize_t n = ReadSome(fd_, buffer_.data(), kBlockSize);
  if (n < 0) {
    error_ = true;
    n = 0;
  }
  buffer_.resize(static_cast<std::size_t>(n));
  buffer_pos_ = 0;
  return n > 0;
}

long InputFile::Read(char* buffer, std::size_t size) {
  if (fd_ < 0 || error_) return -1;
  std::size_t done = 0;
  while (done < size) {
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

FileStatus ReadWholeFile(const std::string& path, std::string* out) {
  out->clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileStatus::kCannotOpen;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    out->reserve(static_cast<std::size_t>(st.st_size));
  char block[kBlockSize];
  for (;;) {
    ssize_t n = ReadSome(fd, block, sizeof block);
    if (n < 0) {
      ::close(fd);
      out->clear();
      return FileStatus::kReadFailed;
    }
    if (n == 0) break;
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
  target_ = ResolveTarget(target);
  failed_ = false;
  pending_.clear();
  if (FileFaults::ShouldFail(FileOp::kCreate)) return FileStatus::kCannotCreate;

  // A hidden name beside the target, so the rename stays inside one file
  // system and no one takes a half-written file for a document.
  std::string name =
      DirectoryOf(target_) + "/." + NameOf(target_) + ".vexlorm-XXXXXX";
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
// their rename: ".NAME.vexlorm-XXXXXX" beside it, untouched for an hour (a
// save of the same file by another process is never that slow).
void RemoveStaleTemporaries(const std::string& target) {
  const std::string directory = DirectoryOf(target);
  const std::string prefix = "." + NameOf(target) + ".vexlorm-";
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
      continue;
    const std::string path = directory + "/" + name;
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

void SafeFileWriter::Abort() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
  temp_path_.clear();
  pending_.clear();
  failed_ = false;
}

FileStatus SafeWriteFile(const std::string& target, std::string_view bytes) {
  SafeFileWriter writer;
  FileStatus status = writer.Open(target);
  if (status != FileStatus::kOk) return status;
  writer.Write(bytes);
  return writer.Commit();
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
