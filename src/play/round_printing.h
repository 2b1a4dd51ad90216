// --print-round: the order of one round on standard output, with no window
// and no display, so that another implementation of the rounds can be
// checked against the player's (the lines of RoundListing).
#ifndef VEXLORM_PLAY_ROUND_PRINTING_H_
#define VEXLORM_PLAY_ROUND_PRINTING_H_

namespace vexlorm {

struct PlayOptions;

// Reads the file the options name and writes the round that --genre (all
// genres when left out), --count and --seed give: exit status 0. A refused
// file or a genre without questions is told on standard error: 1.
int PrintRound(const PlayOptions& options);

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_ROUND_PRINTING_H_
