// The set in Moodle XML, the question bank format of Moodle. UTF-8 without
// a byte-order mark, LF line ends:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <quiz>
//   <question type="category"> $course$/<set name> </question>
//   and for each genre that holds questions:
//   <question type="category"> $course$/<set name>/<genre name> </question>
//   <question type="multichoice"> one per question, in list order </question>
//   </quiz>
//
// A multichoice question is named "G<genre number>-<question number>"; it
// takes one answer, its answers are shuffled, the first choice (the
// correct one) has fraction 100 and the four others 0. Question and answer
// texts are HTML (Moodle's default format) holding the text with & < > " '
// escaped, so the text shows as it was written; in the file they stand in
// CDATA sections. A "/" in a category name is written "//", which Moodle
// reads as a slash in the name rather than a step down the path.
#ifndef VEXLORM_EXCHANGE_MOODLE_WRITER_H_
#define VEXLORM_EXCHANGE_MOODLE_WRITER_H_

#include <optional>
#include <string>
#include <string_view>

#include "exchange/export_texts.h"

namespace vexlorm {

class Document;

// `text` as XML character data: a CDATA section when it holds & or <
// (each "]]>" in it split across two sections), else as it is with any >
// escaped.
std::string XmlCharacterData(std::string_view text);

// Appends the set to `out`; on a problem `out` holds a part of it.
std::optional<ExportProblem> WriteMoodleXml(const Document& document,
                                            std::string* out);

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_MOODLE_WRITER_H_
