/*
 * Formats a round's score and duration as Japanese text for the screen.
 */
#include "play/round_texts.h"

#include "platform/format.h"

namespace vexlorm {

std::string ScoreText(int asked, int correct) {
  return Format("%d問中%d問正解", asked, correct);
}

std::string RunningScoreText(int correct, int answered) {
  return Format("%d問正解 / %d問", correct, answered);
}

std::string DurationText(std::int64_t milliseconds) {
  // Part seconds are dropped: 42,999 ms gives 42.
  const long long seconds = milliseconds < 0 ? 0 : milliseconds / 1000;
  const long long hours = seconds / 3600;
  // For 3,723 s this is 62 % 60 = 2, and `rest` is 3; hours aren't wrapped and may pass 24.
  const int minutes = static_cast<int>(seconds / 60 % 60);
  const int rest = static_cast<int>(seconds % 60);
  if (hours > 0) return Format("%lld時間%02d分%02d秒", hours, minutes, rest);
  if (minutes > 0) return Format("%d分%02d秒", minutes, rest);
  return Format("%d秒", rest);
}

}  // namespace vexlorm
