// TextArena: the bytes of many short texts in a few large blocks, so that a
// list of 100,000 questions holds a handful of allocations instead of one
// per question. A text's bytes are never written again once stored, and the
// blocks are shared: a copy of some views together with the arena's blocks
// stays valid however the arena goes on, and a reader that holds a file
// whole in a block hands its texts over as views into that very block.
//
// The arena does not know its texts; its owner keeps the views and tells it
// how many bytes it stops using. When the unused bytes outweigh the used
// ones, the owner has the arena copy the texts it still uses into one new
// block and drop the rest.
#ifndef VEXLORM_PLATFORM_TEXT_ARENA_H_
#define VEXLORM_PLATFORM_TEXT_ARENA_H_

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexlorm {

using TextBlock = std::shared_ptr<char[]>;

// A block of `size` bytes, its content uninitialised.
TextBlock NewTextBlock(std::size_t size);
// A block of the bytes of `bytes`, taken over without a copy.
TextBlock TextBlockOf(std::string&& bytes);

class TextArena {
 public:
  // Copies `text` in; the view stays valid while the arena holds the block
  // (until Compact or Clear), or while a Snapshot of it is kept.
  std::string_view Store(std::string_view text);
  // Room for `bytes` more stored bytes in one block, so that the Stores that
  // follow do not allocate.
  void Reserve(std::size_t bytes);
  // A text written in place: Room gives `size` bytes to write into, and Keep
  // stores the first `used` of them (at most `size`) as a text.
  char* Room(std::size_t size) {
    Reserve(size);
    return free_;
  }
  std::string_view Keep(std::size_t used) {
    const std::string_view kept(free_, used);
    free_ += used;
    free_size_ -= used;
    counted_ += used;
    used_ += used;
    return kept;
  }
  // Keeps `block` alive for `bytes` bytes of views into it that the owner
  // holds. Adopting the block last adopted again only counts the bytes.
  void Adopt(const TextBlock& block, std::size_t bytes) {
    if (block.get() != last_adopted_) KeepBlock(block);
    counted_ += bytes;
    used_ += bytes;
  }
  // Takes over every block of `other`, which is left empty.
  void Absorb(TextArena&& other);
  // The owner no longer uses `bytes` bytes of its texts.
  void Release(std::size_t bytes) { used_ -= bytes; }
  // Whether the bytes no longer used outweigh those in use enough that
  // copying the used ones pays.
  bool ShouldCompact() const;
  // Copies the texts of `views` (every text the owner uses) into one new
  // block, points `views` at the copies and drops the other blocks. The new
  // block is taken first: when that fails nothing has changed.
  void Compact(std::span<std::string_view> views);
  void Clear();

  std::size_t used_bytes() const { return used_; }
  std::size_t counted_bytes() const { return counted_; }
  std::size_t block_count() const { return blocks_.size(); }

  // The blocks and counts: kept beside a copy of the owner's views, they
  // keep those views valid. Restoring moves them back without allocating.
  struct Snapshot {
    std::vector<TextBlock> blocks;
    std::size_t counted = 0;
    std::size_t used = 0;
  };
  Snapshot TakeSnapshot() const { return {blocks_, counted_, used_}; }
  void Restore(Snapshot&& snapshot);

 private:
  void KeepBlock(const TextBlock& block);

  std::vector<TextBlock> blocks_;
  // The unwritten end of the block Store writes into.
  char* free_ = nullptr;
  std::size_t free_size_ = 0;
  const char* last_adopted_ = nullptr;
  // Bytes stored or adopted since the last compaction, and of them those
  // still in use.
  std::size_t counted_ = 0;
  std::size_t used_ = 0;
};

// Texts with the arena that holds their bytes: what a reader hands a list.
struct ArenaTexts {
  std::vector<std::string_view> texts;
  TextArena arena;

  void Add(std::string_view text) { texts.push_back(arena.Store(text)); }
  // Adds a view of `block`, which the arena keeps.
  void AddView(const TextBlock& block, std::string_view text) {
    texts.push_back(text);
    arena.Adopt(block, text.size());
  }
  // Copies the texts into blocks of the arena's own when they use less than
  // half of `bytes`, the size of the blocks they are views of, so that a
  // few texts do not keep a large file's bytes alive.
  void KeepOnlyWhatIsUsed(std::size_t bytes);
};

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_TEXT_ARENA_H_
