// QuestionItem: the text of one genre-list entry. The question text, then the
// five choice texts, joined by single LF bytes, no trailing LF. Choice 1 is
// the correct answer. Lengths are code page 932 bytes.
#ifndef VEXLORM_DOCUMENT_QUESTION_ITEM_H_
#define VEXLORM_DOCUMENT_QUESTION_ITEM_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vexlorm {

inline constexpr int kGenreCount = 8;
inline constexpr int kFieldCount = 6;            // question + five choices
inline constexpr std::size_t kQuestionLimit = 116;
inline constexpr std::size_t kChoiceLimit = 28;
inline constexpr std::size_t kGenreNameLimit = 16;
inline constexpr std::size_t kPlayerDataNameLimit = 12;
inline constexpr std::size_t kItemLimit = kQuestionLimit + 5 * (kChoiceLimit + 1);  // 261
inline constexpr char kEndOfDataMarker[] = "[End of Data]";

// Splits an entry at each LF; an entry with fewer than six fields gives
// fewer (the caller decides), one with more keeps the extra LF-separated
// pieces in the last fields' places.
std::vector<std::string> SplitItemFields(std::string_view item);

// Joins six texts with LF.
std::string JoinItemFields(const std::array<std::string, kFieldCount>& fields);

// The byte limit of field `index` (0 = question, 1..5 = choices).
constexpr std::size_t FieldLimit(int index) {
  return index == 0 ? kQuestionLimit : kChoiceLimit;
}

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_QUESTION_ITEM_H_
