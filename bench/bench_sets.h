// What the file benchmarks share: a scratch directory and a question set of
// the usual shape.
#ifndef VEXLORM_BENCH_BENCH_SETS_H_
#define VEXLORM_BENCH_BENCH_SETS_H_

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/document.h"
#include "platform/cp932_convert.h"

namespace vexlorm {

// A new directory under the system's temporary directory.
inline std::string MakeBenchDirectory(const char* name) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(name) + ".XXXXXX"))
          .string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string(".");
}

// Pushes the benchmark's own data out of the processor's caches, so that
// each run starts as a user's command does, with nothing of its file in the
// caches; without it the small sizes run from the cache and the large ones
// seem to grow faster than they do. Call it with the timing paused.
inline void EvictProcessorCaches() {
  static std::vector<char> sweep(std::size_t{64} << 20);
  for (std::size_t i = 0; i < sweep.size(); i += 64) ++sweep[i];
  benchmark::DoNotOptimize(sweep.data());
  benchmark::ClobberMemory();
}

// The same, for a run that pauses for nothing else.
inline void StartFromColdCaches(benchmark::State& state) {
  state.PauseTiming();
  EvictProcessorCaches();
  state.ResumeTiming();
}

// Questions of a usual length: a 40-byte question, 10-byte choices.
struct TypicalQuestion {
  std::string question =
      Utf8ToCp932("次のうち日本で一番高い山はどれでしょう？").value();
  std::string choices =
      Utf8ToCp932("\n富士山です\n北岳です\n奥穂高岳\n間ノ岳です\n槍ヶ岳です")
          .value();
  std::string Item(int i) const {
    return question + std::to_string(i) + choices;
  }
};

// `count` short ASCII questions, for the list benchmarks.
inline std::vector<std::string> MakeAsciiItems(int count) {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    items.push_back("Question " + std::to_string(i) +
                    "\nRight\nWrong 2\nWrong 3\nWrong 4\nWrong 5");
  return items;
}

// `questions` questions dealt over the eight genres in turn.
inline void FillTypicalSet(Document& doc, int questions) {
  TypicalQuestion typical;
  for (int g = 0; g < kGenreCount; ++g) {
    std::vector<std::string> items;
    for (int i = g; i < questions; i += kGenreCount)
      items.push_back(typical.Item(i));
    doc.List(g).InsertStrings(0, std::move(items));
  }
}

}  // namespace vexlorm

#endif  // VEXLORM_BENCH_BENCH_SETS_H_
