// How many lines a long run of bytes holds: its LF bytes counted 16 at a
// time, several times faster than std::count.
#ifndef VEXLORM_PLATFORM_LINE_FEEDS_H_
#define VEXLORM_PLATFORM_LINE_FEEDS_H_

#include <cstddef>
#include <string_view>

namespace vexlorm {

// The LF bytes in `bytes`.
std::size_t CountLineFeeds(std::string_view bytes);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_LINE_FEEDS_H_
