#include "files/plain_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vexlorm {
namespace {

// Blocks of three lines of at most 9, 4 and 6 bytes, lengths varying.
constexpr std::size_t kMaxLengths[] = {9, 4, 6};

std::string Blocks(int count) {
  std::string text = "head\n";
  for (int i = 0; i < count; ++i) {
    text += std::string(static_cast<std::size_t>(1 + i % 9), 'q') + "\n";
    text += std::string(static_cast<std::size_t>(i % 5), 'a') + "\n";
    text += std::to_string(i % 1000) + "\n";
  }
  return text;
}

struct Measured {
  PlainBlockRun run;
  std::vector<std::string_view> views;
};

// Block after block from `from`, as a reader that takes them one at a time.
Measured OneAfterAnother(std::string_view bytes, std::size_t from,
                         PlainLinesMeasure measure) {
  Measured m;
  m.run.end = from;
  for (;;) {
    const std::size_t length =
        measure(bytes.data() + m.run.end, bytes.size() - m.run.end,
                std::span<const std::size_t>(kMaxLengths));
    if (length == 0) break;
    m.views.push_back(bytes.substr(m.run.end, length - 1));
    m.run.bytes += length - 1;
    m.run.end += length;
    ++m.run.count;
  }
  return m;
}

// The pieces take the run that one block after another takes, for either
// kind of line, where a block that does not stand plain ends it early, and
// in pieces of fewer lines than a block.
TEST(PlainBlocksTest, PiecesTakeTheRunOneAfterAnotherTakes) {
  const std::string plain = Blocks(20000);
  const std::size_t from = 5;  // after the head line
  struct Change {
    const char* name;
    std::string text;
  };
  std::string with_cr = plain;
  with_cr.insert(plain.size() / 3, "\r");
  std::string with_long_line = plain;
  with_long_line.insert(with_long_line.find('\n', plain.size() / 2) + 1,
                        std::string(30, 'x'));
  std::string with_empty_line = plain;
  with_empty_line.insert(with_empty_line.find('\n', plain.size() / 4) + 1,
                         "\n");
  std::string without_last_lf = plain.substr(0, plain.size() - 1);
  const Change changes[] = {
      {"plain", plain},
      {"a CR", with_cr},
      {"a long line", with_long_line},
      {"an empty line", with_empty_line},
      {"no LF at the end", without_last_lf},
      {"a short text", Blocks(3)},
  };
  for (const Change& change : changes) {
    for (const LineKind kind : {LineKind::kAny, LineKind::kSignificant}) {
      const PlainLinesMeasure measure = PlainLinesMeasureFor(kind);
      const Measured expected = OneAfterAnother(change.text, from, measure);
      for (const unsigned pieces : {2u, 5u, 16u}) {
        SCOPED_TRACE(std::string(change.name) + ", " +
                     (kind == LineKind::kAny ? "any" : "significant") + ", " +
                     std::to_string(pieces) + " pieces");
        std::vector<std::string_view> views = {"before"};
        const PlainBlockRun run = MeasurePlainBlocksInPieces(
            change.text, from, measure,
            std::span<const std::size_t>(kMaxLengths), pieces, &views);
        EXPECT_EQ(run.end, expected.run.end);
        EXPECT_EQ(run.count, expected.run.count);
        EXPECT_EQ(run.bytes, expected.run.bytes);
        ASSERT_EQ(views.size(), expected.views.size() + 1);
        EXPECT_EQ(views.front(), "before");
        EXPECT_TRUE(std::equal(expected.views.begin(), expected.views.end(),
                               views.begin() + 1));
      }
    }
  }
}

}  // namespace
}  // namespace vexlorm
