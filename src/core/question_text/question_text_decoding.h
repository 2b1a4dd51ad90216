// Question text files written on today's systems are often UTF-8, and
// spreadsheets save "Unicode text" as UTF-16. Such a file is converted to
// code page 932 before its lines are read; every other file is taken byte
// for byte.
#ifndef VEXLORM_QUESTION_TEXT_QUESTION_TEXT_DECODING_H_
#define VEXLORM_QUESTION_TEXT_QUESTION_TEXT_DECODING_H_

#include <string>
#include <string_view>

#include "platform/cp932_convert.h"

namespace vexlorm {

// How a question text file's bytes are read: decided from the bytes, or
// forced.
enum class TextEncoding { kAuto, kCp932, kUtf8 };

// How a file's bytes were read.
enum class TextReading { kCp932, kUtf8, kUtf16 };

inline constexpr char kNoCp932FormError[] =
    "シフトJISに変換できない文字があります";
inline constexpr char kInvalidUtf16Error[] =
    "UTF-16として読めない文字があります";
inline constexpr char kUtf32Error[] =
    "UTF-32のファイルは読めません。UTF-8かUTF-16で保存し直してください";

struct TextDecodeError {
  const char* message = kNoCp932FormError;  // UTF-8
  int line = 0;      // physical line, from 1; 0 when the whole file is meant
  std::string text;  // that line, UTF-8, for display
};

// The reading a file gets when none is forced: kUtf8 or kCp932.
//
// A file that starts with the UTF-8 byte-order mark is UTF-8. A file that is
// not valid UTF-8 throughout, or holds no byte from 0x80 up, is code page
// 932. A valid UTF-8 file with a byte from 0x80 up outside 0xA1-0xDF is
// UTF-8: code page 932 would read it as kanji that chance made valid UTF-8.
//
// That leaves the files whose every such byte lies in 0xA1-0xDF, which read
// as half-width katakana in code page 932 and as two-byte characters
// U+00A1-U+07FF in UTF-8 ("°" is C2 B0, which is "ﾂｰ"). They are decided by
// what each reading makes of them. A UTF-8 character that stands alone
// between ASCII bytes and is a Latin-1 symbol or letter that text uses
// ("100°C", "±0", "§5", "café") speaks for UTF-8. Every other one (two or
// more in a row, which read as a katakana word of four or more; one above
// U+00FF; a Latin-1 character that text hardly uses on its own, such as
// "ý" or a spacing accent) speaks for the katakana. The file is UTF-8
// unless the katakana have more voices.
TextEncoding DetectQuestionTextEncoding(std::string_view raw);

// Turns the file's bytes in `text` into code page 932 in place, read as
// `encoding` says (kAuto: as DetectQuestionTextEncoding decides). A UTF-8
// byte-order mark is dropped when the file is read as UTF-8. A file that
// begins with a UTF-16 byte-order mark (wide_unicode_text.h) is read as
// UTF-16 whatever `encoding` says, and one with a UTF-32 mark is refused
// (kUtf32Error, line 0). `*reading` tells which reading it got. False,
// with `error` filled, when a file read as UTF-8 or UTF-16 has a character
// with no code page 932 form (kNoCp932FormError), or bytes that are not
// UTF-8 or not UTF-16 (kInvalidUtf16Error).
bool DecodeQuestionText(std::string* text, TextEncoding encoding,
                        TextReading* reading, TextDecodeError* error);

}  // namespace vexlorm

#endif  // VEXLORM_QUESTION_TEXT_QUESTION_TEXT_DECODING_H_
