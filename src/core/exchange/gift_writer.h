// The set in GIFT, the plain-text question format of the common learning
// platforms. UTF-8, LF line ends, no byte-order mark. For each genre that
// holds questions:
//
//   $CATEGORY: <genre name>
//
//   ::G<genre number>-<question number>:: <question> {=<answer> ~<choice2>
//   ~<choice3> ~<choice4> ~<choice5>}
//
// (the question on one line), a blank line after the category line and
// after each question. In the question and choice texts, each of
// ~ = # { } : and the backslash gets a backslash before it. The category
// line is taken whole by the platforms, escapes and all, so the genre name
// stands as it is.
#ifndef VEXLORM_EXCHANGE_GIFT_WRITER_H_
#define VEXLORM_EXCHANGE_GIFT_WRITER_H_

#include <optional>
#include <string>
#include <string_view>

#include "exchange/export_texts.h"

namespace vexlorm {

class Document;

// Appends the set to `out`; on a problem `out` holds a part of it.
std::optional<ExportProblem> WriteGift(const Document& document,
                                       std::string* out);

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_GIFT_WRITER_H_
