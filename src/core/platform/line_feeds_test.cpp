#include "platform/line_feeds.h"

#include <gtest/gtest.h>

#include <string>

namespace vexlorm {
namespace {

// LFs counted across the 16-byte steps and the 255 steps after which the
// lanes are summed, with every byte an LF as well as a few, and the bytes
// behind the last step.
TEST(LineFeedsTest, CountsLineFeeds) {
  std::string mixed;
  for (int i = 0; i < 20000; ++i)
    mixed += i % 7 == 0 ? '\n' : static_cast<char>(0x81 + i % 120);
  std::size_t expected_mixed = 0;
  for (char c : mixed) expected_mixed += c == '\n' ? 1 : 0;
  struct Case {
    std::string bytes;
    std::size_t lfs;
  };
  const Case cases[] = {
      {"", 0},
      {"\n", 1},
      {"abc\ndef\r\n\n", 3},
      {std::string(15, '\n'), 15},
      {std::string(16, '\n'), 16},
      {std::string(17, '\n') + "x", 17},
      {std::string(255 * 16, '\n'), 255 * 16},
      {std::string(255 * 16 + 16 * 3 + 5, '\n'), 255 * 16 + 16 * 3 + 5},
      {std::string(5000, 'a') + "\n", 1},
      {mixed, expected_mixed},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CountLineFeeds(c.bytes), c.lfs) << c.bytes.size() << " bytes";
}

}  // namespace
}  // namespace vexlorm
