// The player's own random order: a splitmix64 generator and a Fisher-Yates
// shuffle over it. Neither depends on the standard library's engines or
// distributions, so one seed gives the same order of questions and choices
// on every system and with every compiler.
#ifndef VEXLORM_PLAY_SEEDED_SHUFFLE_H_
#define VEXLORM_PLAY_SEEDED_SHUFFLE_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vexlorm {

class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next();
  // Uniform in [0, bound), without the bias of a plain modulo; bound > 0.
  std::uint64_t Below(std::uint64_t bound);

 private:
  std::uint64_t state_;
};

// Puts a uniformly chosen arrangement of `values` in its first `count`
// places (all of them when count >= size): the first `count` steps of the
// forward Fisher-Yates shuffle, so taking 10 of 30,000 costs 10 draws.
template <typename T>
void ShuffleFirst(std::vector<T>& values, std::size_t count,
                  SplitMix64& random) {
  const std::size_t n = values.size();
  if (count > n) count = n;
  for (std::size_t i = 0; i < count && i + 1 < n; ++i) {
    const std::size_t j = i + static_cast<std::size_t>(random.Below(n - i));
    std::swap(values[i], values[j]);
  }
}

template <typename T>
void Shuffle(std::vector<T>& values, SplitMix64& random) {
  ShuffleFirst(values, values.size(), random);
}

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_SEEDED_SHUFFLE_H_
