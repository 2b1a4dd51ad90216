// The set in Aiken, the simplest multiple-choice text format of the
// learning platforms. UTF-8, LF line ends, no byte-order mark. Each
// question is its text on one line, the five choices as "A. " to "E. "
// lines (the answer first), then "ANSWER: A", and a blank line. The format
// has no categories and no escapes; the platforms shuffle the choices when
// they show them.
#ifndef VEXLORM_EXCHANGE_AIKEN_WRITER_H_
#define VEXLORM_EXCHANGE_AIKEN_WRITER_H_

#include <optional>
#include <string>

#include "exchange/export_texts.h"

namespace vexlorm {

class Document;

// Appends the set to `out`; on a problem `out` holds a part of it.
std::optional<ExportProblem> WriteAiken(const Document& document,
                                        std::string* out);

}  // namespace vexlorm

#endif  // VEXLORM_EXCHANGE_AIKEN_WRITER_H_
