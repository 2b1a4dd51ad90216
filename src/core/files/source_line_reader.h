// ReadSourceLine: one line of a question source file, read through the
// buffered InputFile (never a byte at a time from the disk).
#ifndef VEXLORM_FILES_SOURCE_LINE_READER_H_
#define VEXLORM_FILES_SOURCE_LINE_READER_H_

#include <cstddef>
#include <string>

#include "platform/byte_file.h"

namespace vexlorm {

enum class SourceLineStatus {
  kLine,     // a line was read
  kTooLong,  // no LF within `size` bytes: the file is damaged
  kEnd,      // the file has no more bytes
  kReadError,
};

// Reads at most `size` bytes; the line must end within them, so it carries
// at most size - 1 bytes before its LF. Every CR is dropped, and a NUL ends
// the line's text (the rest up to the LF is skipped). The file is left just
// after the LF. A last line without an LF is taken as it stands.
SourceLineStatus ReadSourceLine(InputFile& file, std::string* line,
                                std::size_t size);

}  // namespace vexlorm

#endif  // VEXLORM_FILES_SOURCE_LINE_READER_H_
