/*
 * Turns parsed quiz data into a Quiz that owns copies of its texts, and counts the questions a
 * genre choice offers.
 */
#include "play/quiz.h"

#include "document/question_item.h"
#include "quiz_data/quiz_data_check.h"
#include "quiz_data/quiz_data_parse.h"

namespace vexlorm {

int Quiz::QuestionCount(int genre) const {
  // Anything but kAllGenres goes straight into the array as an index, so it must be 0..7.
  if (genre != kAllGenres) return static_cast<int>(questions[genre].size());
  int total = 0;
  for (const auto& genre_questions : questions)
    total += static_cast<int>(genre_questions.size());
  return total;
}

Quiz MakeQuiz(const QuizDataContent& content) {
  Quiz quiz;
  for (int g = 0; g < kGenreCount; ++g) {
    // A second byte is never 0x20, so cutting spaces never splits a
    // character.
    std::string name = content.genre_names[g];
    // For a name of nothing but spaces, npos + 1 wraps to 0 and the whole name is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    quiz.genre_names[g] = std::move(name);

    std::vector<QuizQuestion>& questions = quiz.questions[g];
    questions.reserve(content.items[g].texts.size());
    for (std::string_view item : content.items[g].texts) {
      const std::array<std::string_view, kFieldCount> texts =
          SplitItem(item).texts;
      QuizQuestion question;
      question.genre = g;
      question.text = std::string(texts[0]);
      // texts[0] is the question, so choice 0 comes from texts[1].
      for (int c = 0; c < kChoiceCount; ++c)
        question.choices[c] = std::string(texts[c + 1]);
      questions.push_back(std::move(question));
    }
  }
  return quiz;
}

}  // namespace vexlorm
