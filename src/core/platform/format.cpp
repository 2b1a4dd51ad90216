/*
 * Measures the text with one vsnprintf pass over a copy of the arguments, since a pass uses its
 * list up, then prints it.
 */
#include "platform/format.h"

#include <cstdarg>
#include <cstdio>

namespace vexlorm {

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  if (size > 0) {
    out.resize(static_cast<std::size_t>(size));
    std::vsnprintf(out.data(), out.size() + 1, format, args);
  }
  va_end(args);
  return out;
}

}  // namespace vexlorm
