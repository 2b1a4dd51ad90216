// Where a question block's lines end when they stand in a file as they are:
// the readers' common case. A block whose lines end within 128 bytes is
// measured from one mask of those bytes' LFs; any other is scanned 64 bytes
// at a time, each line's end taken from the bit mask of its chunk.
#ifndef VEXLORM_FILES_PLAIN_LINES_H_
#define VEXLORM_FILES_PLAIN_LINES_H_

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/scan_form.h"

namespace vexlorm {

enum class LineKind {
  kAny,          // any line, an empty one too
  kSignificant,  // not empty and not a comment (first byte '/')
};

// A measure of plain lines of one kind: the bytes that the lines at `bytes`
// (of which `available` are there) take with their LFs, when there is one
// line per entry of `max_lengths`, each of the kind, ending in an LF after
// at most that many bytes of text, and holding no CR or NUL; 0 when they do
// not stand so. Chosen once, for the readers that measure block after
// block.
using PlainLinesMeasure =
    std::size_t (*)(const char* bytes, std::size_t available,
                    std::span<const std::size_t> max_lengths);
// In the fastest form this processor runs.
PlainLinesMeasure PlainLinesMeasureFor(LineKind kind);
// In the given form, which the processor must be able to run: for the
// tests, which check every form.
PlainLinesMeasure PlainLinesMeasureIn(ScanForm form, LineKind kind);

// Whether `item` is one text per entry of `max_lengths`, with an LF between
// each two and none after the last, each at most that many bytes and none
// holding a CR or NUL: the lines a measure of LineKind::kAny takes, less
// the last LF.
bool IsPlainItem(std::string_view item,
                 std::span<const std::size_t> max_lengths);

}  // namespace vexlorm

#endif  // VEXLORM_FILES_PLAIN_LINES_H_
