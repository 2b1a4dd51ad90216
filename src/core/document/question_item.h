// QuestionItem: the text of one genre-list entry. The question text, then the
// five choice texts, joined by single LF bytes, no trailing LF. Choice 1 is
// the correct answer. Lengths are code page 932 bytes.
#ifndef VEXLORM_DOCUMENT_QUESTION_ITEM_H_
#define VEXLORM_DOCUMENT_QUESTION_ITEM_H_

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace vexlorm {

inline constexpr int kGenreCount = 8;
inline constexpr int kFieldCount = 6;  // question + five choices
inline constexpr std::size_t kQuestionLimit = 116;
inline constexpr std::size_t kChoiceLimit = 28;
inline constexpr std::size_t kGenreNameLimit = 16;
inline constexpr std::size_t kPlayerDataNameLimit = 12;
inline constexpr std::size_t kItemLimit =
    kQuestionLimit + 5 * (kChoiceLimit + 1);  // 261
inline constexpr char kEndOfDataMarker[] = "[End of Data]";

// The byte that separates an item's texts.
inline constexpr char kFieldSeparator = '\n';

// An entry's texts, split at every LF without copying. Entries that are not
// a question and five choices exist (pasted entries are not checked), so
// `count` says how many texts there are (at least one: an empty entry is
// one empty text); the first six are in `texts`, missing ones empty.
// `from_sixth` runs from the sixth text to the entry's end, the texts after
// it with their LF bytes included; it is empty with fewer than six texts.
struct ItemFields {
  std::array<std::string_view, kFieldCount> texts;
  int count = 0;
  std::string_view from_sixth;

  // The number of texts held in `texts`.
  int stored() const { return std::min(count, kFieldCount); }
};

// The views point into `item`, which must outlive the result.
ItemFields SplitItem(std::string_view item);

// Joins texts with LF, no trailing LF.
std::string JoinItem(std::span<const std::string> texts);

// Appends LF and `text`: the next text of an item being built.
void AppendItemText(std::string& item, std::string_view text);

// Whether `text` holds an LF, a CR or a NUL: the bytes that a text cannot
// carry on a line of a file (an LF ends the line, a CR is dropped on
// reading, a NUL ends the text).
bool HasLineBreakingByte(std::string_view text);
// The offset of the first of those bytes in `text`, or its size. Inline:
// the readers call it once for every line of a file, which makes it the
// load's main cost. The bytes are looked at eight at a time: only a word
// that holds a byte below 14 (LF, CR and NUL are 10, 13 and 0) is searched
// byte by byte.
inline bool IsLineBreakingByte(char byte) {
  return byte == '\n' || byte == '\r' || byte == '\0';
}
inline std::size_t FindLineBreakingByte(std::string_view text) {
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::size_t i = 0;
  while (i + 8 <= size) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    // Some byte of the word is below 14 exactly when this is not 0.
    if (((word - 14 * kOnes) & ~word & kHighBits) == 0) {
      i += 8;
      continue;
    }
    for (const std::size_t end = i + 8; i < end; ++i) {
      if (IsLineBreakingByte(bytes[i])) return i;
    }
  }
  for (; i < size; ++i) {
    if (IsLineBreakingByte(bytes[i])) return i;
  }
  return size;
}

// The byte limit of field `index` (0 = question, 1..5 = choices).
constexpr std::size_t FieldLimit(int index) {
  return index == 0 ? kQuestionLimit : kChoiceLimit;
}

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_QUESTION_ITEM_H_
