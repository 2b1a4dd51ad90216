// Where the recovery copy lives and who writes it. The copy is one file in
// the user's state directory, $XDG_STATE_HOME/Vexlorm/recovery/ (else
// ~/.local/state/Vexlorm/recovery/), a directory closed to everyone but the
// user. A lock file there, held for the whole run, makes one editor its
// writer: an editor that cannot take it (another one runs) neither offers
// nor writes copies.
#ifndef VEXLORM_RECOVERY_RECOVERY_STORE_H_
#define VEXLORM_RECOVERY_RECOVERY_STORE_H_

#include <cstdint>
#include <functional>
#include <string>

#include "platform/byte_file.h"

namespace vexlorm {

class Document;
class Host;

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

  RecoveryStore() = default;
  ~RecoveryStore();
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  // Makes `directory` (and its parents) with mode 0700, closes it to group
  // and others when it is the user's, and takes the lock. `auto_save` is the
  // AutoSave setting in seconds: 0 (or less) keeps a writer from writing,
  // though a copy left over is still found and offered.
  OpenResult Open(const std::string& directory, int auto_save);

  bool is_writer() const { return writer_; }
  // Copies are written: the writer, with AutoSave on.
  bool writes() const { return writer_ && auto_save_ > 0; }
  int auto_save_seconds() const { return auto_save_; }
  const std::string& copy_path() const { return copy_path_; }

  // The editor's marks. MarkStale tells `stale_listener` (the window's
  // timers) when copies are written.
  void MarkStale();
  bool stale() const { return stale_; }
  std::function<void()> stale_listener;

  // Writes the copy of a modified document now, stale or not, at `time`
  // (seconds since 1970). Nothing for an unmodified document, or when no
  // copies are written (kOk then).
  FileStatus Write(const Document& document, std::int64_t time);
  // Write, telling the author when it fails: "復元用ファイルを書き込めません"
  // once, and again only after a write has succeeded since, so a full disk
  // does not ask every few seconds.
  void WriteTellingFailure(const Document& document, Host& host,
                           std::int64_t time);
  // The changes are saved or discarded: the copy goes.
  void Remove();

  // A copy left over from an earlier run, found by Open (only a writer
  // looks). Until it is dealt with by one of the three calls below, Write
  // and Remove leave it alone, so nothing run before the start-up question
  // can lose it.
  bool has_left_over() const { return left_over_; }
  // Restored: the copy is this run's own from now on.
  void AdoptLeftOver() { left_over_ = false; }
  // Declined: the copy goes.
  void DiscardLeftOver();
  // A copy that cannot be read is renamed out of the way, beside the copy
  // with ".damaged-TIME" (and a number when taken), so it is kept and no
  // later start offers it. Returns the name it has now; the copy's own when
  // the rename failed.
  std::string SetAside(std::int64_t time);

 private:
  std::string copy_path_;
  int lock_fd_ = -1;
  bool writer_ = false;
  int auto_save_ = 0;
  bool stale_ = false;
  bool failure_told_ = false;
  bool left_over_ = false;
};

}  // namespace vexlorm

#endif  // VEXLORM_RECOVERY_RECOVERY_STORE_H_
