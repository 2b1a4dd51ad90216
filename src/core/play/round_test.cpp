/*
 * Checks quizzes, rounds, their listing and their texts with GoogleTest. Round tests use a counted
 * quiz whose texts carry genre and index, so a test can read back which question was asked. AskAll
 * plays a round through with correct answers; other tests step through Answer, TimeOut and Next
 * themselves. The tests that pin results for seed 42 depend on the exact sequence of random draws,
 * so a new drawing order in Round::Start breaks them.
 */
#include "play/round.h"

#include <gtest/gtest.h>

#include <set>

#include "document/document.h"
#include "platform/cp932_convert.h"
#include "play/quiz.h"
#include "play/round_listing.h"
#include "play/round_texts.h"
#include "quiz_data/quiz_data_parse.h"
#include "quiz_data/quiz_data_writer.h"

namespace vexlorm {
namespace {

// Dereferences the conversion unchecked, so it is just for text that code page 932 can hold.
std::string Sjis(const char* utf8) { return *Utf8ToCp932(utf8); }

// Genre g holds counts[g] questions "Qg-i" with choices "Qg-i/1".."/5".
Quiz MakeCountedQuiz(const std::array<int, kGenreCount>& counts) {
  // The genre is one digit, so in a text it stands at text[1] and the index starts at text[3];
  // tests below rely on both.
  Quiz quiz;
  for (int g = 0; g < kGenreCount; ++g) {
    quiz.genre_names[g] = DefaultGenreName(g);
    for (int i = 0; i < counts[g]; ++i) {
      QuizQuestion q;
      q.genre = g;
      q.text = "Q" + std::to_string(g) + "-" + std::to_string(i);
      for (int c = 0; c < kChoiceCount; ++c)
        q.choices[c] = q.text + "/" + std::to_string(c + 1);
      quiz.questions[g].push_back(q);
    }
  }
  return quiz;
}

// Leaves the round finished. Next needs the answer before it: without one it returns false and
// this loop would never end.
std::vector<std::string> AskAll(Round& round) {
  std::vector<std::string> asked;
  while (!round.finished()) {
    asked.push_back(round.question().text);
    round.Answer(round.correct_place());
    round.Next();
  }
  return asked;
}

TEST(QuizTest, ComesFromTheReaderWithoutPadAndWithHalfWidthKept) {
  Document document;
  std::array<std::string, kGenreCount> names;
  for (int g = 0; g < kGenreCount; ++g) names[g] = DefaultGenreName(g);
  // Half-width kana and inner spaces must survive, since trimming is for the name's end.
  names[2] = Sjis("ｶﾅ と 空白");
  document.SetGenreNames(names);
  const std::string item = Sjis("日本一高い山は? ") + "\n" + Sjis("富士山") +
                           "\n" + "Mt. K2" + "\n" + Sjis("ｷﾀﾀﾞｹ") + "\n" +
                           Sjis("槍ヶ岳 ") + "\n" + "5";
  // The same item goes into all eight genres, hence the total of 8 below.
  for (int g = 0; g < kGenreCount; ++g)
    document.List(g).InsertStrings(0, {item});
  std::optional<QuizDataContent> content =
      ParseQuizData(BuildQuizData(document, QuizDataType::kExtended));
  ASSERT_TRUE(content);

  const Quiz quiz = MakeQuiz(*content);
  EXPECT_EQ(quiz.genre_names[0], DefaultGenreName(0));
  EXPECT_EQ(quiz.genre_names[2], names[2]);
  ASSERT_EQ(quiz.questions[5].size(), 1u);
  const QuizQuestion& q = quiz.questions[5][0];
  EXPECT_EQ(q.genre, 5);
  EXPECT_EQ(q.text, Sjis("日本一高い山は? "));  // its own trailing space kept
  EXPECT_EQ(q.choices,
            (std::array<std::string, 5>{Sjis("富士山"), "Mt. K2", Sjis("ｷﾀﾀﾞｹ"),
                                        Sjis("槍ヶ岳 "), "5"}));
  EXPECT_EQ(quiz.QuestionCount(kAllGenres), 8);
}

struct LengthCase {
  int genre;
  int length;
  int expected_size;
};

class RoundLengthTest : public ::testing::TestWithParam<LengthCase> {};

// Genres of 3, 0, 12, 1, 0, 0, 0, 2 questions.
TEST_P(RoundLengthTest, AsksEachQuestionOfItsGenreAtMostOnce) {
  const Quiz quiz = MakeCountedQuiz({3, 0, 12, 1, 0, 0, 0, 2});
  SplitMix64 random(5);
  std::optional<Round> round =
      Round::Start(quiz, GetParam().genre, GetParam().length, random);
  ASSERT_TRUE(round);
  EXPECT_EQ(round->size(), GetParam().expected_size);
  // A question asked twice would leave this set smaller than the round.
  std::set<std::string> distinct;
  for (const std::string& text : AskAll(*round)) {
    distinct.insert(text);
    if (GetParam().genre != kAllGenres)
      EXPECT_EQ(text[1] - '0', GetParam().genre) << text;
  }
  EXPECT_EQ(static_cast<int>(distinct.size()), GetParam().expected_size);
}

// The quiz holds 3 + 12 + 1 + 2 = 18 questions, so asking for 99 of all genres gives 18.
INSTANTIATE_TEST_SUITE_P(
    Lengths, RoundLengthTest,
    ::testing::Values(LengthCase{2, 10, 10},             // a long genre
                      LengthCase{0, 10, 3},              // more than it holds
                      LengthCase{3, 10, 1},              // one question
                      LengthCase{2, 0, 1},               // at least one
                      LengthCase{kAllGenres, 10, 10},    // mixed
                      LengthCase{kAllGenres, 99, 18}));  // every question

// Taking all 18 questions makes the set of genres the same for any seed; the empty genres 1, 4, 5
// and 6 must not show up.
TEST(RoundTest, AllGenresMixesTheGenres) {
  const Quiz quiz = MakeCountedQuiz({3, 0, 12, 1, 0, 0, 0, 2});
  SplitMix64 random(11);
  std::optional<Round> round = Round::Start(quiz, kAllGenres, 18, random);
  ASSERT_TRUE(round);
  std::set<int> genres;
  for (const std::string& text : AskAll(*round)) genres.insert(text[1] - '0');
  EXPECT_EQ(genres, (std::set<int>{0, 2, 3, 7}));
}

// An empty genre gives no round even when others hold questions: `some` lacks just genre 1.
TEST(RoundTest, NothingToAskGivesNoRound) {
  const Quiz some = MakeCountedQuiz({3, 0, 1, 1, 1, 1, 1, 1});
  const Quiz none = MakeCountedQuiz({0, 0, 0, 0, 0, 0, 0, 0});
  SplitMix64 random(1);
  EXPECT_FALSE(Round::Start(some, 1, 10, random));
  EXPECT_FALSE(Round::Start(none, kAllGenres, 10, random));
  EXPECT_FALSE(Round::Start(none, 0, 10, random));
}

// The questions' order first, then each question's choices in round order,
// all from the one generator: worked out by hand for seed 42.
TEST(RoundTest, ASeedFixesTheQuestionsAndTheirChoiceOrders) {
  const Quiz quiz = MakeCountedQuiz({6, 1, 1, 1, 1, 1, 1, 1});
  // A second run with a fresh generator must give the same round, so no state may carry over
  // between calls.
  for (int run = 0; run < 2; ++run) {
    SplitMix64 random(42);
    std::optional<Round> round = Round::Start(quiz, 0, 3, random);
    ASSERT_TRUE(round);
    const std::vector<std::pair<std::string, std::array<int, 5>>> expected = {
        {"Q0-1", {4, 3, 2, 0, 1}},
        {"Q0-2", {3, 2, 4, 1, 0}},
        {"Q0-4", {1, 3, 0, 2, 4}}};
    for (const auto& [text, order] : expected) {
      EXPECT_EQ(round->question().text, text);
      EXPECT_EQ(round->choice_order(), order);
      // Place 0 is wrong in all three orders, but Next asks for an answer, not for a correct one.
      round->Answer(0);
      round->Next();
    }
    EXPECT_TRUE(round->finished());
  }
}

TEST(RoundTest, ScoresAndListsTheMissedWithTheAnswerGiven) {
  const Quiz quiz = MakeCountedQuiz({6, 1, 1, 1, 1, 1, 1, 1});
  SplitMix64 random(42);
  std::optional<Round> round = Round::Start(quiz, 0, 3, random);
  ASSERT_TRUE(round);

  EXPECT_FALSE(round->Next());  // no answer yet
  EXPECT_EQ(round->correct_place(), 3);
  EXPECT_EQ(round->Answer(3), AnswerOutcome::kCorrect);
  // Place 0 is a wrong one here, so if this counted, missed() would hold three entries at the end.
  EXPECT_EQ(round->Answer(0), AnswerOutcome::kIgnored);  // answered already
  EXPECT_EQ(round->answered_place(), 3);
  ASSERT_TRUE(round->Next());

  // An out-of-range place leaves the question open, so the next valid Answer still counts.
  EXPECT_EQ(round->Answer(5), AnswerOutcome::kIgnored);
  EXPECT_EQ(round->Answer(-1), AnswerOutcome::kIgnored);
  EXPECT_EQ(round->Answer(0), AnswerOutcome::kWrong);  // place 0 holds choice 4
  ASSERT_TRUE(round->Next());
  EXPECT_EQ(round->Answer(1), AnswerOutcome::kWrong);  // choice 4 again
  ASSERT_TRUE(round->Next());

  EXPECT_TRUE(round->finished());
  EXPECT_EQ(round->Answer(0), AnswerOutcome::kIgnored);
  EXPECT_FALSE(round->Next());
  EXPECT_EQ(round->correct_count(), 1);
  ASSERT_EQ(round->missed().size(), 2u);
  EXPECT_EQ(round->missed()[0].question->text, "Q0-2");
  EXPECT_EQ(round->missed()[0].given_choice, 3);
  EXPECT_EQ(round->missed()[0].question->choices[0], "Q0-2/1");
  EXPECT_EQ(round->missed()[1].question->text, "Q0-4");
  EXPECT_EQ(round->missed()[1].given_choice, 3);
}

// Each line names the question asked at its place, by genre and number in
// the file, with the order its choices are shown in; empty genres between
// filled ones do not shift the numbers.
TEST(RoundListingTest, NamesEachQuestionAsAskedWithItsShownOrder) {
  const Quiz quiz = MakeCountedQuiz({3, 0, 12, 1, 0, 0, 0, 2});
  SplitMix64 random(7);
  std::optional<Round> round = Round::Start(quiz, kAllGenres, 18, random);
  ASSERT_TRUE(round);
  std::string expected;
  // Builds the expected lines from question() and choice_order() while playing, whereas
  // RoundListing goes by index on the finished round; the two must agree.
  while (!round->finished()) {
    const QuizQuestion& q = round->question();
    // For "Q2-11" this gives genre 3 and number 12, as both count from 1 in the listing.
    expected += std::to_string(q.genre + 1) + " " +
                std::to_string(std::stoi(q.text.substr(3)) + 1) + " ";
    for (int choice : round->choice_order()) expected += char('1' + choice);
    expected += '\n';
    round->Answer(0);
    round->Next();
  }
  EXPECT_EQ(RoundListing(quiz, *round), expected);
  EXPECT_NE(expected.find("8 2 "), std::string::npos);  // a late genre's last
}

// A timeout settles a question as an answer does: it goes into missed(), blocks further answers
// and lets Next pass, but leaves answered_place() empty.
TEST(RoundTest, RunningOutOfTimeIsAMissWithNoAnswer) {
  const Quiz quiz = MakeCountedQuiz({6, 1, 1, 1, 1, 1, 1, 1});
  SplitMix64 random(42);
  std::optional<Round> round = Round::Start(quiz, 0, 2, random);
  ASSERT_TRUE(round);
  EXPECT_EQ(round->TimeOut(), AnswerOutcome::kWrong);
  EXPECT_TRUE(round->answered());
  EXPECT_FALSE(round->answered_place());
  // Even the correct place comes too late, so the final correct_count() of 1 is from the second
  // question.
  EXPECT_EQ(round->Answer(round->correct_place()), AnswerOutcome::kIgnored);
  EXPECT_EQ(round->TimeOut(), AnswerOutcome::kIgnored);
  ASSERT_TRUE(round->Next());
  EXPECT_FALSE(round->answered());  // the next question starts afresh
  // The choice orders pinned for three questions don't apply: with two questions drawn, the choice
  // draws start earlier in the sequence. So the test asks the round for the correct place.
  EXPECT_EQ(round->Answer(round->correct_place()), AnswerOutcome::kCorrect);
  EXPECT_EQ(round->TimeOut(), AnswerOutcome::kIgnored);  // answered in time
  ASSERT_TRUE(round->Next());
  EXPECT_EQ(round->TimeOut(), AnswerOutcome::kIgnored);  // round over
  EXPECT_EQ(round->correct_count(), 1);
  ASSERT_EQ(round->missed().size(), 1u);
  EXPECT_EQ(round->missed()[0].question->text, "Q0-1");
  EXPECT_EQ(round->missed()[0].given_choice, kNoChoice);
}

TEST(RoundTextsTest, ScoreAndTime) {
  EXPECT_EQ(ScoreText(10, 7), "10問中7問正解");
  EXPECT_EQ(ScoreText(3, 0), "3問中0問正解");
  EXPECT_EQ(RunningScoreText(3, 4), "3問正解 / 4問");
  // 185,000 ms is 185 s, or 3 minutes 5 seconds; 3,723,000 ms is 3,600 + 120 + 3 s. The values 999
  // and 42,500 show that part seconds are cut, not rounded.
  const std::pair<std::int64_t, const char*> times[] = {
      {0, "0秒"},          {999, "0秒"},         {42'500, "42秒"},
      {60'000, "1分00秒"}, {185'000, "3分05秒"}, {3'723'000, "1時間02分03秒"},
      {-5, "0秒"}};
  for (const auto& [ms, text] : times) EXPECT_EQ(DurationText(ms), text) << ms;
}

}  // namespace
}  // namespace vexlorm
