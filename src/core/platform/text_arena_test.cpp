#include "platform/text_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/list_box.h"

namespace vexlorm {
namespace {

std::string TextNumber(int i) {
  // Lengths from 0 to 300 bytes, so stores cross block ends.
  return std::string(static_cast<std::size_t>(i * 37 % 301), 'a' + i % 26);
}

TEST(TextArenaTest, StoredTextsStayAsTheyWereThroughGrowthAndCompaction) {
  TextArena arena;
  std::vector<std::string_view> views;
  for (int i = 0; i < 5000; ++i) views.push_back(arena.Store(TextNumber(i)));
  EXPECT_GT(arena.block_count(), 1u);
  // Half the texts go; a snapshot from before keeps all of them readable.
  const std::vector<std::string_view> before = views;
  TextArena::Snapshot snapshot = arena.TakeSnapshot();
  std::vector<std::string_view> kept;
  for (int i = 0; i < 5000; ++i) {
    if (i % 2 == 0) {
      kept.push_back(views[i]);
    } else {
      arena.Release(views[i].size());
    }
  }
  arena.Compact(kept);
  EXPECT_EQ(arena.block_count(), 1u);
  EXPECT_EQ(arena.counted_bytes(), arena.used_bytes());
  for (int i = 0; i < 5000; i += 2) EXPECT_EQ(kept[i / 2], TextNumber(i)) << i;
  for (int i = 0; i < 5000; ++i) EXPECT_EQ(before[i], TextNumber(i)) << i;
  // What a snapshot restores reads as it did, and new stores do not write
  // over it.
  arena.Restore(std::move(snapshot));
  const std::string_view added = arena.Store(std::string(500, 'z'));
  for (int i = 0; i < 5000; ++i) EXPECT_EQ(before[i], TextNumber(i)) << i;
  EXPECT_EQ(added, std::string(500, 'z'));
}

TEST(TextArenaTest, AdoptedBlockIsKeptOnceAndOutlivesItsGiver) {
  TextArena arena;
  std::string_view first, second;
  {
    TextBlock block = NewTextBlock(8);
    std::copy_n("abcdefgh", 8, block.get());
    first = {block.get(), 3};
    second = {block.get() + 3, 5};
    arena.Adopt(block, 3);
    arena.Adopt(block, 5);
  }
  EXPECT_EQ(arena.block_count(), 1u);
  EXPECT_EQ(arena.used_bytes(), 8u);
  EXPECT_EQ(first, "abc");
  EXPECT_EQ(second, "defgh");
  TextArena other;
  other.Absorb(std::move(arena));
  EXPECT_EQ(arena.block_count(), 0u);
  EXPECT_EQ(other.used_bytes(), 8u);
  EXPECT_EQ(second, "defgh");
}

// A list edited over and over keeps its memory bounded by what it holds:
// the arena's counted bytes never run far past the bytes in use.
TEST(TextArenaTest, ListEditedOverAndOverStaysBoundedAndCorrect) {
  ListBox list;
  for (int i = 0; i < 100; ++i) list.InsertString(-1, TextNumber(i));
  const ListBox::State first_state = list.SaveState();
  std::size_t most_held = 0;
  for (int round = 0; round < 200; ++round) {
    for (int i = 0; i < 100; ++i) list.SetText(i, TextNumber(i + round + 1));
    most_held = std::max(most_held, list.TextBytesHeld());
    // A text set from another entry of the same list.
    list.SetText(round % 100, list.Text((round + 1) % 100));
    list.SetText(round % 100, TextNumber(round % 100 + round + 1));
  }
  for (int i = 0; i < 100; ++i) EXPECT_EQ(list.Text(i), TextNumber(i + 200));
  // About 3 MB were stored in all, against 15 KB in use at any time.
  EXPECT_LT(most_held, 2u << 20);
  // The state saved before the edits still holds the first texts.
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(first_state.entries[i], TextNumber(i)) << i;
}

}  // namespace
}  // namespace vexlorm
