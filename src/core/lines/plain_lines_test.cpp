/*
 * Runs tables of small blocks and items through the measure and the item check, comparing each
 * with a byte count or a verdict worked out by hand. A table's cases share one set of limits, and
 * a failure prints the name of its case. A block that must be refused expects 0.
 */
#include "lines/plain_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexlorm {
namespace {

using namespace std::string_literals;

// Three lines of at most 20, 5 and 40 bytes, with lengths around the limits.
// Each case is measured as it stands and with more bytes after it: plain
// ones, and ones that begin with a CR, which the lines do not take.
TEST(PlainLinesTest, MeasuresLinesThatStandAsTheyAre) {
  const std::vector<std::size_t> limits = {20, 5, 40};
  // The counts are text bytes plus one per LF: at the limits 20 + 5 + 40 + 3 = 68, on the 16-byte
  // edge 15 + 1 + 14 + 3 = 33. The NUL case needs its s suffix, without which the string would end
  // at the NUL.
  const struct Case {
    const char* name;
    std::string bytes;
    LineKind kind;
    std::size_t expected;
  } cases[] = {
      {"short", "a\nb\nc\nrest", LineKind::kAny, 6},
      {"at the limits",
       std::string(20, 'q') + "\n" + std::string(5, 'c') + "\n" +
           std::string(40, 'x') + "\n",
       LineKind::kAny, 68},
      {"one over a limit",
       std::string(20, 'q') + "\n" + std::string(6, 'c') + "\nx\n",
       LineKind::kAny, 0},
      {"last over its limit", "a\nb\n" + std::string(41, 'x') + "\n",
       LineKind::kAny, 0},
      {"LF on a 16-byte edge",
       std::string(15, 'q') + "\nb\n" + std::string(14, 'x') + "\n",
       LineKind::kAny, 33},
      {"CR in a line", "a\r\nb\nc\n", LineKind::kAny, 0},
      {"NUL in a line", "a\nb\0b\nc\n"s, LineKind::kAny, 0},
      {"no LF at the end", "a\nb\nc", LineKind::kAny, 0},
      {"empty line taken", "\n\n\n", LineKind::kAny, 3},
      {"empty line refused", "a\n\nc\n", LineKind::kSignificant, 0},
      {"comment refused", "a\n/b\nc\n", LineKind::kSignificant, 0},
      {"slash later in a line", "a\nb/\nc\n", LineKind::kSignificant, 7},
  };
  // Holds no LF, so it cannot complete the unfinished third line of "a\nb\nc", which must give 0
  // whatever follows.
  const std::string plain_rest(150, 'z');
  for (const Case& c : cases) {
    for (const std::string& rest : {""s, plain_rest, "\r" + plain_rest}) {
      const std::string bytes = c.bytes + rest;
      EXPECT_EQ(MeasurePlainLines(c.kind, bytes.data(), bytes.size(), limits),
                c.expected)
          << c.name << ", " << rest.size() << " bytes after";
    }
  }
}

// Blocks longer than the usual one: lines that end around byte 128, and
// long lines.
TEST(PlainLinesTest, MeasuresBlocksAroundTheShortScan) {
  // Limits wide enough for three lines to reach past byte 128: 41 + 41 + 46 = 128 bytes put the
  // last LF at offset 127, and one more c moves it to 128.
  const std::vector<std::size_t> limits = {120, 120, 120};
  // With these bytes behind each block, a refusal comes from the CR or the limit, not from the
  // buffer running out.
  const std::string tail(200, 'z');
  const struct Case {
    const char* name;
    std::string bytes;
    std::size_t expected;
  } cases[] = {
      {"last LF at byte 127",
       std::string(40, 'a') + "\n" + std::string(40, 'b') + "\n" +
           std::string(45, 'c') + "\n" + tail,
       128},
      {"last LF at byte 128",
       std::string(40, 'a') + "\n" + std::string(40, 'b') + "\n" +
           std::string(46, 'c') + "\n" + tail,
       129},
      {"long lines",
       std::string(100, 'a') + "\n" + std::string(120, 'b') + "\n" +
           std::string(110, 'c') + "\n" + tail,
       333},
      {"CR past the short scan",
       std::string(100, 'a') + "\n" + std::string(50, 'b') + "\r\n" +
           std::string(110, 'c') + "\n" + tail,
       0},
      {"last line over its limit past the short scan",
       std::string(100, 'a') + "\nb\n" + std::string(121, 'c') + "\n" + tail,
       0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MeasurePlainLines(LineKind::kAny, c.bytes.data(), c.bytes.size(),
                                limits),
              c.expected)
        << c.name;
  }
}

TEST(PlainLinesTest, TellsAnItemOfPlainTexts) {
  const std::vector<std::size_t> limits = {20, 5, 40};
  // Three texts take exactly two LFs, so "\n\n" is three empty texts, while a third LF would begin
  // a fourth. In the NUL case the NUL stands at offset 17, still within the limit of 20, so it is
  // the NUL and not the length that refuses the item.
  const struct Case {
    const char* name;
    std::string item;
    bool plain;
  } cases[] = {
      {"short", "a\nb\nc", true},
      {"empty texts", "\n\n", true},
      {"at the limits",
       std::string(20, 'q') + "\n" + std::string(5, 'c') + "\n" +
           std::string(40, 'x'),
       true},
      {"last over its limit", "a\nb\n" + std::string(41, 'x'), false},
      {"middle over its limit", "a\n" + std::string(6, 'b') + "\nc", false},
      {"one text too many", "a\nb\nc\n", false},
      {"one text too few", "a\nb", false},
      {"CR in the last text", "a\nb\nc\r", false},
      {"NUL past a 16-byte step", std::string(17, 'q') + "\0\nb\nc"s, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPlainItem(c.item, limits), c.plain) << c.name;
}

}  // namespace
}  // namespace vexlorm
