// SourceLineReader: the lines of a question source file, taken from a window
// of the file in memory that is refilled in large reads. A line is found by
// one scan, eight bytes at a time, for its LF and any CR or NUL that it must
// be mended for. The window is a shared block that is never written again where
// it holds file bytes: a refill reads into a new, larger block, so a question
// block whose lines stand as they are is handed out as a view of the window
// itself, and a file read from its start ends up in a few blocks that the genre
// lists keep as they are.
#ifndef VEXLORM_LINES_SOURCE_LINE_READER_H_
#define VEXLORM_LINES_SOURCE_LINE_READER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_file.h"
#include "platform/text_arena.h"

namespace vexlorm {

enum class SourceLineStatus {
  kLine,     // a line was read
  kTooLong,  // no LF within `size` bytes: the file is damaged
  kEnd,      // the file has no more bytes
  kReadError,
};

class SourceLineReader {
 public:
  // `size_hint`, when not 0, is how many bytes the file is expected to hold
  // from its position on: the windows grow to hold them.
  explicit SourceLineReader(InputFile& file, std::uint64_t size_hint = 0)
      : file_(file), size_hint_(size_hint) {}

  // Reads at most `size` bytes; the line must end within them, so it carries
  // at most size - 1 bytes before its LF. Every CR is dropped, and a NUL
  // ends the line's text (the rest up to the LF is skipped). The reader is
  // left just after the LF. A last line without an LF is taken as it
  // stands. `*line` stays valid until the next call.
  SourceLineStatus Next(std::size_t size, std::string_view* line);

  // Reads `count` items, each one line per limit read as Next does, and adds
  // each item's texts to `out` as one text, with an LF between each two.
  // Lines that stand as they are are not copied: the text is a view of the
  // window, which `out` adopts. Stops at the first line that is not kLine
  // and returns its status; that item is then not added.
  SourceLineStatus NextItems(std::span<const std::size_t> limits,
                             std::uint64_t count, ArenaTexts* out);

  // Bytes taken so far.
  std::uint64_t Tell() const { return taken_; }

 private:
  std::size_t Available() const { return end_ - pos_; }
  // Makes at least `bytes` bytes from the reader's place available (fewer
  // only at the file's end); false when a read failed first.
  bool Ensure(std::size_t bytes) {
    return Available() >= bytes || at_end_ || Refill(bytes);
  }
  bool Refill(std::size_t bytes);
  // The line at the reader's place: its length before the LF (or before the
  // end) and what it takes with the LF; whether it must be mended.
  SourceLineStatus Find(std::size_t size, std::size_t* length,
                        std::size_t* consumed, bool* clean);
  void Take(std::size_t consumed);
  // One item read line by line, for items whose lines must be mended or do
  // not stand in the window one after another.
  SourceLineStatus NextItemLineByLine(std::span<const std::size_t> limits,
                                      ArenaTexts* out);
  // The line's text with CR dropped and cut at its first NUL.
  std::string_view Mend(std::size_t length);

  InputFile& file_;
  std::uint64_t size_hint_;
  TextBlock window_;
  std::size_t capacity_ = 0;
  std::size_t pos_ = 0;  // next byte in window_
  std::size_t end_ = 0;  // bytes of window_ that hold file bytes
  std::uint64_t taken_ = 0;
  bool at_end_ = false;
  bool failed_ = false;
  std::string scratch_;  // a mended line
  std::string joined_;   // an item of mended lines
};

}  // namespace vexlorm

#endif  // VEXLORM_LINES_SOURCE_LINE_READER_H_
