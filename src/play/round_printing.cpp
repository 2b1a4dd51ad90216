/*
 * Loads a quiz file, draws one seeded round from it and writes the listing to standard output.
 * Each step feeds the next: parsed content, quiz, random stream, round, text. A load, round or
 * write that fails ends in status 1.
 */
#include "round_printing.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/cp932_convert.h"
#include "platform/path_display.h"
#include "play/quiz.h"
#include "play/round.h"
#include "play/round_listing.h"
#include "play/seeded_shuffle.h"
#include "play_options.h"
#include "quiz_data/quiz_data_parse.h"

namespace vexlorm {

int PrintRound(const PlayOptions& options) {
  QuizDataContent content;
  const QuizDataLoadResult result = ReadQuizDataFile(*options.path, content);
  if (result != QuizDataLoadResult::kLoaded) {
    std::fprintf(stderr, "vexlorm-play: %s\nファイル名:%s\n",
                 QuizDataLoadErrorText(result),
                 PathForDisplay(*options.path).c_str());
    return 1;
  }
  // Comes after the load has succeeded, so a refused file stays on disk.
  if (options.delete_input) ::unlink(options.path->c_str());
  const Quiz quiz = MakeQuiz(content);
  const int genre = options.genre.value_or(kAllGenres);
  SplitMix64 random(RoundSeed(options));
  const std::optional<Round> round = Round::Start(
      quiz, genre, options.count.value_or(kDefaultRoundLength), random);
  if (!round) {
    // kAllGenres names no single genre, so genre_names is indexed in the other branch only.
    if (genre == kAllGenres)
      std::fputs("vexlorm-play: 問題がありません\n", stderr);
    else
      std::fprintf(stderr, "vexlorm-play: %sには問題がありません\n",
                   Cp932ToDisplay(quiz.genre_names[genre]).c_str());
    return 1;
  }
  const std::string listing = RoundListing(quiz, *round);
  // The flush counts too: buffered output can still fail on a full disk.
  return std::fwrite(listing.data(), 1, listing.size(), stdout) ==
                     listing.size() &&
                 std::fflush(stdout) == 0
             ? 0
             : 1;
}

}  // namespace vexlorm
