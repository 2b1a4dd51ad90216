// wsprintf-style formatting on byte strings.
#ifndef VEXLORM_PLATFORM_FORMAT_H_
#define VEXLORM_PLATFORM_FORMAT_H_

#include <string>

namespace vexlorm {

// printf-style formatting into a std::string of any length. %s arguments are
// const char* byte strings (use .c_str()); the result holds the bytes as
// given, so CP932 arguments in a CP932 format give CP932 and UTF-8 in UTF-8.
std::string Format(const char* format, ...)
    __attribute__((format(printf, 1, 2)));

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_FORMAT_H_
