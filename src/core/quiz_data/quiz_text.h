// Text operations of the quiz data file: the width classes, the space pad
// and the scrambling of text bytes. A question record's texts are read by
// UnscrambleQuestionRecord.
#ifndef VEXLORM_QUIZ_DATA_QUIZ_TEXT_H_
#define VEXLORM_QUIZ_DATA_QUIZ_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace vexlorm {

// The width class of a text: kDoubleByteOnly, at least one character and all
// of them double-byte; kMixed, both kinds; kNoDoubleByte, no double-byte
// character (an empty text too).
enum class WidthClass { kDoubleByteOnly, kMixed, kNoDoubleByte };
WidthClass ClassifyWidth(std::string_view text);

// Appends spaces until `text` is `width` bytes long. False (and nothing
// appended) when it is already longer.
bool PadWithSpaces(std::string& text, std::size_t width);

// Writes the `count` bytes at `from`, scrambled, to `to` (which may be
// `from`: scrambling in place); the same call unscrambles them. 16 bytes at
// a time.
void CopyScrambled(const char* from, std::size_t count, char* to);

}  // namespace vexlorm

#endif  // VEXLORM_QUIZ_DATA_QUIZ_TEXT_H_
