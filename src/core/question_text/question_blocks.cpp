#include "question_text/question_blocks.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "document/question_item.h"
#include "lines/plain_lines.h"

namespace vexlorm {

namespace {

constexpr std::size_t kMaxLengths[kFieldCount] = {FieldLimit(0), FieldLimit(1),
                                                  FieldLimit(2), FieldLimit(3),
                                                  FieldLimit(4), FieldLimit(5)};

// The usual block: six lines one after another, each within its limit and
// none of them empty, a comment or holding a CR or NUL. Such a block is the
// item as it stands in the file, LF bytes included, and is taken as a view
// of `block`, which holds the file's bytes. False, with nothing taken, for any
// other block: the line reader then reads it line by line.
bool TakePlainBlock(QuestionTextFile& file, const TextBlock& block,
                    ArenaTexts* items) {
  const std::string_view rest = file.bytes.substr(file.position);
  const std::size_t taken =
      MeasurePlainLines(LineKind::kSignificant, rest.data(), rest.size(),
                        std::span<const std::size_t>(kMaxLengths));
  if (taken == 0) return false;
  items->AddView(block, rest.substr(0, taken - 1));  // less its LF
  file.position += taken;
  file.importLineNumber += kFieldCount;
  return true;
}

}  // namespace

std::optional<BlockError> ReadQuestionBlocks(QuestionTextFile& file,
                                             const TextBlock& block,
                                             ArenaTexts* items) {
  std::string line;
  ReadSignificantLine(file, &line);
  // One buffer builds every item; each item then takes just its size.
  std::string item;
  // After the first blocks, the list is sized for as many blocks as the
  // rest of the file holds at their rate (and a twentieth more), so that it
  // grows once instead of by doubling. A block takes 12 bytes at least.
  constexpr std::size_t kBlocksToJudgeBy = 1024;
  constexpr std::size_t kShortestBlock = 2 * kFieldCount;
  const std::size_t judged_at = items->texts.size() + kBlocksToJudgeBy;
  const std::size_t first_position = file.position;
  for (;;) {
    if (items->texts.size() == judged_at) {
      const std::size_t block_size = std::max(
          (file.position - first_position) / kBlocksToJudgeBy, kShortestBlock);
      const std::size_t left = file.bytes.size() - file.position;
      items->texts.reserve(judged_at + left / block_size * 21 / 20);
    }
    if (TakePlainBlock(file, block, items)) continue;
    if (ReadSignificantLine(file, &line) == 0) return std::nullopt;
    if (line.empty() || line.size() > kQuestionLimit)
      return BlockError{"問題文長エラー", file.importLineNumber, line};
    item = line;
    int text_line = file.importLineNumber;
    for (int choice = 1; choice < kFieldCount; ++choice) {
      if (ReadSignificantLine(file, &line) == 0) {
        // The file ends inside the block: shown at the block's last line,
        // past any empty or comment lines after it.
        return BlockError{"ファイルが途中で終わっています", text_line,
                          item.substr(item.rfind(kFieldSeparator) + 1)};
      }
      if (line.empty() || line.size() > kChoiceLimit)
        return BlockError{"選択肢文長エラー", file.importLineNumber, line};
      AppendItemText(item, line);
      text_line = file.importLineNumber;
    }
    items->Add(item);
  }
}

}  // namespace vexlorm
