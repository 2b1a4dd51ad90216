#include "lines/import_line_reader.h"

#include <algorithm>
#include <cstring>

namespace vexlorm {

int ReadImportLine(QuestionTextFile& file, std::string* line) {
  ++file.importLineNumber;
  line->clear();
  const std::string_view bytes = file.bytes;
  std::size_t pos = file.position;
  // Most lines are short and have no CR: one scan finds their end.
  const std::size_t window = std::min(bytes.size() - pos, kImportLineTextLimit);
  const char* start = bytes.data() + pos;
  if (const void* lf = std::memchr(start, '\n', window)) {
    const std::size_t length =
        static_cast<std::size_t>(static_cast<const char*>(lf) - start);
    if (!std::memchr(start, '\r', length)) {
      line->assign(start, length);
      file.position = pos + length + 1;
      return static_cast<int>(length) + 1;
    }
  }
  while (line->size() < kImportLineTextLimit) {
    if (pos == bytes.size()) {
      // A last line without its LF is a line all the same.
      file.position = pos;
      return line->empty() ? 0 : static_cast<int>(line->size()) + 1;
    }
    const char c = bytes[pos++];
    if (c == '\r') continue;
    if (c == '\n') {
      file.position = pos;
      return static_cast<int>(line->size()) + 1;
    }
    line->push_back(c);
  }
  // 127 text bytes and no LF yet: the rest of the line goes unread.
  const void* lf = std::memchr(bytes.data() + pos, '\n', bytes.size() - pos);
  file.position = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) -
                                                bytes.data()) +
                           1
                     : bytes.size();
  return static_cast<int>(kImportLineTextLimit) + 1;
}

int ReadSignificantLine(QuestionTextFile& file, std::string* line) {
  for (;;) {
    const int result = ReadImportLine(file, line);
    if (result <= 0) return result;
    if (line->empty() || (*line)[0] == '\0' || (*line)[0] == '/') continue;
    const std::size_t nul = line->find('\0');
    if (nul != std::string::npos) line->resize(nul);
    return 1;
  }
}

}  // namespace vexlorm
