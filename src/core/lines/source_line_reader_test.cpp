/*
 * Checks how SourceLineReader::Next cuts a file into lines under a byte limit. The first test
 * reads one file of mixed lines through a single reader, comparing status and text up to the end;
 * the second gives each overlong line a new file and reader.
 */
#include "lines/source_line_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_directory.h"

namespace vexlorm {
namespace {

using namespace std::string_literals;

// Lines around eight-byte steps of the scan and the limit (130),
// one after another in one file, so that each read must leave the file
// just after its LF.
TEST(SourceLineReaderTest, ReadsEachLineWithinItsLimit) {
  struct Expected {
    SourceLineStatus status;
    std::string line;
  };
  std::string bytes;
  std::vector<Expected> expected;
  for (std::size_t length : {0, 1, 62, 63, 64, 65, 66, 127, 128, 129}) {
    // The letter changes with the length (62 gives 'k', 63 gives 'l'), so bytes left from a
    // neighbouring line would show.
    bytes += std::string(length, 'a' + length % 26) + "\n";
    expected.push_back(
        {SourceLineStatus::kLine, std::string(length, 'a' + length % 26)});
  }
  // A CR is dropped even inside a line, and a NUL ends the text while the rest of its line is
  // skipped. The last line's 128 letters, CR and LF fill the limit of 130 exactly.
  bytes +=
      "x\r\n"s + "a\rb\n" + "cut\0here\n"s + std::string(128, 'r') + "\r\n";
  expected.push_back({SourceLineStatus::kLine, "x"});
  expected.push_back({SourceLineStatus::kLine, "ab"});
  expected.push_back({SourceLineStatus::kLine, "cut"});
  expected.push_back({SourceLineStatus::kLine, std::string(128, 'r')});
  bytes += "last line";
  expected.push_back({SourceLineStatus::kLine, "last line"});
  expected.push_back({SourceLineStatus::kEnd, ""});

  TempDirectory dir;
  PutFile(dir.File("LINES"), bytes);
  InputFile file;
  ASSERT_EQ(file.Open(dir.File("LINES")), FileStatus::kOk);
  SourceLineReader reader(file);
  std::string_view line;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reader.Next(130, &line), expected[i].status);
    EXPECT_EQ(line, expected[i].line);
  }
}

TEST(SourceLineReaderTest, LineWhoseLfLiesBeyondTheLimitIsTooLong) {
  struct Case {
    std::string bytes;
    std::size_t limit;
  };
  // The limit counts the line ending too: 129 letters, CR and LF make 131 bytes, one too many for
  // 130.
  const Case cases[] = {
      {std::string(130, 'a') + "\n", 130},
      {std::string(129, 'a') + "\r\n", 130},
      {std::string(13, 'a') + "\n", 13},
      {std::string(200, 'a'), 130},
  };
  TempDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    PutFile(dir.File("LONG"), c.bytes);
    InputFile file;
    ASSERT_EQ(file.Open(dir.File("LONG")), FileStatus::kOk);
    SourceLineReader reader(file);
    std::string_view line;
    EXPECT_EQ(reader.Next(c.limit, &line), SourceLineStatus::kTooLong);
  }
}

}  // namespace
}  // namespace vexlorm
