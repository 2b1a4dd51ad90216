// A round written out as text, for tools that replay the player's order:
// one line per question in round order, "GENRE QUESTION ORDER" with single
// spaces, GENRE 1..8, QUESTION the question's number (from 1) within its
// genre in the quiz data file, ORDER the five choice numbers (1 = the
// correct one, as the file holds them) in the order shown, e.g. "3 17 41253".
#ifndef VEXLORM_PLAY_ROUND_LISTING_H_
#define VEXLORM_PLAY_ROUND_LISTING_H_

#include <string>

namespace vexlorm {

class Round;
struct Quiz;

// Every line ends with an LF. `round` must come from `quiz`.
std::string RoundListing(const Quiz& quiz, const Round& round);

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_ROUND_LISTING_H_
