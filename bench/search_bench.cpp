// Find and replace over large sets: a find across all eight genres that
// matches nothing, and a replace-all without confirmation that changes every
// question. Both should grow linearly with the number of questions.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_sets.h"
#include "document/document.h"
#include "platform/cp932_convert.h"
#include "platform/host.h"
#include "search/find_replace.h"
#include "search/search_state.h"
#include "support/scripted_host.h"

namespace vexlorm {
namespace {

// `total` questions spread evenly over the eight genres, each holding "ab"
// once in its question text.
void FillDocument(Document& document, int total) {
  for (int g = 0; g < kGenreCount; ++g) {
    std::vector<std::string> items;
    const int count = total / kGenreCount;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      items.push_back("Question " + std::to_string(g * count + i) +
                      " ab\nchoice one\nchoice two\nchoice three\nchoice "
                      "four\nchoice five");
    }
    document.List(g).InsertStrings(0, std::move(items));
    document.SelectSingleItem(g, 0);
  }
  document.SwitchGenre(0);
}

void BM_FindAcrossGenresNoMatch(benchmark::State& state) {
  Document document;
  FillDocument(document, static_cast<int>(state.range(0)));
  ScriptedHost host;
  SearchState search;
  search.searchText = "zzz";
  search.acrossGenres = true;
  search.caseOption = state.range(1) != 0;
  for (auto _ : state) {
    search.direction = +1;
    FindNext(document, search, host);
  }
  if (host.beeps.size() != static_cast<std::size_t>(state.iterations()))
    state.SkipWithError("a find matched");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindAcrossGenresNoMatch)
    ->ArgsProduct({{10'000, 100'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The same over questions of the usual Japanese kind, for an ordinary word
// (range 1 = 0) and for "≒" (1), a character with a second code, which
// either code in a question must match.
void BM_FindJapaneseAcrossGenresNoMatch(benchmark::State& state) {
  Document document;
  FillTypicalSet(document, static_cast<int>(state.range(0)));
  ScriptedHost host;
  SearchState search;
  search.searchText = Utf8ToCp932(state.range(1) == 0 ? "霧島" : "≒").value();
  search.acrossGenres = 1;
  search.caseOption = static_cast<int>(state.range(2));
  for (auto _ : state) {
    search.direction = +1;
    FindNext(document, search, host);
  }
  if (host.beeps.size() != static_cast<std::size_t>(state.iterations()))
    state.SkipWithError("a find matched");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindJapaneseAcrossGenresNoMatch)
    ->ArgsProduct({{10'000, 100'000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_ReplaceAllNoConfirm(benchmark::State& state) {
  Document document;
  FillDocument(document, static_cast<int>(state.range(0)));
  ScriptedHost host;
  SearchState search;
  search.replaceMode = true;
  search.replaceAll = true;
  search.acrossGenres = true;
  search.noConfirm = true;
  // Each run replaces every occurrence; the next one turns them back.
  bool forward = true;
  for (auto _ : state) {
    search.searchText = forward ? "ab" : "cd";
    search.replaceText = forward ? "cd" : "ab";
    forward = !forward;
    int count = ReplaceNext(document, search, host);
    if (count != state.range(0)) {
      state.SkipWithError("not every question was replaced");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReplaceAllNoConfirm)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlorm

BENCHMARK_MAIN();
