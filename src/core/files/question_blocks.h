// The question blocks of a question text file: after its free first
// significant line, one block of six significant lines per question, the
// question text (1..116 bytes) and five choices (1..28 bytes each).
#ifndef VEXLORM_FILES_QUESTION_BLOCKS_H_
#define VEXLORM_FILES_QUESTION_BLOCKS_H_

#include <atomic>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/import_line_reader.h"
#include "files/plain_blocks.h"
#include "platform/cp932_convert.h"
#include "platform/text_arena.h"

namespace vexlorm {

// Where and why reading stopped before the end of the file.
struct BlockError {
  const char* message;
  int line;
  std::string text;  // code page 932
};

// The blocks of a UTF-8 file measured in the pieces of its conversion, each
// as it comes into place, so that the conversion's round of pieces does the
// measuring round's work too.
class QuestionBlocksOfPlacedPieces : public PlacedPieceWork {
 public:
  void Expect(unsigned pieces) override { pieces_.resize(pieces); }
  void Placed(const PlacedPiece& piece) override;

  // Whether the pieces measured the bytes of `block`.
  bool Measured(const TextBlock& block) const {
    return !pieces_.empty() && result_ == block.get();
  }
  std::span<const PieceBlocks> pieces() const { return pieces_; }

 private:
  std::vector<PieceBlocks> pieces_;
  std::atomic<const char*> result_{nullptr};
};

// The pieces a file of `size` bytes is read in at once: 1 for small files.
unsigned QuestionBlockPieces(std::size_t size);

// Reads the first line and every complete block after it into `items`,
// stopping at the first error. `file` holds the file's bytes, which are
// those of `block`: a block that stands in the file as the item it makes is
// taken as a view of it. With more than one of `pieces`, the file's long run
// of such blocks is found in that many pieces at once, or joined from the
// pieces of `placed` when they measured `block`'s bytes; what is read is the
// same.
std::optional<BlockError> ReadQuestionBlocks(
    QuestionTextFile& file, const TextBlock& block, ArenaTexts* items,
    unsigned pieces, const QuestionBlocksOfPlacedPieces* placed = nullptr);

}  // namespace vexlorm

#endif  // VEXLORM_FILES_QUESTION_BLOCKS_H_
