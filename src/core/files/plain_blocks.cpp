#include "files/plain_blocks.h"

#include <algorithm>
#include <cstring>

#include "platform/pieces.h"

namespace vexlorm {

namespace {

constexpr std::size_t kPieceBytes = 512 * 1024;
constexpr unsigned kMostPieces = 16;

// The plain blocks that begin in one piece.
struct PieceBlocks {
  std::vector<std::string_view> views;
  std::size_t bytes = 0;  // of the views
  std::size_t first = 0;  // where the first block that begins in it begins
  std::size_t end = 0;    // where the block after the last one taken begins
  bool whole = false;     // every block that begins in it was taken
};

// Where the line after `count` more LFs from `at` begins, or `end` when
// fewer come before it.
std::size_t AfterLines(std::string_view bytes, std::size_t at, std::size_t end,
                       std::size_t count) {
  for (; count > 0 && at < end; --count) {
    const void* lf = std::memchr(bytes.data() + at, '\n', end - at);
    at = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) -
                                       bytes.data()) +
                  1
            : end;
  }
  return count > 0 ? end : at;
}

}  // namespace

unsigned PlainBlockPieces(std::size_t size) {
  return PieceCount(size, kPieceBytes, kMostPieces);
}

PlainBlockRun MeasurePlainBlocksInPieces(
    std::string_view bytes, std::size_t from, PlainLinesMeasure measure,
    std::span<const std::size_t> max_lengths, unsigned pieces,
    std::vector<std::string_view>* views) {
  PlainBlockRun run;
  run.end = from;
  const std::size_t lines_per_block = max_lengths.size();
  if (from >= bytes.size() || lines_per_block == 0) return run;
  // Each piece but the first begins just after an LF.
  std::vector<std::size_t> starts = {from};
  const std::size_t rest = bytes.size() - from;
  for (unsigned k = 1; k < pieces; ++k) {
    const std::size_t near = from + rest / pieces * k;
    const std::size_t lf = bytes.find('\n', std::max(near, starts.back()));
    if (lf == std::string_view::npos || lf + 1 == bytes.size()) break;
    starts.push_back(lf + 1);
  }
  starts.push_back(bytes.size());
  pieces = static_cast<unsigned>(starts.size() - 1);

  std::vector<std::size_t> lines_before(pieces);
  RunPieces(pieces, [&](unsigned k) {
    lines_before[k] =
        CountLineFeeds(bytes.substr(starts[k], starts[k + 1] - starts[k]));
  });
  std::size_t lines = 0;
  for (std::size_t& before : lines_before) {
    const std::size_t in_piece = before;
    before = lines;
    lines += in_piece;
  }

  std::vector<PieceBlocks> taken(pieces);
  RunPieces(pieces, [&](unsigned k) {
    PieceBlocks& piece = taken[k];
    const std::size_t end = starts[k + 1];
    // Past the lines of the block that began in the piece before.
    const std::size_t behind = lines_before[k] % lines_per_block;
    std::size_t at = starts[k];
    if (behind != 0) at = AfterLines(bytes, at, end, lines_per_block - behind);
    piece.first = at;
    if (at >= end) return;  // the block before runs past the piece
    // Room for blocks of a usual size; longer or shorter ones are fine.
    constexpr std::size_t kUsualBlock = 64;
    piece.views.reserve((end - at) / kUsualBlock);
    while (at < end) {
      const std::size_t length =
          measure(bytes.data() + at, bytes.size() - at, max_lengths);
      if (length == 0) break;
      piece.views.push_back(bytes.substr(at, length - 1));
      piece.bytes += length - 1;
      at += length;
    }
    piece.end = at;
    piece.whole = at >= end;
  });

  // The pieces that follow on one another, each whole but perhaps the last.
  unsigned joined = 0;
  std::size_t count = 0;
  std::size_t at = from;
  while (joined < pieces) {
    const PieceBlocks& piece = taken[joined];
    if (piece.first >= starts[joined + 1]) {
      // No block begins in it: the run so far must reach past it.
      if (at < starts[joined + 1]) break;
      ++joined;
      continue;
    }
    if (piece.first != at) break;
    count += piece.views.size();
    at = piece.end;
    ++joined;
    if (!piece.whole) break;
  }
  views->reserve(views->size() + count);
  for (unsigned k = 0; k < joined; ++k) {
    const PieceBlocks& piece = taken[k];
    views->insert(views->end(), piece.views.begin(), piece.views.end());
    run.bytes += piece.bytes;
  }
  run.end = at;
  run.count = count;
  return run;
}

}  // namespace vexlorm
