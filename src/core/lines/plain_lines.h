// Where a question block's lines end when they stand in a file as they are:
// the readers' common case, which takes the block as one view of the file's
// bytes instead of copying it line by line.
//
// These are the scans that look at every byte of a set: plain C++ loops,
// one search per line for its LF, CR or NUL (FindLineBreakingByte, eight
// bytes at a time), with no SIMD. Any other block is read
// line by line by the format's own line reader.
#ifndef VEXLORM_LINES_PLAIN_LINES_H_
#define VEXLORM_LINES_PLAIN_LINES_H_

#include <cstddef>
#include <span>
#include <string_view>

namespace vexlorm {

enum class LineKind {
  kAny,          // any line, an empty one too
  kSignificant,  // not empty and not a comment (first byte '/')
};

// The bytes that the lines at `bytes` (of which `available` are there) take
// with their LFs, when there is one line per entry of `max_lengths`, each of
// `kind`, ending in an LF after at most that many bytes of text, and holding
// no CR or NUL; 0 when they do not stand so.
std::size_t MeasurePlainLines(LineKind kind, const char* bytes,
                              std::size_t available,
                              std::span<const std::size_t> max_lengths);

// Whether `item` is one text per entry of `max_lengths`, with an LF between
// each two and none after the last, each at most that many bytes and none
// holding a CR or NUL: the lines a measure of LineKind::kAny takes, less
// the last LF.
bool IsPlainItem(std::string_view item,
                 std::span<const std::size_t> max_lengths);

}  // namespace vexlorm

#endif  // VEXLORM_LINES_PLAIN_LINES_H_
