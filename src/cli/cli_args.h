// The words of a vexlorm-cli command line after the verb: positional
// arguments, options that take a value ("-o FILE") and flags
// ("--no-duplicates").
#ifndef VEXLORM_CLI_CLI_ARGS_H_
#define VEXLORM_CLI_CLI_ARGS_H_

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vexlorm {

struct CliArgs {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::set<std::string> flags;

  bool Flag(const std::string& name) const { return flags.count(name) != 0; }

  std::optional<std::string> Option(const std::string& name) const {
    auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return it->second;
  }
};

// std::nullopt (after a message on standard error) for an unknown option,
// an option without its value or given twice, or a wrong number of
// positional arguments. "--" ends the options. A flag may be given again.
std::optional<CliArgs> ParseCliArgs(
    const std::vector<std::string>& words,
    const std::set<std::string>& known_options, std::size_t positional_count,
    const std::set<std::string>& known_flags = {});

}  // namespace vexlorm

#endif  // VEXLORM_CLI_CLI_ARGS_H_
