#include "platform/pieces.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>
#include <vector>

namespace vexlorm {
namespace {

// Round after round on the kept threads: each piece runs exactly once, and
// all have run when RunPieces returns.
TEST(PiecesTest, EveryPieceRunsOnceInEveryRound) {
  for (int round = 0; round < 500; ++round) {
    const unsigned pieces = 1 + round % 16;
    std::vector<std::atomic<int>> runs(pieces);
    RunPieces(pieces, [&](unsigned k) { runs[k].fetch_add(1); });
    for (unsigned k = 0; k < pieces; ++k)
      ASSERT_EQ(runs[k].load(), 1) << "round " << round << ", piece " << k;
  }
}

TEST(PiecesTest, AFailingPieceIsThrownOnAfterTheOthersRan) {
  std::vector<std::atomic<int>> runs(8);
  EXPECT_THROW(RunPieces(8,
                         [&](unsigned k) {
                           runs[k].fetch_add(1);
                           if (k == 5) throw std::bad_alloc();
                         }),
               std::bad_alloc);
  for (unsigned k = 0; k < 8; ++k) EXPECT_EQ(runs[k].load(), 1) << k;
  // The threads are still there for the next work.
  std::atomic<int> total{0};
  RunPieces(8, [&](unsigned) { total.fetch_add(1); });
  EXPECT_EQ(total.load(), 8);
}

// Work from inside a piece, and work from two threads at once, runs in its
// calling thread while the kept threads are busy: nothing waits forever.
TEST(PiecesTest, WorkWhileTheThreadsAreBusyRunsWhereItIsCalled) {
  std::atomic<int> inner{0};
  RunPieces(4, [&](unsigned) {
    RunPieces(3, [&](unsigned) { inner.fetch_add(1); });
  });
  EXPECT_EQ(inner.load(), 12);

  std::atomic<int> total{0};
  std::vector<std::thread> callers;
  for (int t = 0; t < 4; ++t) {
    callers.emplace_back([&] {
      for (int round = 0; round < 100; ++round)
        RunPieces(6, [&](unsigned) { total.fetch_add(1); });
    });
  }
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(total.load(), 4 * 100 * 6);
}

TEST(PiecesTest, SmallWorkIsOnePiece) {
  EXPECT_EQ(PieceCount(100, 4096, 8), 1u);
  EXPECT_EQ(PieceCount(0, 4096, 8), 1u);
  EXPECT_LE(PieceCount(1 << 30, 4096, 8), 8u);
  EXPECT_GE(PieceCount(1 << 30, 4096, 8), 1u);
}

}  // namespace
}  // namespace vexlorm
