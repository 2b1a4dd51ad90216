// A quiz as the player plays it: the eight genres of a quiz data file, each
// with its name and its questions, the texts as the file holds them (code
// page 932, half-width characters kept), without the pad spaces.
#ifndef VEXLORM_PLAY_QUIZ_H_
#define VEXLORM_PLAY_QUIZ_H_

#include <array>
#include <string>
#include <vector>

#include "document/question_item.h"

namespace vexlorm {

struct QuizDataContent;

// A genre choice: 0..7 for one genre, kAllGenres to mix every genre.
inline constexpr int kAllGenres = -1;

inline constexpr int kChoiceCount = 5;

struct QuizQuestion {
  int genre = 0;  // 0..7
  std::string text;
  // choices[0] is the correct answer.
  std::array<std::string, kChoiceCount> choices;
};

struct Quiz {
  std::array<std::string, kGenreCount> genre_names;
  std::array<std::vector<QuizQuestion>, kGenreCount> questions;

  // Of one genre, or of all of them for kAllGenres.
  int QuestionCount(int genre) const;
};

// The genre names lose their trailing pad spaces; each QuestionItem is
// split into its question and five choices.
Quiz MakeQuiz(const QuizDataContent& content);

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_QUIZ_H_
