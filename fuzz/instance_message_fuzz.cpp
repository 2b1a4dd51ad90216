// What another process writes to the editor's single-instance socket.
//
// Any bytes read as they come are refused, complete or still on their way;
// a complete request names an absolute path without NUL, or none, and is
// exactly the message a second start makes for it. Nothing past the size
// cap is taken.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/absolute_path.h"
#include "platform/instance_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using State = vexlorm::InstanceRequest::State;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const vexlorm::InstanceRequest read = vexlorm::ReadInstanceMessage(bytes);
  if (size > vexlorm::kMaxInstanceMessage)
    FUZZ_CHECK(read.state == State::kInvalid);
  if (read.state != State::kComplete) {
    FUZZ_CHECK(read.path.empty());
    return 0;
  }
  FUZZ_CHECK(read.path.empty() || vexlorm::IsAbsolutePath(read.path));
  FUZZ_CHECK(read.path.find('\0') == std::string::npos);
  const std::optional<std::string> again = vexlorm::InstanceMessage(read.path);
  FUZZ_CHECK(again && *again == bytes);
  // Before its last byte came, the same message was still on its way.
  for (std::size_t n : {std::size_t{0}, size / 2, size - 1})
    FUZZ_CHECK(vexlorm::ReadInstanceMessage(bytes.substr(0, n)).state ==
               State::kIncomplete);
  return 0;
}
