#include "files/question_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/import_line_reader.h"

namespace vexlorm {
namespace {

constexpr int kBlocks = 3000;

// Question `i`'s block: its lines differ in length, so that the blocks do
// not all take the same bytes.
std::string Block(int i) {
  return "Q" + std::to_string(i) +
         std::string(static_cast<std::size_t>(i % 90), 'q') + "\nA" +
         std::to_string(i % 7) + "\nB\nC" +
         std::string(static_cast<std::size_t>(i % 20), 'c') + "\nD\nE\n";
}

// The file's lines, one string each with its LF, so that a case can change
// line `n` of block `b` (0 the question) at `1 + 6 * b + n`; line 0 is the
// first line.
std::vector<std::string> Lines() {
  std::vector<std::string> lines = {"title\n"};
  for (int i = 0; i < kBlocks; ++i) {
    std::string block = Block(i);
    for (std::size_t at = 0; at < block.size();) {
      const std::size_t lf = block.find('\n', at);
      lines.push_back(block.substr(at, lf + 1 - at));
      at = lf + 1;
    }
  }
  return lines;
}

std::size_t LineOf(int block, int line) {
  return static_cast<std::size_t>(1 + 6 * block + line);
}

struct Read {
  std::vector<std::string> items;
  std::optional<BlockError> error;
  std::size_t position = 0;
  int line = 0;
  std::size_t measured_in_pieces = 0;  // blocks the placed pieces measured
};

// How the pieces come: found by the reader, or placed one by one as a
// conversion in pieces places them, each cut wherever its share ends.
enum class Pieces { kFound, kPlaced };

// Tells `placed` of `pieces` pieces of `text`, the last first.
void Place(std::string_view text, unsigned pieces,
           QuestionBlocksOfPlacedPieces* placed) {
  placed->Expect(pieces);
  for (unsigned k = pieces; k-- > 0;) {
    PlacedPiece piece;
    piece.index = k;
    piece.result = text.data();
    piece.begin = text.size() * k / pieces;
    piece.end = text.size() * (k + 1) / pieces;
    const std::string_view before = text.substr(0, piece.begin);
    piece.line_feeds_before = static_cast<std::size_t>(
        std::count(before.begin(), before.end(), '\n'));
    piece.begins_line = before.empty() || before.back() == '\n';
    placed->Placed(piece);
  }
}

Read ReadIn(const std::string& text, unsigned pieces,
            Pieces how = Pieces::kFound) {
  const TextBlock block = TextBlockOf(std::string(text));
  QuestionTextFile file(std::string_view(block.get(), text.size()));
  ArenaTexts items;
  Read read;
  QuestionBlocksOfPlacedPieces placed;
  if (how == Pieces::kPlaced) {
    Place(file.bytes, pieces, &placed);
    read.error = ReadQuestionBlocks(file, block, &items, 1, &placed);
    for (const PieceBlocks& piece : placed.pieces())
      read.measured_in_pieces += piece.views.size();
  } else {
    read.error = ReadQuestionBlocks(file, block, &items, pieces);
  }
  for (std::string_view item : items.texts) read.items.emplace_back(item);
  read.position = file.position;
  read.line = file.importLineNumber;
  return read;
}

// A file changed where it may break the run of plain blocks: each is read
// in several pieces as it is read in one, items, error and place alike.
TEST(QuestionBlocksTest, PiecesReadWhatOneReadReads) {
  struct Case {
    const char* name;
    std::function<void(std::vector<std::string>&, int block)> change;
  };
  const Case cases[] = {
      {"as it is", [](auto&, int) {}},
      {"a comment line before a block",
       [](auto& lines, int b) { lines[LineOf(b, 0)].insert(0, "/note\n"); }},
      {"an empty line inside a block",
       [](auto& lines, int b) { lines[LineOf(b, 1)].insert(0, "\n"); }},
      {"a stray seventh line",
       [](auto& lines, int b) { lines[LineOf(b, 5)] += "F\n"; }},
      {"a line missing",
       [](auto& lines, int b) { lines[LineOf(b, 3)].clear(); }},
      {"a CR before an LF",
       [](auto& lines, int b) { lines[LineOf(b, 2)].insert(1, "\r"); }},
      {"a NUL in a choice",
       [](auto& lines, int b) {
         lines[LineOf(b, 4)].insert(0, std::string("x\0", 2));
       }},
      {"a question too long",
       [](auto& lines, int b) {
         lines[LineOf(b, 0)] = std::string(117, 'q') + "\n";
       }},
      {"a choice too long",
       [](auto& lines, int b) {
         lines[LineOf(b, 5)] = std::string(29, 'e') + "\n";
       }},
      {"a long line cut by the reader",
       [](auto& lines, int b) {
         lines[LineOf(b, 1)] = std::string(300, 'a') + "\n";
       }},
  };
  // Blocks at the start, inside pieces, near their ends and at the end.
  const int blocks[] = {0, 1, 427, 1499, 1500, 2571, kBlocks - 1};
  for (const Case& c : cases) {
    for (const int b : blocks) {
      std::vector<std::string> lines = Lines();
      c.change(lines, b);
      std::string text;
      for (const std::string& line : lines) text += line;
      const Read one = ReadIn(text, 1);
      for (const auto& [pieces, how] : {std::pair{2u, Pieces::kFound},
                                        {7u, Pieces::kFound},
                                        {16u, Pieces::kFound},
                                        {3u, Pieces::kPlaced},
                                        {16u, Pieces::kPlaced}}) {
        SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(b) +
                     ", " + std::to_string(pieces) +
                     (how == Pieces::kPlaced ? " placed pieces" : " pieces"));
        const Read read = ReadIn(text, pieces, how);
        EXPECT_EQ(read.items, one.items);
        ASSERT_EQ(read.error.has_value(), one.error.has_value());
        if (one.error) {
          EXPECT_STREQ(read.error->message, one.error->message);
          EXPECT_EQ(read.error->line, one.error->line);
          EXPECT_EQ(read.error->text, one.error->text);
        }
        EXPECT_EQ(read.position, one.position);
        EXPECT_EQ(read.line, one.line);
      }
    }
  }
}

// The ends of a file, and files too short for every piece to have a block.
TEST(QuestionBlocksTest, PiecesReadTheEndsOfAFileAsOneDoes) {
  std::string whole = "title\n";
  for (int i = 0; i < kBlocks; ++i) whole += Block(i);
  const std::string texts[] = {
      whole,
      whole.substr(0, whole.size() - 1),          // no LF after the last line
      whole.substr(0, whole.rfind("\nD\n") + 1),  // ends inside a block
      "title\n" + Block(0) + Block(1),
      "title\n" + Block(0).substr(0, 5),
      "title\n",
      "\n/only comments\n",
      "title\n\n/comment\n" + whole.substr(6),  // before the first block
      "title\r\n" + whole.substr(6),
  };
  for (const std::string& text : texts) {
    const Read one = ReadIn(text, 1);
    for (const auto& [pieces, how] : {std::pair{2u, Pieces::kFound},
                                      {5u, Pieces::kFound},
                                      {16u, Pieces::kFound},
                                      {2u, Pieces::kPlaced},
                                      {16u, Pieces::kPlaced}}) {
      SCOPED_TRACE(text.substr(0, 40) + "..., " + std::to_string(text.size()) +
                   " bytes, " + std::to_string(pieces) +
                   (how == Pieces::kPlaced ? " placed pieces" : " pieces"));
      const Read read = ReadIn(text, pieces, how);
      EXPECT_EQ(read.items, one.items);
      EXPECT_EQ(read.error.has_value(), one.error.has_value());
      EXPECT_EQ(read.position, one.position);
      EXPECT_EQ(read.line, one.line);
    }
  }
  // And what one read reads of the whole file: every block, as it stands.
  for (const Pieces how : {Pieces::kFound, Pieces::kPlaced}) {
    const Read read = ReadIn(whole, 7, how);
    ASSERT_EQ(read.items.size(), static_cast<std::size_t>(kBlocks));
    EXPECT_EQ(read.items[0] + "\n", Block(0));
    EXPECT_EQ(read.items[kBlocks - 1] + "\n", Block(kBlocks - 1));
    EXPECT_EQ(read.position, whole.size());
    EXPECT_FALSE(read.error);
    // Placed pieces leave only the blocks that run past a piece's end to
    // the join.
    if (how == Pieces::kPlaced)
      EXPECT_GE(read.measured_in_pieces, static_cast<std::size_t>(kBlocks - 6));
  }
}

}  // namespace
}  // namespace vexlorm
