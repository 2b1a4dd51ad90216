#include "platform/text_arena.h"

#include <algorithm>
#include <cstring>

namespace vexlorm {

namespace {

// Stored texts go into blocks of at least this size; a larger store or
// reservation gets a block of its own size.
constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::size_t kLargestBlock = 1 << 20;
// A list compacts only once this many of its bytes are unused.
constexpr std::size_t kUnusedSlack = 1 << 20;

}  // namespace

TextBlock NewTextBlock(std::size_t size) {
  return TextBlock(new char[std::max<std::size_t>(size, 1)]);
}

TextBlock TextBlockOf(std::string&& bytes) {
  auto owner = std::make_shared<std::string>(std::move(bytes));
  return TextBlock(owner, owner->data());
}

void ArenaTexts::KeepOnlyWhatIsUsed(std::size_t bytes) {
  if (arena.used_bytes() * 2 >= bytes) return;
  arena.Compact(texts);
}

void TextArena::Reserve(std::size_t bytes) {
  if (bytes <= free_size_) return;
  // Blocks grow with what the arena holds, so a list built by many small
  // stores ends up in few blocks, but never past kLargestBlock: the first
  // edit of a large loaded list must not take a quarter of its size again.
  const std::size_t size =
      std::max(bytes, std::clamp(counted_ / 8, kBlockSize, kLargestBlock));
  TextBlock block = NewTextBlock(size);
  blocks_.reserve(blocks_.size() + 1);
  free_ = block.get();
  free_size_ = size;
  blocks_.push_back(std::move(block));
}

std::string_view TextArena::Store(std::string_view text) {
  if (text.empty()) return {};
  std::memcpy(Room(text.size()), text.data(), text.size());
  return Keep(text.size());
}

void TextArena::KeepBlock(const TextBlock& block) {
  blocks_.push_back(block);
  last_adopted_ = block.get();
}

void TextArena::Absorb(TextArena&& other) {
  blocks_.reserve(blocks_.size() + other.blocks_.size());
  for (TextBlock& block : other.blocks_) blocks_.push_back(std::move(block));
  counted_ += other.counted_;
  used_ += other.used_;
  // Stores go on in a block of this arena's own.
  last_adopted_ = nullptr;
  other.Clear();
}

bool TextArena::ShouldCompact() const {
  return counted_ - used_ > std::max(used_, kUnusedSlack);
}

void TextArena::Compact(std::span<std::string_view> views) {
  std::size_t size = 0;
  for (std::string_view view : views) size += view.size();
  // Room for the next stores too, so a list that goes on growing does not
  // start a new block at once.
  const std::size_t capacity =
      size + std::clamp(size / 8, kBlockSize, kLargestBlock);
  TextBlock block = NewTextBlock(capacity);
  std::vector<TextBlock> blocks;
  blocks.reserve(4);
  char* at = block.get();
  for (std::string_view& view : views) {
    if (view.empty()) continue;
    std::memcpy(at, view.data(), view.size());
    view = {at, view.size()};
    at += view.size();
  }
  free_ = at;
  free_size_ = capacity - size;
  counted_ = used_ = size;
  last_adopted_ = nullptr;
  blocks.push_back(std::move(block));
  blocks_ = std::move(blocks);
}

void TextArena::Clear() {
  blocks_.clear();
  free_ = nullptr;
  free_size_ = 0;
  last_adopted_ = nullptr;
  counted_ = used_ = 0;
}

void TextArena::Restore(Snapshot&& snapshot) {
  blocks_ = std::move(snapshot.blocks);
  counted_ = snapshot.counted;
  used_ = snapshot.used;
  // The block stores went into may hold bytes written since the snapshot;
  // stores start a new block rather than write after them.
  free_ = nullptr;
  free_size_ = 0;
  last_adopted_ = nullptr;
}

}  // namespace vexlorm
