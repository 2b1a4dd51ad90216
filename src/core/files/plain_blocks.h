// Runs of blocks of plain lines (as files/plain_lines measures them) in a
// large file's bytes, found in pieces on several threads at once.
#ifndef VEXLORM_FILES_PLAIN_BLOCKS_H_
#define VEXLORM_FILES_PLAIN_BLOCKS_H_

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "files/plain_lines.h"

namespace vexlorm {

// The blocks a run takes, one after another.
struct PlainBlockRun {
  std::size_t end = 0;    // where the block after the run begins
  std::size_t count = 0;  // blocks in the run
  std::size_t bytes = 0;  // their bytes, less each block's last LF
};

// The blocks from `from` on in `bytes`, each one line per entry of
// `max_lengths` as `measure` takes them, for as long as each block is
// plain: each is appended to `views` less its last LF. The bytes are split into
// `pieces` pieces, each just after an LF. The pieces count their LFs first,
// which tells each where its first block begins (every so many LFs from `from`,
// while every line is one of a block's); then each measures the blocks that
// begin in it. The pieces are joined in order as JoinPieceBlocks joins them,
// so the run is the one that measuring block after block from `from` would
// take.
PlainBlockRun MeasurePlainBlocksInPieces(
    std::string_view bytes, std::size_t from, PlainLinesMeasure measure,
    std::span<const std::size_t> max_lengths, unsigned pieces,
    std::vector<std::string_view>* views);

// The plain blocks that begin in one piece of a text, as one thread measures
// them.
struct PieceBlocks {
  std::vector<std::string_view> views;
  std::size_t bytes = 0;  // of the views
  std::size_t first = 0;  // where its first block begins: at or past `limit`
                          // when none begins in it
  std::size_t end = 0;    // where the block after the last one taken begins
  std::size_t limit = 0;  // the piece's end
};

// The blocks that begin in `bytes` from `begin` (where a line begins, line
// `line_in_block` of a block's) up to `limit`, measured one after another
// until one is not plain; no block is read past `read_limit`.
PieceBlocks MeasurePieceBlocks(std::string_view bytes, std::size_t begin,
                               std::size_t limit, std::size_t line_in_block,
                               std::size_t read_limit,
                               PlainLinesMeasure measure,
                               std::span<const std::size_t> max_lengths);

// The run of plain blocks from `from` on that `pieces` (in the text's order)
// measured, appended to `views`: each piece is joined where the run reaches
// its first block, and the blocks before that (one that runs past a piece's
// end, or the rest of a piece that stopped short) are measured here, one
// after another, so the run is the one that measuring block after block
// from `from` would take, as far as the pieces agree with it.
PlainBlockRun JoinPieceBlocks(std::string_view bytes, std::size_t from,
                              PlainLinesMeasure measure,
                              std::span<const std::size_t> max_lengths,
                              std::span<const PieceBlocks> pieces,
                              std::vector<std::string_view>* views);

// The pieces that `size` bytes are measured in: at least 512 KiB each, at
// most sixteen, and 1 for less than a megabyte.
unsigned PlainBlockPieces(std::size_t size);

}  // namespace vexlorm

#endif  // VEXLORM_FILES_PLAIN_BLOCKS_H_
