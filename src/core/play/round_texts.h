// The texts of a round's end, UTF-8 for the screen.
#ifndef VEXLORM_PLAY_ROUND_TEXTS_H_
#define VEXLORM_PLAY_ROUND_TEXTS_H_

#include <cstdint>
#include <string>

namespace vexlorm {

// "10問中7問正解".
std::string ScoreText(int asked, int correct);

// The score while a round runs: "3問正解 / 4問" after four answers.
std::string RunningScoreText(int correct, int answered);

// The time a round took, in whole seconds: "42秒", "3分05秒", "1時間02分03秒".
std::string DurationText(std::int64_t milliseconds);

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_ROUND_TEXTS_H_
