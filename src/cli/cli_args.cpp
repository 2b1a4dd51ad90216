/*
 * Sorts the words after the verb into flags, options and positionals in one pass from left to
 * right; the first bad word ends it with a message, and the positional count is checked last.
 */
#include "cli_args.h"

#include "console_host.h"

namespace vexlorm {

std::optional<CliArgs> ParseCliArgs(const std::vector<std::string>& words,
                                    const std::set<std::string>& known_options,
                                    std::size_t positional_count,
                                    const std::set<std::string>& known_flags) {
  CliArgs args;
  bool options_end = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (!options_end && word == "--") {
      options_end = true;
    } else if (!options_end && known_flags.count(word)) {
      args.flags.insert(word);
    } else if (!options_end && word.size() > 1 && word[0] == '-') {
      if (!known_options.count(word)) {
        PrintError("不明なオプションです: " + word);
        return std::nullopt;
      }
      if (i + 1 >= words.size()) {
        PrintError("オプションに値がありません: " + word);
        return std::nullopt;
      }
      // Stepping i consumes the value unexamined, so "-o --" makes "--" the value. A repeated
      // option fails because emplace does not insert a second entry.
      if (!args.options.emplace(word, words[++i]).second) {
        PrintError("オプションが二度指定されています: " + word);
        return std::nullopt;
      }
    } else {
      // A lone "-" also lands here, being too short for an option.
      args.positional.push_back(word);
    }
  }
  if (args.positional.size() != positional_count) {
    PrintError("引数の数が違います");
    return std::nullopt;
  }
  return args;
}

}  // namespace vexlorm
