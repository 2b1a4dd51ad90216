#include "platform/pieces.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace vexlorm {

unsigned PieceCount(std::size_t size, std::size_t piece_size, unsigned most) {
  const std::size_t by_size = piece_size == 0 ? 1 : size / piece_size;
  return static_cast<unsigned>(std::max<std::size_t>(
      1,
      std::min<std::size_t>(
          {by_size, most, std::max(1u, std::thread::hardware_concurrency())})));
}

void RunPieces(unsigned pieces, const std::function<void(unsigned k)>& work) {
  if (pieces == 0) return;
  std::vector<std::exception_ptr> failures(pieces);
  const auto run = [&](unsigned k) {
    try {
      work(k);
    } catch (...) {
      failures[k] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  try {
    threads.reserve(pieces - 1);
    for (unsigned k = 1; k < pieces; ++k) threads.emplace_back(run, k);
  } catch (const std::exception&) {
    // No thread (or no room for one) to be had: the pieces left run here.
    for (unsigned k = static_cast<unsigned>(threads.size()) + 1; k < pieces;
         ++k)
      run(k);
  }
  run(0);
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace vexlorm
