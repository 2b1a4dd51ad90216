// Question text files written on today's systems are often UTF-8. Such a
// file is converted to code page 932 before its lines are read; every
// other file is taken byte for byte.
#ifndef VEXLORM_FILES_QUESTION_TEXT_DECODING_H_
#define VEXLORM_FILES_QUESTION_TEXT_DECODING_H_

#include <string>
#include <string_view>

namespace vexlorm {

struct TextDecodeError {
  int line = 0;      // physical line, from 1
  std::string text;  // that line, UTF-8, for display
};

// A file is UTF-8 when it starts with the UTF-8 byte-order mark (which is
// dropped), or when it is valid UTF-8 throughout and holds at least one
// multi-byte sequence. False when such a file has a character with no code
// page 932 form, or (after a byte-order mark) bytes that are not UTF-8.
bool DecodeQuestionText(std::string_view raw, std::string* cp932,
                        TextDecodeError* error);

}  // namespace vexlorm

#endif  // VEXLORM_FILES_QUESTION_TEXT_DECODING_H_
