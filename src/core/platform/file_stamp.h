// What a file looked like on disk when the program last read or wrote it:
// enough to tell that another program has written it since. A program that
// writes in place changes the size or the modification time; one that
// writes a new file and renames it over the old one changes the inode.
// Timestamps tick as coarsely as the file system's clock (a few
// milliseconds), so a same-size write within one tick of ours goes unseen.
#ifndef VEXLORM_PLATFORM_FILE_STAMP_H_
#define VEXLORM_PLATFORM_FILE_STAMP_H_

#include <cstdint>
#include <string>

namespace vexlorm {

struct FileStamp {
  std::string path;  // whose stamp it is; empty: none taken
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_seconds = 0;
  std::int64_t modified_nanoseconds = 0;

  bool operator==(const FileStamp&) const = default;
};

// The file `path` names now (symbolic links followed). A path that names
// nothing, or that cannot be looked at, has exists == false.
FileStamp StampFile(const std::string& path);

// True when `path` names a file now and `known` does not describe it as it
// is: another program wrote it, or made it, since `known` was taken. A
// stamp taken for another path describes nothing about this one. A file
// that is gone has nothing left to overwrite and counts as unchanged.
bool ChangedSince(const FileStamp& known, const std::string& path);

// True only when looking `path` up ends in "no such file": a file can still
// be made under that name. A file there, and any other failure (a directory
// that may not be searched, a component that is no directory, a loop of
// links), is false.
bool NamesNoFileYet(const std::string& path);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_FILE_STAMP_H_
