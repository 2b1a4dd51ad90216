// Every way one save can fail in the file layer: for each kind of file
// operation the save makes, its Nth occurrence failing once, and failing
// from then on, for every N up to the count of a clean save.
#ifndef VEXLORM_TESTS_SUPPORT_FILE_FAULT_POINTS_H_
#define VEXLORM_TESTS_SUPPORT_FILE_FAULT_POINTS_H_

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/byte_file.h"

namespace vexlorm {

inline constexpr std::array<FileOp, 5> kFileOps = {
    FileOp::kCreate, FileOp::kWrite, FileOp::kFlush, FileOp::kSync,
    FileOp::kRename};

inline const char* FileOpName(FileOp op) {
  switch (op) {
    case FileOp::kCreate:
      return "create";
    case FileOp::kWrite:
      return "write";
    case FileOp::kFlush:
      return "flush";
    case FileOp::kSync:
      return "sync";
    case FileOp::kRename:
      return "rename";
    case FileOp::kOpCount:
      break;
  }
  return "?";
}

struct FileFaultPoint {
  FileOp op;
  int nth;
  bool persistent;
  // The last sync of a save is that of the directory, after the rename: the
  // new file is then already in place.
  bool after_rename;

  std::string Name() const {
    return std::string(FileOpName(op)) + " #" + std::to_string(nth) +
           (persistent ? " from then on" : " once");
  }
};

using FileOpCounts = std::array<int, static_cast<int>(FileOp::kOpCount)>;

// Runs `save` once without faults and counts its operations.
inline FileOpCounts CountFileOps(const std::function<void()>& save) {
  FileFaults::Reset();
  save();
  FileOpCounts counts{};
  for (FileOp op : kFileOps)
    counts[static_cast<int>(op)] = FileFaults::Count(op);
  FileFaults::Reset();
  return counts;
}

inline std::vector<FileFaultPoint> FileFaultPoints(const FileOpCounts& counts) {
  std::vector<FileFaultPoint> points;
  for (FileOp op : kFileOps) {
    const int total = counts[static_cast<int>(op)];
    for (int nth = 1; nth <= total; ++nth) {
      for (bool persistent : {false, true}) {
        points.push_back(
            {op, nth, persistent, op == FileOp::kSync && nth == total});
      }
    }
  }
  return points;
}

// Arms one fault for the lifetime of the object.
class ArmedFileFault {
 public:
  explicit ArmedFileFault(const FileFaultPoint& point) {
    FileFaults::Reset();
    FileFaults::FailAt(point.op, point.nth, point.persistent);
  }
  ~ArmedFileFault() { FileFaults::Reset(); }
  ArmedFileFault(const ArmedFileFault&) = delete;
  ArmedFileFault& operator=(const ArmedFileFault&) = delete;
};

}  // namespace vexlorm

#endif  // VEXLORM_TESTS_SUPPORT_FILE_FAULT_POINTS_H_
