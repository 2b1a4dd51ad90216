// Text files in UTF-16 or UTF-32, told by their byte-order mark: what
// spreadsheet programs save as "Unicode text", and what some editors write.
// UTF-16 is read; UTF-32 is refused.
#ifndef VEXLORM_QUESTION_TEXT_WIDE_UNICODE_TEXT_H_
#define VEXLORM_QUESTION_TEXT_WIDE_UNICODE_TEXT_H_

#include <string>
#include <string_view>

namespace vexlorm {

enum class WideUnicodeMark { kNone, kUtf16Le, kUtf16Be, kUtf32Le, kUtf32Be };

// The mark the bytes begin with: FF FE (UTF-16 LE), FE FF (UTF-16 BE),
// FF FE 00 00 (UTF-32 LE, before UTF-16 LE: a UTF-16 text cannot begin with
// a NUL), 00 00 FE FF (UTF-32 BE). Neither FF nor FE ever begins a code page
// 932 or UTF-8 text, so the mark can be trusted.
WideUnicodeMark WideUnicodeMarkOf(std::string_view bytes);

// The size of that mark in bytes; 0 for kNone.
std::size_t WideUnicodeMarkSize(WideUnicodeMark mark);

// UTF-16 (the bytes after the mark) as UTF-8, through ICU. `*utf8` is
// replaced with the conversion up to the first code unit that is not
// UTF-16: a surrogate without its partner, or a last byte without its
// pair. False when there is one.
bool Utf16ToUtf8(std::string_view bytes, bool big_endian, std::string* utf8);

}  // namespace vexlorm

#endif  // VEXLORM_QUESTION_TEXT_WIDE_UNICODE_TEXT_H_
