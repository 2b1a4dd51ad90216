// Runs a program (vexlorm-cli in the command-line tests) as a child process
// with its standard output and standard error in files, and gives back its
// exit status and what it wrote.
#ifndef VEXLORM_TESTS_SUPPORT_CLI_RUN_H_
#define VEXLORM_TESTS_SUPPORT_CLI_RUN_H_

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "support/temp_directory.h"

extern char** environ;

namespace vexlorm {

struct CliRun {
  int status = -1;  // the exit status; -1 when the program did not exit
  std::string out, err;
};

// `out` and `err` are made or emptied first; with `append_out`, standard
// output is opened for appending to what `out` holds already. A `folder`
// is the one the program runs in (else the test's own).
inline CliRun RunProgram(const std::string& program,
                         std::vector<std::string> args, const std::string& out,
                         const std::string& err, bool append_out = false,
                         const std::string& folder = std::string()) {
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(
      &actions, 1, out.c_str(),
      O_WRONLY | O_CREAT | (append_out ? O_APPEND : O_TRUNC), 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!folder.empty())
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  CliRun run;
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) ==
      0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = GetFile(out);
  run.err = GetFile(err);
  return run;
}

}  // namespace vexlorm

#endif  // VEXLORM_TESTS_SUPPORT_CLI_RUN_H_
