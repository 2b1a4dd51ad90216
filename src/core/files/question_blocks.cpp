#include "files/question_blocks.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "document/question_item.h"
#include "files/plain_lines.h"
#include "platform/pieces.h"

namespace vexlorm {

namespace {

constexpr std::size_t kMaxLengths[kFieldCount] = {FieldLimit(0), FieldLimit(1),
                                                  FieldLimit(2), FieldLimit(3),
                                                  FieldLimit(4), FieldLimit(5)};

// The usual block: six lines one after another, each within its limit and
// none of them empty, a comment or holding a CR or NUL. Such a block is the
// item as it stands in the file, LF bytes included, and is taken as a view
// of `block`, which holds the file's bytes. False, with nothing taken, for any
// other block: the line reader then reads it line by line.
bool TakePlainBlock(QuestionTextFile& file, const TextBlock& block,
                    PlainLinesMeasure measure, ArenaTexts* items) {
  const std::string_view rest = file.bytes.substr(file.position);
  const std::size_t taken = measure(rest.data(), rest.size(),
                                    std::span<const std::size_t>(kMaxLengths));
  if (taken == 0) return false;
  items->AddView(block, rest.substr(0, taken - 1));  // less its LF
  file.position += taken;
  file.importLineNumber += kFieldCount;
  return true;
}

// Files with this much after their first line are read in pieces of at
// least this size.
constexpr std::size_t kPieceBytes = 512 * 1024;
constexpr unsigned kMostPieces = 16;

// The plain blocks that begin in one piece of the file.
struct PieceBlocks {
  std::vector<std::string_view> items;
  std::size_t bytes = 0;  // of the items
  std::size_t first = 0;  // where the first block that begins in it begins
  std::size_t end = 0;    // where the block after the last one taken begins
  bool whole = false;     // every block that begins in it was plain
};

// In a run of plain blocks each line is one of a block's six, so the blocks
// begin at every sixth LF after the first line. The pieces first count their
// LFs, which tells each where its first block begins; then each takes the
// plain blocks that begin in it. They are joined in file order for as long
// as every piece before was all plain blocks. Where that run ends (an empty
// or comment line, a CR, a line too long, the file's end), `file` is left at
// the block after it, for the line reader to go on.
void TakePlainBlocksInPieces(QuestionTextFile& file, const TextBlock& block,
                             PlainLinesMeasure measure, ArenaTexts* items,
                             unsigned pieces) {
  const std::string_view bytes = file.bytes;
  // Each piece but the first begins just after an LF.
  std::vector<std::size_t> starts = {file.position};
  const std::size_t rest = bytes.size() - file.position;
  for (unsigned k = 1; k < pieces; ++k) {
    const std::size_t near = file.position + rest / pieces * k;
    const std::size_t lf = bytes.find('\n', std::max(near, starts.back()));
    if (lf == std::string_view::npos || lf + 1 == bytes.size()) break;
    starts.push_back(lf + 1);
  }
  starts.push_back(bytes.size());
  pieces = static_cast<unsigned>(starts.size() - 1);
  const auto piece_bytes = [&](unsigned k) {
    return bytes.substr(starts[k], starts[k + 1] - starts[k]);
  };

  std::vector<std::size_t> lines_before(pieces);
  RunPieces(pieces, [&](unsigned k) {
    lines_before[k] = CountLineFeeds(piece_bytes(k));
  });
  std::size_t lines = 0;
  for (std::size_t& before : lines_before) {
    const std::size_t in_piece = before;
    before = lines;
    lines += in_piece;
  }

  const auto six = static_cast<std::size_t>(kFieldCount);
  std::vector<PieceBlocks> taken(pieces);
  RunPieces(pieces, [&](unsigned k) {
    PieceBlocks& piece = taken[k];
    const std::size_t end = starts[k + 1];
    std::size_t at = starts[k];
    // The lines of the block that began in the piece before.
    for (std::size_t skip = (six - lines_before[k] % six) % six;
         skip > 0 && at < end; --skip) {
      const void* lf = std::memchr(bytes.data() + at, '\n', end - at);
      at = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) -
                                         bytes.data()) +
                    1
              : end;
    }
    piece.first = at;
    // Room for blocks of a usual size; longer or shorter ones are fine.
    constexpr std::size_t kUsualBlock = 64;
    piece.items.reserve((end - at) / kUsualBlock);
    while (at < end) {
      const std::size_t length =
          measure(bytes.data() + at, bytes.size() - at,
                  std::span<const std::size_t>(kMaxLengths));
      if (length == 0) break;
      piece.items.push_back(bytes.substr(at, length - 1));  // less its LF
      piece.bytes += length - 1;
      at += length;
    }
    piece.end = at;
    piece.whole = at >= end;
  });

  // The pieces that follow on one another, all plain but perhaps the last.
  std::size_t joined = 0;
  std::size_t count = 0;
  for (std::size_t at = file.position; joined < pieces;) {
    const PieceBlocks& piece = taken[joined];
    if (piece.first != at) break;
    count += piece.items.size();
    at = piece.end;
    ++joined;
    if (!piece.whole) break;
  }
  items->texts.reserve(items->texts.size() + count);
  for (unsigned k = 0; k < joined; ++k) {
    const PieceBlocks& piece = taken[k];
    items->texts.insert(items->texts.end(), piece.items.begin(),
                        piece.items.end());
    if (piece.bytes > 0) items->arena.Adopt(block, piece.bytes);
    file.position = piece.end;
  }
  file.importLineNumber += static_cast<int>(count * six);
}

}  // namespace

unsigned QuestionBlockPieces(std::size_t size) {
  return PieceCount(size, kPieceBytes, kMostPieces);
}

std::optional<BlockError> ReadQuestionBlocks(QuestionTextFile& file,
                                             const TextBlock& block,
                                             ArenaTexts* items,
                                             unsigned pieces) {
  std::string line;
  ReadSignificantLine(file, &line);
  const PlainLinesMeasure measure =
      PlainLinesMeasureFor(LineKind::kSignificant);
  if (pieces > 1 && file.position < file.bytes.size())
    TakePlainBlocksInPieces(file, block, measure, items, pieces);
  // One buffer builds every item; each item then takes just its size.
  std::string item;
  // After the first blocks, the list is sized for as many blocks as the
  // rest of the file holds at their rate (and a twentieth more), so that it
  // grows once instead of by doubling. A block takes 12 bytes at least.
  constexpr std::size_t kBlocksToJudgeBy = 1024;
  constexpr std::size_t kShortestBlock = 2 * kFieldCount;
  const std::size_t judged_at = items->texts.size() + kBlocksToJudgeBy;
  const std::size_t first_position = file.position;
  for (;;) {
    if (items->texts.size() == judged_at) {
      const std::size_t block_size = std::max(
          (file.position - first_position) / kBlocksToJudgeBy, kShortestBlock);
      const std::size_t left = file.bytes.size() - file.position;
      items->texts.reserve(judged_at + left / block_size * 21 / 20);
    }
    if (TakePlainBlock(file, block, measure, items)) continue;
    if (ReadSignificantLine(file, &line) == 0) return std::nullopt;
    if (line.empty() || line.size() > kQuestionLimit)
      return BlockError{"問題文長エラー", file.importLineNumber, line};
    item = line;
    int text_line = file.importLineNumber;
    for (int choice = 1; choice < kFieldCount; ++choice) {
      if (ReadSignificantLine(file, &line) == 0) {
        // The file ends inside the block: shown at the block's last line,
        // past any empty or comment lines after it.
        return BlockError{"ファイルが途中で終わっています", text_line,
                          item.substr(item.rfind(kFieldSeparator) + 1)};
      }
      if (line.empty() || line.size() > kChoiceLimit)
        return BlockError{"選択肢文長エラー", file.importLineNumber, line};
      AppendItemText(item, line);
      text_line = file.importLineNumber;
    }
    items->Add(item);
  }
}

}  // namespace vexlorm
