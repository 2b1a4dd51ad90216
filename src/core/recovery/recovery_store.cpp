/*
 * Keeps a recovery copy of the modified document in a folder that one process at a time may write,
 * and hands out the copies earlier runs left there. Open takes the folder, then the lock, and only
 * then tidies up and sets an old copy aside under a kept name. Write and WriteSoon snapshot the
 * document on the caller's thread, and a single background thread turns the snapshot into bytes
 * and writes them. The two threads share the waiting snapshot, the generation counters and the
 * last result under mutex_, with changed_ signalling both ways. The left-over calls work on the
 * front of left_overs_, the newest copy.
 */
#include "recovery/recovery_store.h"

#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/document.h"
#include "platform/host.h"
#include "recovery/recovery_copy.h"

namespace vexlorm {

namespace {

// The name the running process writes to. The kept and damaged names below begin with it but go on
// with a tag and a time.
constexpr char kCopyName[] = "Vexlorm.recovery";
constexpr char kLockName[] = "lock";
constexpr std::string_view kKeptTag = "Vexlorm.recovery.kept-";
constexpr std::string_view kDamagedTag = "Vexlorm.recovery.damaged-";
constexpr std::int64_t kDaySeconds = 24 * 60 * 60;
constexpr std::int64_t kTemporaryLifeSeconds = kDaySeconds;
constexpr std::int64_t kDamagedLifeSeconds = 30 * kDaySeconds;

// The TIME and the number N of a name "TAG" TIME ["-" N]: seconds since 1970
// and 1 when there is no number; nullopt for any other name.
std::optional<std::pair<std::int64_t, int>> TimeInName(std::string_view name,
                                                       std::string_view tag) {
  // "Vexlorm.recovery.kept-1700000000-2" gives {1700000000, 2}, and the same name without "-2"
  // gives {1700000000, 1}.
  if (name.substr(0, tag.size()) != tag) return std::nullopt;
  name.remove_prefix(tag.size());
  const auto number = [](std::string_view digits) -> std::optional<long long> {
    // Eighteen digits stay below the largest 64-bit value, about 9.2e18, so the sum below cannot
    // overflow.
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    long long value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  const std::size_t dash = name.find('-');
  // Without a dash the count is npos, and substr takes the whole rest as the time.
  const std::optional<long long> time = number(name.substr(0, dash));
  if (!time) return std::nullopt;
  if (dash == std::string_view::npos) return std::make_pair(*time, 1);
  const std::optional<long long> n = number(name.substr(dash + 1));
  // FreeName writes no number for the first name and starts at 2, so a "-1" is not one of its
  // names.
  if (!n || *n < 2 || *n > 1000000) return std::nullopt;
  return std::make_pair(*time, static_cast<int>(*n));
}

// "TAG" TIME, or with "-N" from 2 on, that is not taken in `folder`; empty
// when every number is.
std::string FreeName(const RecoveryFolder& folder, std::string_view tag,
                     std::int64_t time) {
  // A minus sign would be read back by TimeInName as the dash before N, so a time before 1970 is
  // written as 0.
  const std::string base =
      std::string(tag) + std::to_string(time < 0 ? 0 : time);
  for (int n = 1; n < 1000; ++n) {
    const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    // The name can still be taken between this look and the rename, which is why callers rename
    // without replacing.
    if (!folder.Holds(name)) return name;
  }
  return std::string();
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

  // Copies everything by value, so the writer thread never touches the live document while the
  // user goes on editing it.
  RecoverySnapshot(const Document& document, std::int64_t at) : time(at) {
    for (int g = 0; g < kGenreCount; ++g) {
      const ListTexts list = document.List(g).Entries();
      // Drops the end marker, the last entry of the list. Bytes inserts into a new document that
      // brings its own marker.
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
    // Moves the texts out of the snapshot, so it can be called only once.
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

// Defined here because waiting_ owns a RecoverySnapshot, and that type is complete only in this
// file.
RecoveryStore::RecoveryStore() = default;

// Takes XDG_STATE_HOME when it is an absolute path, else .local/state under an absolute home. With
// neither the result is empty, which RecoveryFolder::Open refuses.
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
  // A base of "/" is emptied so that the result is "/Vexlorm/recovery" and does not begin with two
  // slashes.
  if (base == "/") base.clear();
  return base + "/Vexlorm/recovery";
}

// Lets a write in progress finish but drops a snapshot still waiting. The lock file is closed only
// after the thread has ended, so no other process can become the writer while this one is still
// writing.
RecoveryStore::~RecoveryStore() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, or the writer could test its condition, miss the change and then sleep
    // through the notification.
    stopping_ = true;
  }
  changed_.notify_all();
  if (writer_thread_.joinable()) writer_thread_.join();
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

RecoveryStore::OpenResult RecoveryStore::Open(const std::string& directory,
                                              int auto_save) {
  return Open(directory, auto_save,
              static_cast<std::int64_t>(std::time(nullptr)));
}

RecoveryStore::OpenResult RecoveryStore::Open(const std::string& directory,
                                              int auto_save, std::int64_t now) {
  auto_save_ = auto_save > 0 ? auto_save : 0;
  if (!folder_.Open(directory)) return OpenResult::kNoDirectory;
  copy_path_ = folder_.PathOf(kCopyName);
  lock_fd_ = folder_.OpenLockFile(kLockName);
  if (lock_fd_ < 0) return OpenResult::kNoDirectory;
  // Released by the system however the process ends, a kill included.
  if (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lock_fd_);
    // writer_ stays false here, so Remove will not touch the copy of the process that holds the
    // lock.
    lock_fd_ = -1;
    return OpenResult::kOtherWriter;
  }
  writer_ = true;
  // Both steps rename or remove files, so they wait until the lock is held. Without it they could
  // take away the live copy of another run.
  CleanUp(now);
  FindLeftOvers(now);
  return OpenResult::kWriter;
}

// Temporary files are judged by their modification time, damaged copies by the time in their name.
// Kept copies match neither test and stay until the user has answered for them.
void RecoveryStore::CleanUp(std::int64_t now) {
  const std::string_view temporary = RecoveryFolder::kTemporaryPrefix;
  for (const RecoveryFolder::Entry& entry : folder_.Entries()) {
    const std::string_view name = entry.name;
    if (name.substr(0, temporary.size()) == temporary) {
      if (now - entry.modified_seconds > kTemporaryLifeSeconds)
        folder_.Remove(entry.name);
      continue;
    }
    const auto named = TimeInName(name, kDamagedTag);
    // A copy set aside at 1000 stays up to and including 2593000, which is 30 days of 86400
    // seconds later.
    if (named && now - named->first > kDamagedLifeSeconds)
      folder_.Remove(entry.name);
  }
}

void RecoveryStore::FindLeftOvers(std::int64_t now) {
  if (folder_.Holds(kCopyName)) {
    const std::string kept = FreeName(folder_, kKeptTag, now);
    // Renamed without replacing, so an older kept copy is not lost. If it fails, the copy stays
    // under the name this run writes to, and copy_stuck_ keeps Remove from deleting it before the
    // user was asked.
    copy_stuck_ = kept.empty() || !folder_.Rename(kCopyName, kept, false);
  }
  struct Found {
    std::int64_t time;
    int n;
    std::string name;
  };
  std::vector<Found> found;
  for (RecoveryFolder::Entry& entry : folder_.Entries()) {
    if (const auto named = TimeInName(entry.name, kKeptTag))
      found.push_back({named->first, named->second, std::move(entry.name)});
  }
  // Newest time first, and within one second the higher number first, since FreeName gave it out
  // later: kept-100-2 comes before kept-100.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.time != b.time ? a.time > b.time : a.n > b.n;
  });
  left_overs_.clear();
  // One that could not be set aside is the newest of all.
  if (copy_stuck_) left_overs_.push_back(kCopyName);
  for (Found& f : found) left_overs_.push_back(std::move(f.name));
}

std::string RecoveryStore::left_over_path() const {
  return left_overs_.empty() ? std::string()
                             : folder_.PathOf(left_overs_.front());
}

RecoveryReadResult RecoveryStore::ReadLeftOver() const {
  if (left_overs_.empty()) return ReadRecoveryCopyAt(-1, std::string());
  return ReadRecoveryCopyAt(folder_.fd(), left_overs_.front());
}

// Moves the restored copy back to the name this run writes. The next write then replaces it, and
// Remove deletes it once the document is saved.
void RecoveryStore::AdoptLeftOver() {
  if (left_overs_.empty()) return;
  const std::string name = std::move(left_overs_.front());
  left_overs_.erase(left_overs_.begin());
  if (name == kCopyName) {
    copy_stuck_ = false;
    return;
  }
  // Nothing this run wrote before may land on it afterwards.
  StopWrites();
  folder_.Rename(name, kCopyName, true);
}

void RecoveryStore::DiscardLeftOver() {
  if (left_overs_.empty()) return;
  const std::string name = std::move(left_overs_.front());
  left_overs_.erase(left_overs_.begin());
  if (name == kCopyName) {
    // Must be cleared first, because Remove returns early while it is set.
    copy_stuck_ = false;
    Remove();
    return;
  }
  folder_.Remove(name);
}

// Only picks a name and renames nothing, so that the user can be told the path before
// SetDamagedAside uses it. When no name is free it gives the path the file already has.
std::string RecoveryStore::DamagedPath(std::int64_t time) const {
  const std::string name = FreeName(folder_, kDamagedTag, time);
  return name.empty() ? left_over_path() : folder_.PathOf(name);
}

void RecoveryStore::SetDamagedAside(const std::string& damaged_path) {
  if (left_overs_.empty()) return;
  const std::string name = std::move(left_overs_.front());
  left_overs_.erase(left_overs_.begin());
  // The folder's path with a slash at its end. A path that does not go on beyond this prefix
  // leaves the file where it is, though it is off the list by now.
  const std::string folder_prefix = folder_.PathOf("");
  if (damaged_path.size() <= folder_prefix.size() ||
      damaged_path.compare(0, folder_prefix.size(), folder_prefix) != 0)
    return;
  const std::string damaged = damaged_path.substr(folder_prefix.size());
  // When the rename fails, copy_stuck_ stays set and Remove goes on leaving the file alone.
  if (folder_.Rename(name, damaged, false) && name == kCopyName)
    copy_stuck_ = false;
}

// Writes nothing itself. The listener is called at each change, not just at the first since the
// last write.
void RecoveryStore::MarkStale() {
  if (!writes()) return;
  stale_ = true;
  if (stale_listener) stale_listener();
}

std::uint64_t RecoveryStore::Queue(const Document& document,
                                   std::int64_t time) {
  // The whole document is copied before the mutex is taken, so the writer thread is not held up by
  // it.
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
  // Tests for "at least": if snapshot 4 was replaced by 5 before it was written, whoever waits for
  // 4 wakes when finished_ becomes 5.
  changed_.wait(lock, [&] { return finished_ >= generation; });
}

void RecoveryStore::WriterLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || waiting_; });
    // Looked at before waiting_, so a snapshot queued just before the end is not written.
    if (stopping_) return;
    std::unique_ptr<RecoverySnapshot> snapshot = std::move(waiting_);
    const std::uint64_t generation = snapshot->generation;
    // Set before the mutex is released, so StopWrites cannot take the time between picking up the
    // snapshot and writing it for an idle thread.
    in_flight_ = true;
    // Building the bytes and syncing the file can be slow, and the window's thread must be able to
    // queue meanwhile.
    lock.unlock();
    const std::optional<std::string> bytes = snapshot->Bytes();
    const FileStatus result =
        bytes ? folder_.WriteFile(kCopyName, *bytes) : FileStatus::kWriteFailed;
    snapshot.reset();
    lock.lock();
    last_result_ = result;
    finished_ = generation;
    in_flight_ = false;
    changed_.notify_all();
  }
}

void RecoveryStore::WriteSoon(const Document& document, std::int64_t time) {
  if (!writes() || !document.modified()) return;
  // Cleared once the snapshot is taken, not once it is on disk. A failed write shows up through
  // TellFailure.
  stale_ = false;
  Queue(document, time);
}

FileStatus RecoveryStore::Write(const Document& document, std::int64_t time) {
  if (!writes() || !document.modified()) return FileStatus::kOk;
  stale_ = false;
  const std::uint64_t generation = Queue(document, time);
  // The write may already be done by now. WaitFor then returns at once, since it compares
  // generations and does not depend on catching the notification.
  std::unique_lock<std::mutex> lock(mutex_);
  WaitFor(generation, lock);
  return last_result_.value_or(FileStatus::kOk);
}

void RecoveryStore::TellFailure(Host& host) {
  std::optional<FileStatus> result;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Takes the result out, so one result is not told twice. The mutex is free again before the
    // message shows, and the writer can go on behind it.
    result = last_result_;
    last_result_.reset();
  }
  if (!result) return;
  if (*result == FileStatus::kOk) {
    failure_told_ = false;
    return;
  }
  // A run of failures is told once, and a success in between arms the message again: fail, fail,
  // success, fail gives two messages when each result is looked at.
  if (failure_told_) return;
  failure_told_ = true;
  ShowFileError(host, "復元用ファイルを書き込めません", copy_path_);
}

void RecoveryStore::StopWrites() {
  std::unique_lock<std::mutex> lock(mutex_);
  waiting_.reset();
  changed_.wait(lock, [this] { return !in_flight_; });
  // Counts the dropped snapshot as finished, or a caller in WaitFor would wait for a write that
  // will not come.
  finished_ = queued_;
  last_result_.reset();
}

void RecoveryStore::Remove() {
  stale_ = false;
  // A stuck copy is an earlier run's work that nobody has answered for yet, so it is not this
  // run's to delete.
  if (!writer_ || copy_stuck_) return;
  // Nothing written before this call may land after it.
  StopWrites();
  folder_.Remove(kCopyName);
}

}  // namespace vexlorm
