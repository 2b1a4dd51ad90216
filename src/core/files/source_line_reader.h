// SourceLineReader: the lines of a question source file, taken from a window
// of the file in memory that is refilled in large reads. Each fill is
// scanned once for its line ends (and the CR and NUL bytes that a line must
// be mended for), so taking a line is a look at the next of them, and a
// block of lines that stand as they are is copied once, straight from the
// window.
#ifndef VEXLORM_FILES_SOURCE_LINE_READER_H_
#define VEXLORM_FILES_SOURCE_LINE_READER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_file.h"

namespace vexlorm {

enum class SourceLineStatus {
  kLine,     // a line was read
  kTooLong,  // no LF within `size` bytes: the file is damaged
  kEnd,      // the file has no more bytes
  kReadError,
};

class SourceLineReader {
 public:
  explicit SourceLineReader(InputFile& file) : file_(file) {}

  // Reads at most `size` bytes; the line must end within them, so it carries
  // at most size - 1 bytes before its LF. Every CR is dropped, and a NUL
  // ends the line's text (the rest up to the LF is skipped). The reader is
  // left just after the LF. A last line without an LF is taken as it
  // stands. `*line` stays valid until the next call.
  SourceLineStatus Next(std::size_t size, std::string_view* line);

  // Reads one line per limit, as Next does, and puts their texts into
  // `*joined` with an LF between each two. Stops at the first line that is
  // not kLine and returns its status.
  SourceLineStatus NextJoined(std::span<const std::size_t> limits,
                              std::string* joined);

  // Bytes taken so far.
  std::uint64_t Tell() const { return taken_; }

 private:
  std::size_t Available() const { return end_ - pos_; }
  // Makes at least `bytes` bytes from the reader's place available (fewer
  // only at the file's end); false when a read failed first.
  bool Ensure(std::size_t bytes);
  // The line at the reader's place: its length before the LF (or before the
  // end) and what it takes with the LF; whether it must be mended.
  SourceLineStatus Find(std::size_t size, std::size_t* length,
                        std::size_t* consumed, bool* clean);
  void Take(std::size_t consumed);
  // The line's text with CR dropped and cut at its first NUL.
  std::string_view Mend(std::size_t length);

  InputFile& file_;
  std::string window_;
  std::size_t pos_ = 0;  // next byte in window_
  std::size_t end_ = 0;  // bytes of window_ that hold file bytes
  // Ascending offsets in window_ of every LF, CR and NUL in [pos_, end_),
  // from next_mark_ on.
  std::vector<std::uint32_t> marks_;
  std::size_t next_mark_ = 0;
  std::uint64_t taken_ = 0;
  bool at_end_ = false;
  bool failed_ = false;
  std::string scratch_;  // a mended line
};

}  // namespace vexlorm

#endif  // VEXLORM_FILES_SOURCE_LINE_READER_H_
