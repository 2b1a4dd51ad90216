// Work split into pieces that run at once, one thread each: for the few
// steps that look at every byte of a large set, where waiting on one
// processor would be felt.
#ifndef VEXLORM_PLATFORM_PIECES_H_
#define VEXLORM_PLATFORM_PIECES_H_

#include <cstddef>
#include <functional>

namespace vexlorm {

// How many pieces `size` units of work make when each piece should hold at
// least `piece_size` of them: at most `most`, and no more than the
// processor runs at once. 1 for small work, which then starts no thread.
unsigned PieceCount(std::size_t size, std::size_t piece_size, unsigned most);

// Calls `work(k)` for each k below `pieces` at once on the calling thread
// and threads kept for this (started at the first need, at most one fewer
// than the processor runs at once), and returns when every piece is done.
// When no thread can be had, or the threads are busy with other work (from
// another thread, or from inside a piece), the pieces run one after another
// in the calling thread. An exception thrown by a piece (bad_alloc above
// all) is thrown on here once all are done; the other pieces have then run
// to their ends.
void RunPieces(unsigned pieces, const std::function<void(unsigned k)>& work);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_PIECES_H_
