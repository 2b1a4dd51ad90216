// The player's command line:
//   vexlorm-play [--genre N] [--count N] [--seed N] [--time-limit SECONDS]
//                [--delete-input]
//                [--print-round] [QUIZ.KZQ]
// --help and --version are answered before the application object exists,
// so they work where no display is.
#ifndef VEXLORM_PLAY_PLAY_OPTIONS_H_
#define VEXLORM_PLAY_PLAY_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>

namespace vexlorm {

struct PlayOptions {
  // A round starts at once when a genre is given: 0..7, or kAllGenres.
  std::optional<int> genre;
  std::optional<int> count;  // 1..32760
  // Fixes the order of every round: the same genre and count give the same
  // questions and choices, "もう一度" too.
  std::optional<std::uint64_t> seed;
  // Seconds for each question (1..3600); none: no limit.
  std::optional<int> time_limit;
  bool delete_input = false;
  // Writes the round's order on standard output instead of opening a window.
  bool print_round = false;
  // The quiz data file, as the system gave its bytes; none: a file chooser.
  std::optional<std::string> path;
};

// When an argument asks for the usage or the version, prints it on standard
// output and returns the exit status; otherwise nullopt.
std::optional<int> AnswerPlayInformationOptions(int argc,
                                                const char* const* argv);

// The options, or the reason they are wrong (UTF-8, for standard error).
// "--genre=N" is taken as "--genre N"; "--" ends the options.
bool ParsePlayOptions(int argc, const char* const* argv, PlayOptions* options,
                      std::string* error);

// The seed given, or a fresh one from the system.
std::uint64_t RoundSeed(const PlayOptions& options);

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_PLAY_OPTIONS_H_
