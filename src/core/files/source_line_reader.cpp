#include "files/source_line_reader.h"

#include <algorithm>
#include <cstdint>

namespace vexlorm {

namespace {

// Most lines are far shorter than their limit: a first look at this many
// bytes usually finds the LF.
constexpr std::size_t kFirstLook = 64;

struct Scan {
  std::size_t lf;  // index of the first LF, or the length scanned
  bool found;
  bool clean;  // no CR and no NUL before the LF
};

Scan ScanForLineEnd(const char* bytes, std::size_t from, std::size_t to,
                    bool clean) {
  for (std::size_t i = from; i < to; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c > '\r') continue;
    if (c == '\n') return {i, true, clean};
    if (c == '\r' || c == '\0') clean = false;
  }
  return {to, false, clean};
}

}  // namespace

SourceLineStatus ReadSourceLine(InputFile& file, std::string* line,
                                std::size_t size) {
  line->clear();
  // The bytes come from the reader's block in memory; going back to just
  // after the LF is a move inside that block, except where a line straddles
  // two blocks.
  thread_local std::string scratch;
  scratch.resize(size);
  char* const bytes = scratch.data();
  const std::uint64_t start = file.Tell();

  const std::size_t first = std::min(size, kFirstLook);
  long n = file.Read(bytes, first);
  if (n < 0) return SourceLineStatus::kReadError;
  if (n == 0) return SourceLineStatus::kEnd;
  std::size_t got = static_cast<std::size_t>(n);
  Scan scan = ScanForLineEnd(bytes, 0, got, true);
  if (!scan.found && got == first && first < size) {
    n = file.Read(bytes + got, size - got);
    if (n < 0) return SourceLineStatus::kReadError;
    got += static_cast<std::size_t>(n);
    scan = ScanForLineEnd(bytes, scan.lf, got, scan.clean);
  }
  if (scan.found) {
    if (!file.Seek(start + scan.lf + 1)) return SourceLineStatus::kReadError;
  } else if (got == size) {
    return SourceLineStatus::kTooLong;
  }
  // Without an LF this is the file's last line, taken as it stands.
  const std::size_t length = scan.lf;
  if (scan.clean) {
    line->assign(bytes, length);
    return SourceLineStatus::kLine;
  }
  line->reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    if (bytes[i] == '\r') continue;
    if (bytes[i] == '\0') break;
    line->push_back(bytes[i]);
  }
  return SourceLineStatus::kLine;
}

}  // namespace vexlorm
