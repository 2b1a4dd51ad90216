// Carries an out-of-memory failure out of code that Qt's event loop calls (a
// dialog's button), so that it never unwinds through the toolkit's frames:
// the slot stops, its dialog closes, and the failure is thrown again where
// the dialog was opened, after its event loop has returned. The command
// dispatch then puts the document back as it was before the command.
#ifndef VEXLORM_PLATFORM_OUT_OF_MEMORY_RELAY_H_
#define VEXLORM_PLATFORM_OUT_OF_MEMORY_RELAY_H_

#include <functional>

namespace vexlorm {

class OutOfMemoryRelay {
 public:
  // Runs `work`; false when it ran out of memory, which is then kept.
  bool Run(const std::function<void()>& work);
  bool failed() const { return failed_; }
  // Throws std::bad_alloc when a run failed.
  void RethrowIfFailed() const;

 private:
  bool failed_ = false;
};

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_OUT_OF_MEMORY_RELAY_H_
