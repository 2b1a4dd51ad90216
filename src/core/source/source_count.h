// A genre's count line in a question source file.
#ifndef VEXLORM_SOURCE_SOURCE_COUNT_H_
#define VEXLORM_SOURCE_SOURCE_COUNT_H_

#include <cstdint>
#include <string_view>

namespace vexlorm {

// The count line as the C runtime's atoi reads it: leading white space, an
// optional sign, digits up to the first non-digit, no digits giving 0. The
// value saturates instead of overflowing; a negative count holds no
// questions.
std::int64_t ParseSourceCount(std::string_view line);

}  // namespace vexlorm

#endif  // VEXLORM_SOURCE_SOURCE_COUNT_H_
