// LineIndex: where the lines of a large text begin, found without walking
// the text line by line. The LFs of every 1 KiB of the text are counted
// once, in pieces on several threads at once; a line's start or an offset's
// line is then the count up to its KiB and a short look within it.
#ifndef VEXLORM_FILES_LINE_INDEX_H_
#define VEXLORM_FILES_LINE_INDEX_H_

#include <cstddef>
#include <string_view>
#include <vector>

namespace vexlorm {

class LineIndex {
 public:
  // `bytes` must outlive the index.
  LineIndex(std::string_view bytes, unsigned pieces);

  // The LFs in the text.
  std::size_t LineFeeds() const { return before_.back(); }
  // Where the line after the first `lines` LFs begins: 0 for none, the
  // text's size past the last LF. `lines` is at most LineFeeds().
  std::size_t LineStart(std::size_t lines) const;
  // The LFs before `offset`, which is at most the text's size.
  std::size_t LinesBefore(std::size_t offset) const;

 private:
  std::string_view bytes_;
  // before_[c] is the count of LFs before chunk c; the last entry counts
  // them all.
  std::vector<std::size_t> before_;
};

}  // namespace vexlorm

#endif  // VEXLORM_FILES_LINE_INDEX_H_
