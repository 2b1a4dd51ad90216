// The set check, duplicate questions and the proof sheet over large sets,
// at 10,000 and 100,000 questions: each must grow linearly.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_sets.h"
#include "document/document.h"
#include "platform/cp932_convert.h"
#include "proof/duplicate_questions.h"
#include "proof/proof_sheet.h"
#include "proof/set_problems.h"
#include "quiz_data/quiz_data_format.h"

namespace vexlorm {
namespace {

// range(1) = 0: every question distinct (the usual set); 1: every second
// question is the one before it again, in half-width katakana and
// full-width letters with another answer, in the next genre.
void FillSet(Document& document, int questions, bool twins) {
  if (!twins) {
    FillTypicalSet(document, questions);
    return;
  }
  const std::string plain = Utf8ToCp932("ガイドブックQUIZ第").value();
  const std::string folded = Utf8ToCp932("ｶﾞｲﾄﾞﾌﾞｯｸＱＵＩＺ第").value();
  const std::string right = Utf8ToCp932("\n正解\nb\nc\nd\ne").value();
  const std::string wrong = Utf8ToCp932("\n不正解\nb\nc\nd\ne").value();
  std::vector<std::vector<std::string>> genres(kGenreCount);
  for (int i = 0; i < questions; ++i) {
    const int pair = i / 2;
    genres[i % kGenreCount].push_back(
        (i % 2 == 0 ? plain : folded) + std::to_string(pair) +
        (i % 2 == 0 || pair % 2 == 0 ? right : wrong));
  }
  for (int g = 0; g < kGenreCount; ++g)
    document.List(g).InsertStrings(0, std::move(genres[g]));
}

void BM_FindDuplicateQuestions(benchmark::State& state) {
  Document document;
  FillSet(document, static_cast<int>(state.range(0)), state.range(1) != 0);
  std::size_t rows = 0;
  for (auto _ : state) {
    std::vector<DuplicateRow> found = FindDuplicateQuestions(document);
    rows = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  const std::size_t expected = state.range(1) != 0 ? state.range(0) : 0;
  if (rows != expected) state.SkipWithError("unexpected number of rows");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindDuplicateQuestions)
    ->ArgsProduct({{10'000, 100'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The set's problems (F5's refusals, `vexlorm-cli check`): every text of a
// set whose only problem, past 32,760 questions, is their number.
void BM_FindSetProblems(benchmark::State& state) {
  Document document;
  const int questions = static_cast<int>(state.range(0));
  FillTypicalSet(document, questions);
  const std::size_t expected = questions > kMaxQuestionTotal ? 1 : 0;
  for (auto _ : state) {
    StartFromColdCaches(state);
    std::vector<SetProblem> problems = FindSetProblems(document);
    if (problems.size() != expected) state.SkipWithError("unexpected problems");
    benchmark::DoNotOptimize(problems.data());
  }
}
BENCHMARK(BM_FindSetProblems)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

void BM_ProofSheetHtml(benchmark::State& state) {
  Document document;
  FillTypicalSet(document, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string page = ProofSheetHtml(document, "spring.KZX", "2024-03-05");
    benchmark::DoNotOptimize(page.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProofSheetHtml)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlorm

BENCHMARK_MAIN();
