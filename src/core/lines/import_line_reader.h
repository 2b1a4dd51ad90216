// The two line readers of the question text file (*.QT?), over the file's
// bytes in memory.
//
// A line is everything up to and including the next LF. Every CR is
// dropped and counts toward no length. A line's text is at most its first
// 127 bytes; the rest of a longer line, up to and including its LF, is
// skipped. Bytes after the last LF (CR not counted) form the file's last
// line, as editors that end a file without a line feed mean them. Lines
// are numbered from 1, skipped lines included.
#ifndef VEXLORM_LINES_IMPORT_LINE_READER_H_
#define VEXLORM_LINES_IMPORT_LINE_READER_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace vexlorm {

inline constexpr std::size_t kImportLineTextLimit = 127;

struct QuestionTextFile {
  explicit QuestionTextFile(std::string_view file_bytes) : bytes(file_bytes) {}

  std::string_view bytes;
  std::size_t position = 0;
  // Lines read so far: after a line has been read, that line's number.
  int importLineNumber = 0;
};

// Adds 1 to importLineNumber and reads one line into `line` (its text, CR
// dropped, without the LF). Returns 0 at the end of the file (no line),
// otherwise the number of text bytes plus 1: 128 for a line cut at 127
// bytes.
int ReadImportLine(QuestionTextFile& file, std::string* line);

// Skips empty lines, lines that begin with a NUL and comment lines (first
// byte '/'). Returns 1 with the next significant line's text, ended at its
// first NUL, or 0 at the end of the file.
int ReadSignificantLine(QuestionTextFile& file, std::string* line);

}  // namespace vexlorm

#endif  // VEXLORM_LINES_IMPORT_LINE_READER_H_
