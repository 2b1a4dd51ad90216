// Text operations of the quiz data file: the width classes, the space pad
// and the scrambling of text bytes.
#ifndef VEXLORM_FILES_QUIZ_TEXT_H_
#define VEXLORM_FILES_QUIZ_TEXT_H_

#include <cstddef>
#include <optional>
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

// The text of one scrambled, space-padded field: unscrambles character by
// character up to the first 0x20 met where a character begins (the first
// pad space) or the field's end. A second byte is taken without looking at
// it, since a scrambled second byte may be 0x20. Never reads past the field:
// std::nullopt when the field ends with the first byte of a double-byte
// character, which no writer of the format produces.
std::optional<std::string> UnscrambleText(std::string_view field);
// The same, writing the text to `out` (room for field.size() bytes) and
// returning its length; `*whole` is false for a field that ends with half a
// character.
std::size_t UnscrambleTextInto(std::string_view field, char* out, bool* whole);

}  // namespace vexlorm

#endif  // VEXLORM_FILES_QUIZ_TEXT_H_
