/*
 * Splits a text at line starts and measures its blocks in two passes over the pieces. The first
 * pass counts LFs, which tells each piece how far into a block it starts; the second lets each
 * piece measure the blocks that begin in it. The join then walks the pieces in order and measures
 * the gaps between them itself. The views point into the caller's bytes, so those must outlive
 * them.
 */
#include "files/plain_blocks.h"

#include <algorithm>
#include <cstring>

#include "platform/line_feeds.h"
#include "platform/pieces.h"

namespace vexlorm {

namespace {

constexpr std::size_t kPieceBytes = 512 * 1024;
constexpr unsigned kMostPieces = 16;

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
  // An empty `max_lengths` must leave here, because the line counts are taken modulo its size
  // below.
  if (from >= bytes.size() || lines_per_block == 0) return run;
  // Each piece but the first begins just after an LF.
  std::vector<std::size_t> starts = {from};
  const std::size_t rest = bytes.size() - from;
  for (unsigned k = 1; k < pieces; ++k) {
    const std::size_t near = from + rest / pieces * k;
    // Searching from the last start at the earliest makes the starts strictly increase, even when
    // one long line covers several split points. An LF that ends the text starts no piece, as that
    // piece would be empty.
    const std::size_t lf = bytes.find('\n', std::max(near, starts.back()));
    if (lf == std::string_view::npos || lf + 1 == bytes.size()) break;
    starts.push_back(lf + 1);
  }
  starts.push_back(bytes.size());
  // Long lines or a short text can give fewer pieces than were asked for.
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
    // The piece's end limits where a block may begin, while the text's end limits how far it may
    // read, so a block that crosses into the next piece is measured whole.
    taken[k] = MeasurePieceBlocks(bytes, starts[k], starts[k + 1],
                                  lines_before[k] % lines_per_block,
                                  bytes.size(), measure, max_lengths);
  });
  return JoinPieceBlocks(bytes, from, measure, max_lengths, taken, views);
}

PieceBlocks MeasurePieceBlocks(std::string_view bytes, std::size_t begin,
                               std::size_t limit, std::size_t line_in_block,
                               std::size_t read_limit,
                               PlainLinesMeasure measure,
                               std::span<const std::size_t> max_lengths) {
  PieceBlocks piece;
  piece.limit = limit;
  std::size_t at = begin;
  // Past the lines of the block that began before the piece.
  if (line_in_block != 0)
    at = AfterLines(bytes, at, limit, max_lengths.size() - line_in_block);
  piece.first = piece.end = at;
  if (at >= limit) return piece;
  // Room for blocks of a usual size; longer or shorter ones are fine.
  constexpr std::size_t kUsualBlock = 64;
  piece.views.reserve((limit - at) / kUsualBlock);
  while (at < limit) {
    const std::size_t length =
        measure(bytes.data() + at, read_limit - at, max_lengths);
    // Leaves `end` short of `limit`, from which the join goes on measuring and finds the same
    // stop.
    if (length == 0) break;
    piece.views.push_back(bytes.substr(at, length - 1));
    piece.bytes += length - 1;
    at += length;
  }
  piece.end = at;
  return piece;
}

PlainBlockRun JoinPieceBlocks(std::string_view bytes, std::size_t from,
                              PlainLinesMeasure measure,
                              std::span<const std::size_t> max_lengths,
                              std::span<const PieceBlocks> pieces,
                              std::vector<std::string_view>* views) {
  std::size_t count = 0;
  for (const PieceBlocks& piece : pieces) count += piece.views.size();
  // The pieces' blocks and one between each two.
  views->reserve(views->size() + count + pieces.size());
  PlainBlockRun run;
  std::size_t at = from;
  // Takes the block at `at` into the run, or changes nothing and returns false when it is not
  // plain.
  const auto take_one = [&] {
    const std::size_t length =
        measure(bytes.data() + at, bytes.size() - at, max_lengths);
    if (length == 0) return false;
    views->push_back(bytes.substr(at, length - 1));
    run.bytes += length - 1;
    ++run.count;
    at += length;
    return true;
  };
  for (const PieceBlocks& piece : pieces) {
    // No block begins in it: the blocks before the next piece reach past it.
    if (piece.first >= piece.limit) continue;
    while (at < piece.first) {
      if (!take_one()) break;
    }
    // Either a block that is not plain stopped the run before this piece, or the run stepped over
    // the piece's first block and the two disagree on where blocks begin. The run ends at `at` in
    // both cases, and the later pieces are dropped.
    if (at != piece.first) break;
    // Meeting at the first block is enough to take the whole piece: from there it used the same
    // measure, lengths and read limit as take_one.
    views->insert(views->end(), piece.views.begin(), piece.views.end());
    run.bytes += piece.bytes;
    run.count += piece.views.size();
    at = piece.end;
  }
  run.end = at;
  return run;
}

}  // namespace vexlorm
