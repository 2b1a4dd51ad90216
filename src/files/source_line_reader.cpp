#include "files/source_line_reader.h"

#include <cstdint>
#include <cstring>

namespace vexlorm {

SourceLineStatus ReadSourceLine(InputFile& file, std::string* line,
                                std::size_t size) {
  line->clear();
  // The bytes come from the reader's block in memory; going back to just
  // after the LF is a move inside that block, except where a line straddles
  // two blocks.
  thread_local std::string scratch;
  scratch.resize(size);
  const std::uint64_t start = file.Tell();
  const long n = file.Read(scratch.data(), size);
  if (n < 0) return SourceLineStatus::kReadError;
  if (n == 0) return SourceLineStatus::kEnd;
  const std::size_t got = static_cast<std::size_t>(n);
  const char* lf =
      static_cast<const char*>(std::memchr(scratch.data(), '\n', got));
  std::size_t length = got;
  if (lf != nullptr) {
    length = static_cast<std::size_t>(lf - scratch.data());
    if (!file.Seek(start + length + 1)) return SourceLineStatus::kReadError;
  } else if (got == size) {
    return SourceLineStatus::kTooLong;
  }
  line->reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    const char c = scratch[i];
    if (c == '\r') continue;
    if (c == '\0') break;
    line->push_back(c);
  }
  return SourceLineStatus::kLine;
}

}  // namespace vexlorm
