/*
 * Turns one stat call into a comparable record, so a later lookup can be checked against an
 * earlier one field by field.
 */
#include "platform/file_stamp.h"

#include <sys/stat.h>

#include <cerrno>

namespace vexlorm {

FileStamp StampFile(const std::string& path) {
  FileStamp stamp;
  stamp.path = path;
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.inode = static_cast<std::uint64_t>(info.st_ino);
  stamp.size = static_cast<std::uint64_t>(info.st_size);
  stamp.modified_seconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
  stamp.modified_nanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
  return stamp;
}

bool ChangedSince(const FileStamp& known, const std::string& path) {
  const FileStamp now = StampFile(path);
  if (!now.exists) return false;
  // A known stamp whose exists is false differs from now here.
  return known.path != path || known != now;
}

bool NamesNoFileYet(const std::string& path) {
  struct stat info;
  // errno means something only after stat fails, so the return value is tested first.
  return ::stat(path.c_str(), &info) != 0 && errno == ENOENT;
}

}  // namespace vexlorm
