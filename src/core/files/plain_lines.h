// Where a question block's lines end when they stand in a file as they are:
// the readers' common case, found in one scan of the block 16 bytes at a
// time, each line's end taken from the bit mask of its chunk.
#ifndef VEXLORM_FILES_PLAIN_LINES_H_
#define VEXLORM_FILES_PLAIN_LINES_H_

#include <cstddef>
#include <span>

namespace vexlorm {

enum class LineKind {
  kAny,          // any line, an empty one too
  kSignificant,  // not empty and not a comment (first byte '/')
};

// The bytes that the lines at `bytes` (of which `available` are there) take
// with their LFs, when there is one line per entry of `max_lengths`, each of
// the given kind, ending in an LF after at most that many bytes of text, and
// holding no CR or NUL. 0 when they do not stand so.
std::size_t MeasurePlainLines(const char* bytes, std::size_t available,
                              std::span<const std::size_t> max_lengths,
                              LineKind kind);

}  // namespace vexlorm

#endif  // VEXLORM_FILES_PLAIN_LINES_H_
