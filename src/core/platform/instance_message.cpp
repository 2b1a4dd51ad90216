/*
 * Builds and reads the same two message shapes, so a message built here reads back with its path.
 * The reader keeps no state: it judges the whole buffer afresh on each call.
 */
#include "platform/instance_message.h"

#include "platform/absolute_path.h"

namespace vexlorm {

namespace {

constexpr std::string_view kActivate = "activate\n";
constexpr std::string_view kOpen = "open\n";

}  // namespace

std::optional<std::string> InstanceMessage(std::string_view path) {
  if (path.empty()) return std::string(kActivate);
  // The added 1 is the closing NUL: 5 + 4098 + 1 = 4104, so a path may have 4098 bytes.
  if (!IsAbsolutePath(path) || path.find('\0') != std::string_view::npos ||
      kOpen.size() + path.size() + 1 > kMaxInstanceMessage)
    return std::nullopt;
  std::string message(kOpen);
  message.append(path);
  message.push_back('\0');
  return message;
}

InstanceRequest ReadInstanceMessage(std::string_view bytes) {
  using State = InstanceRequest::State;
  if (bytes.size() > kMaxInstanceMessage) return {State::kInvalid, {}};
  if (bytes == kActivate) return {State::kComplete, {}};
  // No bytes at all, "act" and a bare "open\n" end here.
  if (kActivate.starts_with(bytes) || kOpen.starts_with(bytes))
    return {State::kIncomplete, {}};
  if (!bytes.starts_with(kOpen)) return {State::kInvalid, {}};
  const std::string_view rest = bytes.substr(kOpen.size());
  const std::size_t nul = rest.find('\0');
  if (nul == std::string_view::npos) {
    // Room is left for the NUL still to come.
    return {bytes.size() < kMaxInstanceMessage ? State::kIncomplete
                                               : State::kInvalid,
            {}};
  }
  const std::string_view path = rest.substr(0, nul);
  // The NUL must be the last byte, so a second path behind it spoils the message.
  if (nul + 1 != rest.size() || !IsAbsolutePath(path))
    return {State::kInvalid, {}};
  return {State::kComplete, std::string(path)};
}

}  // namespace vexlorm
