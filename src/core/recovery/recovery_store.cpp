/*
 * Keeps one recovery file per directory, guarded by a lock held from Open to the destructor. Open
 * settles whether this store is the writer and whether a file was left over, and the later calls
 * act on those two flags. Queue copies the document on the caller's thread into a single waiting
 * slot; WriterLoop takes it from there and builds and writes the bytes with the mutex released.
 * Generation numbers tie the two sides together: Write waits until its own snapshot or a newer one
 * is finished, and Remove empties the slot and waits out a running write before it unlinks the
 * file.
 */
#include "recovery/recovery_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "platform/host.h"
#include "recovery/recovery_copy.h"

namespace vexlorm {

namespace {

constexpr char kCopyName[] = "Vexlorm.recovery";
constexpr char kLockName[] = "lock";

// Makes each missing directory of `path` with mode 0700 (the base directory
// rules' mode for the state directory and what lies under it).
bool MakeDirectories(const std::string& path) {
  // The search starts at index 1 to pass over the root slash. For "/a/b" it makes "/a", then
  // "/a/b", where find gives npos and substr takes the whole path.
  for (std::size_t slash = path.find('/', 1);;
       slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    // EEXIST also comes back when a plain file has the name; the next mkdir below it, or the
    // S_ISDIR test in MakePrivate, fails in that case.
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

// The directory itself (not a link), the user's, and closed to group and
// others afterwards.
bool MakePrivate(const std::string& directory) {
  struct stat st;
  if (::lstat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
      st.st_uid != ::geteuid())
    return false;
  if ((st.st_mode & 077) != 0 && ::chmod(directory.c_str(), 0700) != 0)
    return false;
  return true;
}

}  // namespace

// What a copy needs of the document, copied on the window's thread.
struct RecoverySnapshot {
  std::array<std::vector<std::string>, kGenreCount>
      entries;  // markers left out
  std::array<std::string, kGenreCount> genre_names;
  int genre = 0;
  std::string source_path, quiz_data_path, player_data_file_name;
  Document::LoadedPathLine quiz_data_path_line;
  FileStamp source_stamp;
  std::int64_t time = 0;
  std::uint64_t generation = 0;

  RecoverySnapshot(const Document& document, std::int64_t at) : time(at) {
    for (int g = 0; g < kGenreCount; ++g) {
      const ListTexts list = document.List(g).Entries();
      // Drops the last entry, the list's closing marker. The list must hold at least that one, as
      // end() - 1 is not valid on an empty range.
      entries[g].assign(list.begin(), list.end() - 1);
    }
    genre_names = document.GenreNames();
    genre = document.current_genre();
    source_path = document.source_path;
    quiz_data_path = document.quiz_data_path;
    player_data_file_name = document.player_data_file_name;
    quiz_data_path_line = document.quiz_data_path_line;
    source_stamp = document.source_stamp;
  }

  // A document of the writer thread's own, with no view.
  std::optional<std::string> Bytes() {
    // The members are moved into this document, so a snapshot can give its bytes only once.
    Document document;
    for (int g = 0; g < kGenreCount; ++g)
      document.List(g).InsertStrings(0, std::move(entries[g]));
    document.SetGenreNames(genre_names);
    document.SwitchGenre(genre);
    document.source_path = std::move(source_path);
    document.quiz_data_path = std::move(quiz_data_path);
    document.player_data_file_name = std::move(player_data_file_name);
    document.quiz_data_path_line = std::move(quiz_data_path_line);
    document.source_stamp = std::move(source_stamp);
    return RecoveryCopyBytes(document, time);
  }
};

RecoveryStore::RecoveryStore() = default;

std::string RecoveryDirectory(const char* xdg_state_home, const char* home) {
  std::string base;
  if (xdg_state_home && xdg_state_home[0] == '/') {
    base = xdg_state_home;
  } else if (home && home[0] == '/') {
    base = std::string(home) + "/.local/state";
  } else {
    return std::string();
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // The loop above keeps a lone slash, so "/" is emptied here and gives "/Vexlorm/recovery", not a
  // path with two leading slashes.
  if (base == "/") base.clear();
  return base + "/Vexlorm/recovery";
}

// A snapshot still waiting is dropped, because the loop tests stopping_ first, while a write under
// way is finished before join returns. The lock is closed last, so no other editor becomes the
// writer during that write.
RecoveryStore::~RecoveryStore() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (writer_thread_.joinable()) writer_thread_.join();
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

RecoveryStore::OpenResult RecoveryStore::Open(const std::string& directory,
                                              int auto_save) {
  auto_save_ = auto_save > 0 ? auto_save : 0;
  if (directory.empty() || directory[0] != '/' || !MakeDirectories(directory) ||
      !MakePrivate(directory))
    return OpenResult::kNoDirectory;
  copy_path_ = directory + "/" + kCopyName;
  const std::string lock_path = directory + "/" + kLockName;
  // O_CLOEXEC keeps a program started from here from inheriting the descriptor and holding the
  // lock after this process ends. O_NOFOLLOW makes the open fail when the name is a symbolic link.
  lock_fd_ = ::open(lock_path.c_str(),
                    O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock_fd_ < 0) return OpenResult::kNoDirectory;
  // Released by the system however the process ends, a kill included.
  if (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lock_fd_);
    // Keeps the destructor from closing the same descriptor again.
    lock_fd_ = -1;
    return OpenResult::kOtherWriter;
  }
  writer_ = true;
  struct stat st;
  // Looked up only once the lock is held; otherwise the live copy of another running editor would
  // pass for one left over.
  left_over_ = ::lstat(copy_path_.c_str(), &st) == 0;
  return OpenResult::kWriter;
}

void RecoveryStore::MarkStale() {
  if (!writes()) return;
  stale_ = true;
  if (stale_listener) stale_listener();
}

std::uint64_t RecoveryStore::Queue(const Document& document,
                                   std::int64_t time) {
  // Copied before the mutex is taken, so the writer thread is not held up by a long document.
  auto snapshot = std::make_unique<RecoverySnapshot>(document, time);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!writer_thread_.joinable())
    writer_thread_ = std::thread([this] { WriterLoop(); });
  // A snapshot still waiting is older than this one: it is dropped, and
  // whoever waits for it waits for this one.
  snapshot->generation = ++queued_;
  waiting_ = std::move(snapshot);
  changed_.notify_all();
  return queued_;
}

void RecoveryStore::WaitFor(std::uint64_t generation,
                            std::unique_lock<std::mutex>& lock) {
  // The test is >= because a replaced snapshot is never written itself: when 6 replaces 5, whoever
  // waits for 5 goes on once finished_ is 6.
  changed_.wait(lock, [&] { return finished_ >= generation; });
}

void RecoveryStore::WriterLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || waiting_; });
    if (stopping_) return;
    std::unique_ptr<RecoverySnapshot> snapshot = std::move(waiting_);
    // Kept apart because the snapshot is freed before finished_ is set.
    const std::uint64_t generation = snapshot->generation;
    in_flight_ = true;
    // With the mutex free, Queue can fill the slot again during a slow write; in_flight_ tells
    // Remove that the file may still change.
    lock.unlock();
    const std::optional<std::string> bytes = snapshot->Bytes();
    const FileStatus result =
        bytes ? SafeWriteFile(copy_path_, *bytes) : FileStatus::kWriteFailed;
    snapshot.reset();
    lock.lock();
    last_result_ = result;
    finished_ = generation;
    in_flight_ = false;
    changed_.notify_all();
  }
}

void RecoveryStore::WriteSoon(const Document& document, std::int64_t time) {
  if (!writes() || left_over_ || !document.modified()) return;
  stale_ = false;
  Queue(document, time);
}

FileStatus RecoveryStore::Write(const Document& document, std::int64_t time) {
  if (!writes() || left_over_ || !document.modified()) return FileStatus::kOk;
  stale_ = false;
  const std::uint64_t generation = Queue(document, time);
  std::unique_lock<std::mutex> lock(mutex_);
  WaitFor(generation, lock);
  return last_result_.value_or(FileStatus::kOk);
}

void RecoveryStore::TellFailure(Host& host) {
  std::optional<FileStatus> result;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taking the result out means a finished write is judged once, and the message below appears
    // with the mutex free, so an open dialog does not stop the writer.
    result = last_result_;
    last_result_.reset();
  }
  if (!result) return;
  if (*result == FileStatus::kOk) {
    failure_told_ = false;
    return;
  }
  if (failure_told_) return;
  failure_told_ = true;
  ShowFileError(host, "復元用ファイルを書き込めません", copy_path_);
}

void RecoveryStore::Remove() {
  stale_ = false;
  if (!writer_ || left_over_) return;
  {
    // Nothing written before this call may land after it.
    std::unique_lock<std::mutex> lock(mutex_);
    waiting_.reset();
    changed_.wait(lock, [this] { return !in_flight_; });
    // The generations dropped above will not be written, so they count as finished and a later
    // WaitFor on one returns at once.
    finished_ = queued_;
    last_result_.reset();
  }
  ::unlink(copy_path_.c_str());
}

void RecoveryStore::DiscardLeftOver() {
  // Cleared first, because Remove returns early while it is set.
  left_over_ = false;
  Remove();
}

std::string RecoveryStore::SetAside(std::int64_t time) {
  const std::string base = copy_path_ + ".damaged-" + std::to_string(time);
  // For time 100 the names tried end in ".damaged-100", ".damaged-100-2" and so on up to "-999".
  // Taken names are skipped by lstat, since rename would silently replace an existing file.
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    struct stat st;
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (::rename(copy_path_.c_str(), aside.c_str()) != 0) break;
    left_over_ = false;
    return aside;
  }
  // left_over_ stays set here, so Write and Remove go on leaving the file alone.
  return copy_path_;
}

}  // namespace vexlorm
