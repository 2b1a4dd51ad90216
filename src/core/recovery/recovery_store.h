// Where the recovery copy lives and who writes it. The copies are files in
// the user's state directory, $XDG_STATE_HOME/Vexlorm/recovery/ (else
// ~/.local/state/Vexlorm/recovery/), a directory closed to everyone but the
// user and opened once (RecoveryFolder): nothing there is looked up by path
// again. A lock file there, held for the whole run, makes one editor its
// writer: an editor that cannot take it (another one runs) neither offers
// nor writes copies.
//
// The running editor's copy is "Vexlorm.recovery". A copy found there at the
// start (the run before did not end cleanly) is first renamed
// "Vexlorm.recovery.kept-TIME", so this run keeps its own copies while that
// one waits for the start-up question; a kept copy stays until the question
// is answered (はい makes it this run's copy, いいえ removes it), and one
// whose question never got an answer is offered again at the next start.
// A copy that cannot be read becomes "Vexlorm.recovery.damaged-TIME" once
// the question's place has told the author its name; those go after 30
// days, and the temporary files of a write that was killed after a day.
//
// At 100,000 questions, building and writing a copy takes about a tenth of
// a second, most of it formatting, hashing and the sync
// (bench/recovery_copy_bench). So the window's thread only copies the
// document's lists (a few milliseconds) and one writer thread of the store
// does the rest. Writes run one at a time in the order asked, a newer
// snapshot replacing one still waiting, and Remove waits for a write under
// way, so no copy written before a save can land after it.
#ifndef VEXLORM_RECOVERY_RECOVERY_STORE_H_
#define VEXLORM_RECOVERY_RECOVERY_STORE_H_

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/byte_file.h"
#include "recovery/recovery_copy.h"
#include "recovery/recovery_folder.h"

namespace vexlorm {

class Document;
class Host;
struct RecoverySnapshot;

// The recovery directory for these environment values (null: unset). An
// XDG_STATE_HOME that is empty or not absolute is ignored, as the base
// directory rules say; with no usable HOME either, there is none ("").
std::string RecoveryDirectory(const char* xdg_state_home, const char* home);

// The seconds a change waits for the next one before the copy is written.
inline constexpr int kRecoveryQuietSeconds = 2;

class RecoveryStore {
 public:
  enum class OpenResult {
    kWriter,       // the lock is ours: this editor keeps the copies
    kOtherWriter,  // another editor holds the lock
    kNoDirectory,  // the directory could not be made private to the user
  };

  RecoveryStore();
  ~RecoveryStore();
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  // Makes `directory` (and its parents) with mode 0700, opens it, checks it
  // is the user's and closes it to group and others, and takes the lock.
  // The writer then cleans old temporaries and damaged copies and sets a
  // copy left over aside under a kept name, at `now` (seconds since 1970).
  // `auto_save` is the AutoSave setting in seconds: 0 (or less) keeps a
  // writer from writing, though a copy left over is still found and offered.
  OpenResult Open(const std::string& directory, int auto_save,
                  std::int64_t now);
  OpenResult Open(const std::string& directory, int auto_save);

  bool is_writer() const { return writer_; }
  // Copies are written: the writer, with AutoSave on.
  bool writes() const { return writer_ && auto_save_ > 0 && !copy_stuck_; }
  int auto_save_seconds() const { return auto_save_; }
  // This run's copy.
  const std::string& copy_path() const { return copy_path_; }

  // The editor's marks. MarkStale tells `stale_listener` (the window's
  // timers) when copies are written.
  void MarkStale();
  bool stale() const { return stale_; }
  std::function<void()> stale_listener;

  // Writes the copy of a modified document, stale or not, as it is now, at
  // `time` (seconds since 1970), and waits until it is written. Nothing for
  // an unmodified document, or when no copies are written (kOk then).
  FileStatus Write(const Document& document, std::int64_t time);
  // The same on the writer thread: returns once the document is copied.
  void WriteSoon(const Document& document, std::int64_t time);
  // Tells the author when a write failed: "復元用ファイルを書き込めません"
  // once, and again only after a write has succeeded since, so a full disk
  // does not ask every few seconds.
  void TellFailure(Host& host);
  // The changes are saved or discarded: this run's copy goes. Kept copies
  // of earlier runs are not touched.
  void Remove();

  // Copies kept from earlier runs, found by Open (only a writer looks), the
  // newest first. The calls below deal with the first; until one of them
  // does, it stays as it is, whatever this run writes or removes.
  bool has_left_over() const { return !left_overs_.empty(); }
  std::string left_over_path() const;
  RecoveryReadResult ReadLeftOver() const;
  // Restored: the copy becomes this run's own.
  void AdoptLeftOver();
  // Declined: the copy goes.
  void DiscardLeftOver();
  // A copy that cannot be read: the name it is to be kept under, beside the
  // copy, "Vexlorm.recovery.damaged-TIME" (and a number when taken), as a
  // path for the message that names it.
  std::string DamagedPath(std::int64_t time) const;
  // Once the message has named it: the copy takes that name, is offered no
  // more and goes 30 days later. A rename that fails leaves it kept for the
  // next start.
  void SetDamagedAside(const std::string& damaged_path);

 private:
  // Removes temporaries of killed writes older than a day and damaged
  // copies named more than 30 days before `now`.
  void CleanUp(std::int64_t now);
  // Sets "Vexlorm.recovery" aside as a kept copy and lists the kept ones.
  void FindLeftOvers(std::int64_t now);
  // Waits for a write under way and drops one still waiting.
  void StopWrites();
  // Queues a snapshot of `document`; the generation that will write it.
  std::uint64_t Queue(const Document& document, std::int64_t time);
  void WaitFor(std::uint64_t generation, std::unique_lock<std::mutex>& lock);
  void WriterLoop();

  RecoveryFolder folder_;
  std::string copy_path_;
  int lock_fd_ = -1;
  bool writer_ = false;
  int auto_save_ = 0;
  bool stale_ = false;
  bool failure_told_ = false;
  // "Vexlorm.recovery" was left over and could not be set aside: this run
  // writes nothing, so it cannot replace it.
  bool copy_stuck_ = false;
  std::vector<std::string> left_overs_;  // names in the folder, newest first

  // Shared with the writer thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::unique_ptr<RecoverySnapshot> waiting_;
  std::uint64_t queued_ = 0;    // the last generation handed to the writer
  std::uint64_t finished_ = 0;  // the last one written: all before are final
  bool in_flight_ = false;      // the writer is writing
  std::optional<FileStatus> last_result_;  // of the last write finished
  bool stopping_ = false;
  std::thread writer_thread_;
};

}  // namespace vexlorm

#endif  // VEXLORM_RECOVERY_RECOVERY_STORE_H_
