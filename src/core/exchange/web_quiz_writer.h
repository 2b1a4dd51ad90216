// The set as a web quiz: one HTML page, UTF-8, that plays the set in a
// browser the way vexlorm-play plays its quiz data, with nothing to
// install and no request leaving the page. The page itself (markup, style
// sheet and script, from resources/webquiz/) is built into the program;
// the export puts the set's questions into it as JSON data:
//
//   {"name": <set name>, "key": <16 hex digits>,
//    "genres": [{"name": <genre name>, "questions": [[<question>,
//               <answer>, <choice2>, ..., <choice5>], ...]}, ... 8 genres]}
//
// "key" is a hash of the genres and questions, so that the best scores a
// browser keeps for one set are not shown for another of the same name.
// Genre names lose their trailing spaces, as in the quiz data.
#ifndef VEXLORM_EXCHANGE_WEB_QUIZ_WRITER_H_
#define VEXLORM_EXCHANGE_WEB_QUIZ_WRITER_H_

#include <optional>
#include <string>
#include <string_view>

#include "exchange/export_texts.h"

namespace vexlorm {

class Document;

// `utf8` as a JSON string, quotes included, safe inside an HTML script
// element: < > & are written \u003c \u003e \u0026, so no "</script" or
// "<!--" can appear.
std::string JsonStringForHtml(std::string_view utf8);

// Appends the page to `out`; on a problem `out` holds a part of it.
std::optional<ExportProblem> WriteWebQuiz(const Document& document,
                                          std::string* out);

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_WEB_QUIZ_WRITER_H_
