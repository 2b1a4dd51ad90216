/*
 * Compares LineIndex with a byte-by-byte walk of the same text, for several texts and piece
 * counts. The walk collects the line starts first; the index must then give the same LF count, the
 * same starts and the same line for each offset.
 */
#include "files/line_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexlorm {
namespace {

// Every line start and every offset's line, against a walk of the text, for
// texts whose LFs fall at and around the index's 1 KiB steps.
TEST(LineIndexTest, GivesTheLinesAWalkGives) {
  std::string dense;
  for (int i = 0; i < 3000; ++i) dense += (i % 3 == 0) ? "\n" : "ab\n";
  std::string at_edges(4096, 'x');
  for (std::size_t at : {0, 1023, 1024, 1025, 2047, 2048, 4095})
    at_edges[at] = '\n';
  // Lines longer than a chunk leave some chunks without an LF, so neighbouring totals are equal
  // and LineStart has to pick the right one.
  std::string long_lines;
  for (int i = 0; i < 5; ++i) long_lines += std::string(1500, 'y') + "\n";
  const std::string texts[] = {"",
                               "no line feed",
                               "\n",
                               std::string(1024, '\n'),
                               dense,
                               at_edges,
                               long_lines,
                               long_lines + "tail",
                               at_edges + std::string(1024, 'z')};
  for (const std::string& text : texts) {
    std::vector<std::size_t> starts = {0};
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') starts.push_back(i + 1);
    // Sixteen is more than the chunks of any text here, so the constructor has to lower it.
    for (unsigned pieces : {1u, 3u, 16u}) {
      SCOPED_TRACE(testing::Message()
                   << text.size() << " bytes, " << pieces << " pieces");
      const LineIndex index(text, pieces);
      ASSERT_EQ(index.LineFeeds(), starts.size() - 1);
      for (std::size_t n = 0; n < starts.size(); ++n)
        ASSERT_EQ(index.LineStart(n), starts[n]) << "line " << n;
      std::size_t before = 0;
      // The end of the text is a valid offset too. The count rises after the check, since an LF
      // does not come before its own offset.
      for (std::size_t offset = 0; offset <= text.size(); ++offset) {
        ASSERT_EQ(index.LinesBefore(offset), before) << "offset " << offset;
        if (offset < text.size() && text[offset] == '\n') ++before;
      }
    }
  }
}

}  // namespace
}  // namespace vexlorm
