#include "files/source_genres_in_pieces.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/source_format.h"
#include "platform/byte_file.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// Counts that leave genres empty in both ways (0 and a negative count) and
// one genre of a single question.
const char* const kCounts[kGenreCount] = {"400", "1",  "0",   "700",
                                          "350", "-3", "900", "249"};

// The genres' lines, each with its LF, with the line of each genre's first
// block, so that a case can change line `n` of block `b` of genre `g`.
struct Body {
  std::vector<std::string> lines;
  std::array<std::size_t, kGenreCount> first_block{};

  std::string& At(int g, int b, int n) {
    return lines[first_block[g] + 6 * static_cast<std::size_t>(b) + n];
  }
  std::string& Name(int g) { return lines[first_block[g] - 2]; }
  std::string& Count(int g) { return lines[first_block[g] - 1]; }
  std::string Bytes() const {
    std::string bytes;
    for (const std::string& line : lines) bytes += line;
    return bytes;
  }
};

Body MakeBody() {
  Body body;
  int question = 0;
  for (int g = 0; g < kGenreCount; ++g) {
    body.lines.push_back("genre " + std::to_string(g) + "\n");
    body.lines.push_back(std::string(kCounts[g]) + "\n");
    body.first_block[g] = body.lines.size();
    for (int b = 0; b < std::atoi(kCounts[g]); ++b, ++question) {
      body.lines.push_back("Q" + std::to_string(question) +
                           std::string(static_cast<std::size_t>(b % 70), 'q') +
                           "\n");
      body.lines.push_back("A" + std::to_string(b % 7) + "\n");
      for (int c = 0; c < 4; ++c)
        body.lines.push_back(
            std::string(static_cast<std::size_t>((b + c) % 11), 'c') + "\n");
    }
  }
  return body;
}

struct Read {
  SourceReadResult result = SourceReadResult::kOk;
  std::array<std::string, kGenreCount> names;
  std::array<std::vector<std::string>, kGenreCount> items;
  bool operator==(const Read&) const = default;
};

// A refused file's content is never used, so only its result is kept.
Read ReadOf(SourceReadResult result, const SourceContent& content) {
  Read read;
  read.result = result;
  if (result != SourceReadResult::kOk) return read;
  read.names = content.genre_names;
  for (int g = 0; g < kGenreCount; ++g)
    for (std::string_view item : content.items[g].texts)
      read.items[g].emplace_back(item);
  return read;
}

// The genres as the whole reader reads them from a file, with or without
// knowing its size.
Read ReadFile(const std::string& body, bool size_known) {
  TempDirectory dir;
  const std::string path = dir.File("set.KZX");
  const std::string bytes =
      std::string(kSourceHeader) + "\n/data/SET.KZQ\nSET.KZP\n" + body;
  PutFile(path, bytes);
  InputFile file;
  EXPECT_EQ(file.Open(path), FileStatus::kOk);
  SourceContent content;
  const SourceReadResult result = ReadSourceContent(
      file,
      size_known ? std::optional<std::uint64_t>(bytes.size()) : std::nullopt,
      &content);
  return ReadOf(result, content);
}

bool IsEmpty(const SourceContent& content) {
  for (int g = 0; g < kGenreCount; ++g)
    if (!content.genre_names[g].empty() || !content.items[g].texts.empty())
      return false;
  return true;
}

struct Case {
  const char* name;
  std::function<void(Body&)> change;
  bool in_pieces;  // whether the pieces may take it
};

// Each case is read in pieces and line by line. What the pieces take must be
// what the line reader gives; what they leave must be left untouched, and
// the line reader then gives its result.
TEST(SourceGenresInPiecesTest,
     PiecesTakeWhatTheLineReaderReadsAndLeaveTheRest) {
  const Case cases[] = {
      {"as it is", [](Body&) {}, true},
      {"bytes after the last block",
       [](Body& b) { b.lines.push_back("not read\nnor this"); }, true},
      {"a count line with spaces and text after its digits",
       [](Body& b) { b.Count(3) = "  700 questions\n"; }, true},
      {"empty lines in a block",
       [](Body& b) { b.At(3, 699, 5) = b.At(4, 0, 2) = "\n"; }, true},
      {"lines at their limits",
       [](Body& b) {
         b.At(0, 0, 0) = std::string(kQuestionLineLimit - 1, 'q') + "\n";
         b.At(6, 450, 4) = std::string(kChoiceLineLimit - 1, 'c') + "\n";
         b.Name(7) = std::string(kGenreNameLineLimit - 1, 'g') + "\n";
       },
       true},
      {"a question line too long",
       [](Body& b) {
         b.At(6, 450, 0) = std::string(kQuestionLineLimit, 'q') + "\n";
       },
       false},
      {"a choice line too long",
       [](Body& b) {
         b.At(7, 248, 5) = std::string(kChoiceLineLimit, 'c') + "\n";
       },
       false},
      {"a genre name too long",
       [](Body& b) {
         b.Name(4) = std::string(kGenreNameLineLimit, 'g') + "\n";
       },
       false},
      {"a CR LF line in a block", [](Body& b) { b.At(4, 349, 1) = "A\r\n"; },
       false},
      {"a CR LF genre name", [](Body& b) { b.Name(6) = "genre 6\r\n"; }, false},
      {"a CR LF file",
       [](Body& b) {
         for (std::string& line : b.lines) line.insert(line.size() - 1, "\r");
       },
       false},
      {"a NUL in a line",
       [](Body& b) { b.At(3, 0, 0) = std::string("Q\0rest\n", 7); }, false},
      {"a count one too many", [](Body& b) { b.Count(1) = "2\n"; }, true},
      {"a count one too few", [](Body& b) { b.Count(6) = "899\n"; }, true},
      {"a count no file can hold", [](Body& b) { b.Count(0) = "2147483647\n"; },
       false},
      {"the last line without its LF",
       [](Body& b) { b.lines.back().pop_back(); }, false},
      {"the file cut inside the last block",
       [](Body& b) { b.lines.resize(b.lines.size() - 3); }, false},
      {"the file cut inside a genre's lines",
       [](Body& b) { b.lines.resize(b.first_block[4] - 1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Body body = MakeBody();
    c.change(body);
    const std::string bytes = body.Bytes();
    const Read by_lines = ReadFile(bytes, false);
    for (unsigned pieces : {2u, 5u, 16u}) {
      SCOPED_TRACE(testing::Message() << pieces << " pieces");
      const TextBlock block = TextBlockOf(std::string(bytes));
      SourceContent content;
      const std::optional<std::size_t> taken = ReadPlainGenresInPieces(
          std::string_view(block.get(), bytes.size()), block, pieces, &content);
      ASSERT_EQ(taken.has_value(), c.in_pieces);
      if (!taken) {
        EXPECT_TRUE(IsEmpty(content));
        continue;
      }
      EXPECT_EQ(ReadOf(SourceReadResult::kOk, content), by_lines);
      for (const ArenaTexts& items : content.items) {
        std::size_t used = 0;
        for (std::string_view text : items.texts) used += text.size();
        EXPECT_EQ(items.arena.used_bytes(), used);
      }
      // Up to the LF of the last block the line reader read.
      std::size_t lines = 2 * kGenreCount;
      for (const auto& items : by_lines.items) lines += 6 * items.size();
      std::size_t end = 0;
      for (; lines > 0; --lines) end = bytes.find('\n', end) + 1;
      EXPECT_EQ(*taken, end);
    }
    // The whole reader with the size known, which reads a file this size in
    // pieces where the processor runs more than one thread.
    EXPECT_EQ(ReadFile(bytes, true), by_lines);
  }
}

// A set of a few megabytes, which the whole reader takes in pieces, and the
// same set broken near its end, which it must read line by line instead.
TEST(SourceGenresInPiecesTest, LargeSetReadsAsLineByLine) {
  std::string bytes;
  for (int g = 0; g < kGenreCount; ++g) {
    bytes += "genre " + std::to_string(g) + "\n" + std::to_string(12000) + "\n";
    for (int b = 0; b < 12000; ++b)
      bytes += "Q" + std::to_string(g) + "-" + std::to_string(b) +
               std::string(static_cast<std::size_t>(b % 40), 'q') +
               "\nA\nB\nC\nD\nE\n";
  }
  const Read plain = ReadFile(bytes, false);
  ASSERT_EQ(plain.result, SourceReadResult::kOk);
  EXPECT_EQ(ReadFile(bytes, true), plain);
  std::string broken = bytes;
  broken.insert(broken.size() - 20, "\r");
  const Read mended = ReadFile(broken, false);
  ASSERT_EQ(mended.result, SourceReadResult::kOk);
  EXPECT_EQ(ReadFile(broken, true), mended);
}

}  // namespace
}  // namespace vexlorm
