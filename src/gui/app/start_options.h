// The options the editor answers without opening a window: --help (and -h)
// and --version. They are looked at before the application object exists,
// so they work where no display is.
#ifndef VEXLORM_APP_START_OPTIONS_H_
#define VEXLORM_APP_START_OPTIONS_H_

#include <optional>

namespace vexlorm {

// When an argument asks for the usage or the version, prints it on standard
// output and returns the exit status; otherwise nullopt, and the editor
// starts.
std::optional<int> AnswerInformationOptions(int argc, const char* const* argv);

}  // namespace vexlorm

#endif  // VEXLORM_APP_START_OPTIONS_H_
