#include "play/seeded_shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

namespace vexlorm {
namespace {

// The published splitmix64 sequence: a changed constant or shift would
// change every order a seed gives.
TEST(SplitMix64Test, GivesThePublishedSequence) {
  SplitMix64 zero(0);
  EXPECT_EQ(zero.Next(), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(zero.Next(), 0x6E789E6AA1B965F4ull);
  EXPECT_EQ(zero.Next(), 0x06C45D188009454Full);
  SplitMix64 other(1234567);
  EXPECT_EQ(other.Next(), 0x599ED017FB08FC85ull);
}

TEST(SplitMix64Test, BelowStaysInRange) {
  SplitMix64 random(99);
  for (std::uint64_t bound :
       {1ull, 2ull, 3ull, 5ull, 1000ull, (1ull << 63) + 1}) {
    for (int i = 0; i < 200; ++i) EXPECT_LT(random.Below(bound), bound);
  }
}

// The order a seed gives is part of the player's promise (--seed), so it is
// pinned: worked out by hand from the generator's outputs.
TEST(ShuffleTest, ASeedGivesAFixedOrder) {
  std::vector<int> values(10);
  std::iota(values.begin(), values.end(), 0);
  SplitMix64 random(42);
  Shuffle(values, random);
  EXPECT_EQ(values, (std::vector<int>{3, 2, 4, 5, 8, 7, 0, 9, 6, 1}));
}

TEST(ShuffleTest, TakingFewGivesTheStartOfTheWholeShuffle) {
  std::vector<int> whole(30), few(30);
  std::iota(whole.begin(), whole.end(), 0);
  std::iota(few.begin(), few.end(), 0);
  SplitMix64 a(42), b(42);
  Shuffle(whole, a);
  ShuffleFirst(few, 4, b);
  EXPECT_TRUE(std::equal(few.begin(), few.begin() + 4, whole.begin()));
  EXPECT_EQ(std::vector<int>(few.begin(), few.begin() + 4),
            (std::vector<int>{13, 4, 16, 3}));
  std::sort(few.begin(), few.end());
  EXPECT_EQ(few, [] {
    std::vector<int> v(30);
    std::iota(v.begin(), v.end(), 0);
    return v;
  }());
}

// Every arrangement of five choices comes up about equally often: a shuffle
// that swaps with any place, or never with its own, is far off.
TEST(ShuffleTest, EveryArrangementOfFiveIsEquallyLikely) {
  constexpr int kRuns = 120000;
  SplitMix64 random(7);
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < kRuns; ++i) {
    std::vector<int> order = {0, 1, 2, 3, 4};
    Shuffle(order, random);
    ++seen[order];
  }
  ASSERT_EQ(seen.size(), 120u);
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, 850);
    EXPECT_LT(count, 1150);
  }
}

}  // namespace
}  // namespace vexlorm
