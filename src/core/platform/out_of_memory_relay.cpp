/*
 * Turns std::bad_alloc into a flag that nothing here clears; any other exception passes straight
 * through Run.
 */
#include "platform/out_of_memory_relay.h"

#include <new>

namespace vexlorm {

bool OutOfMemoryRelay::Run(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
    failed_ = true;
    return false;
  }
}

void OutOfMemoryRelay::RethrowIfFailed() const {
  if (failed_) throw std::bad_alloc();
}

}  // namespace vexlorm
