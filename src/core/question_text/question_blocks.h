// The question blocks of a question text file: after its free first
// significant line, one block of six significant lines per question, the
// question text (1..116 bytes) and five choices (1..28 bytes each).
#ifndef VEXLORM_QUESTION_TEXT_QUESTION_BLOCKS_H_
#define VEXLORM_QUESTION_TEXT_QUESTION_BLOCKS_H_

#include <cstddef>
#include <optional>
#include <string>

#include "lines/import_line_reader.h"
#include "platform/text_arena.h"

namespace vexlorm {

// Where and why reading stopped before the end of the file.
struct BlockError {
  const char* message;
  int line;
  std::string text;  // code page 932
};

// Reads the first line and every complete block after it into `items`,
// stopping at the first error. `file` holds the file's bytes, which are
// those of `block`: a block that stands in the file as the item it makes is
// taken as a view of it.
std::optional<BlockError> ReadQuestionBlocks(QuestionTextFile& file,
                                             const TextBlock& block,
                                             ArenaTexts* items);

}  // namespace vexlorm

#endif  // VEXLORM_QUESTION_TEXT_QUESTION_BLOCKS_H_
