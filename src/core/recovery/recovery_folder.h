// The recovery directory, opened once. Every later look-up, write, rename
// and removal is made relative to the open descriptor, so no path is looked
// up again: someone who can change a folder above it (a shared disk, a state
// folder under /tmp) cannot swap in another folder, and a name in it that is
// a symbolic link is never followed. The directory is checked on the
// descriptor itself: a directory, the user's own, closed to group and
// others.
#ifndef VEXLORM_RECOVERY_RECOVERY_FOLDER_H_
#define VEXLORM_RECOVERY_RECOVERY_FOLDER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_file.h"

namespace vexlorm {

class RecoveryFolder {
 public:
  RecoveryFolder() = default;
  ~RecoveryFolder();
  RecoveryFolder(const RecoveryFolder&) = delete;
  RecoveryFolder& operator=(const RecoveryFolder&) = delete;

  // Makes the missing directories of the absolute `path` with mode 0700,
  // then opens the last one without following a link. False, and nothing
  // open, when it is not a directory or not the user's, or cannot be closed
  // to group and others.
  bool Open(const std::string& path);
  bool is_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // The path of `name` in the folder as it was opened, for messages.
  std::string PathOf(std::string_view name) const;

  // Whether `name` is there, whatever it is (a link is not followed).
  bool Holds(const std::string& name) const;
  // A descriptor for the lock file, made 0600 when missing; -1 on failure.
  int OpenLockFile(const std::string& name) const;
  // Writes `bytes` as `name` the safe way: a new temporary file (created
  // with O_EXCL, mode 0600), written, synced, renamed over `name` and the
  // folder synced. On failure the temporary file goes and `name` is as it
  // was.
  FileStatus WriteFile(const std::string& name, std::string_view bytes);
  // Renames `from` to `to`; with `replace` false an existing `to` is never
  // replaced (false then).
  bool Rename(const std::string& from, const std::string& to, bool replace);
  // Removes `name` (a file, or the link itself).
  bool Remove(const std::string& name);

  struct Entry {
    std::string name;
    std::int64_t modified_seconds = 0;
  };
  // The names in the folder other than "." and "..".
  std::vector<Entry> Entries() const;

  // The start of the temporary files' names: a hidden name that no one
  // takes for a copy.
  static constexpr char kTemporaryPrefix[] = ".Vexlorm.recovery.vexlorm-";

 private:
  void Close();

  int fd_ = -1;
  std::string path_;
};

}  // namespace vexlorm

#endif  // VEXLORM_RECOVERY_RECOVERY_FOLDER_H_
