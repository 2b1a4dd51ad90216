// The editor's command line, read before the application object exists (so
// --help and the like work where no display is, and a running editor is
// never sent an option as a file): --help (-h), --version and
// --check-install, Qt's own options (-platform, -style, ...) passed on, at
// most one source file, "--" ending the options.
#ifndef VEXLORM_APP_START_OPTIONS_H_
#define VEXLORM_APP_START_OPTIONS_H_

#include <optional>
#include <string>

namespace vexlorm {

struct StartOptions {
  // Set when the editor is not to start: the exit status after the usage,
  // the version or a refused command line was printed.
  std::optional<int> exit_status;
  bool check_install = false;
  // The file to open, as the command line gave its bytes; empty for none.
  std::string file;
};

// Reads the arguments. The usage and the version go to standard output
// (status 0); an unknown option or a second file prints what was wrong and
// the usage on standard error (status 2).
StartOptions ReadStartOptions(int argc, const char* const* argv);

}  // namespace vexlorm

#endif  // VEXLORM_APP_START_OPTIONS_H_
