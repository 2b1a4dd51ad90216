// What a second start of the editor tells the first over the per-user
// socket: "activate\n" (come to the front), or "open\n", an absolute path's
// bytes and a NUL (come to the front and take this file). The first reads
// at most kMaxInstanceMessage bytes; anything longer or of another shape is
// dropped unread.
#ifndef VEXLORM_PLATFORM_INSTANCE_MESSAGE_H_
#define VEXLORM_PLATFORM_INSTANCE_MESSAGE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vexlorm {

// Room for the longest path the system opens (PATH_MAX) and the framing.
inline constexpr std::size_t kMaxInstanceMessage = 4096 + 8;

// The message for `path` (empty: only come to the front). nullopt when the
// path is relative, holds a NUL or makes the message too long.
std::optional<std::string> InstanceMessage(std::string_view path);

struct InstanceRequest {
  enum class State { kIncomplete, kComplete, kInvalid };
  State state = State::kIncomplete;
  // For a complete message: the file to take; empty for "activate".
  std::string path;
};

// Reads the bytes received so far.
InstanceRequest ReadInstanceMessage(std::string_view bytes);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_INSTANCE_MESSAGE_H_
