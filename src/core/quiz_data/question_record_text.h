// The six texts of a question record of the quiz data file, found by
// stepping through each field's characters and unscrambled.
#ifndef VEXLORM_QUIZ_DATA_QUESTION_RECORD_TEXT_H_
#define VEXLORM_QUIZ_DATA_QUESTION_RECORD_TEXT_H_

#include <cstddef>

namespace vexlorm {

// Writes the texts of the question record at `record` (256 bytes) to `out`
// (room for 261 bytes) one after another, with an LF between each two, and
// returns their size. Each text ends at the first pad space where a
// character begins or at its field's end. 0, with `out` written over, when a
// text is empty, ends with half a character or holds an LF, CR or NUL: a record
// the document cannot hold.
std::size_t UnscrambleQuestionRecord(const char* record, char* out);

}  // namespace vexlorm

#endif  // VEXLORM_QUIZ_DATA_QUESTION_RECORD_TEXT_H_
