// The checkpoint the command dispatch takes before a command that changes
// the genre lists (cut, paste, import, edit: the current list; open, load,
// replace: every list), at 10,000 and 100,000 questions. It copies the
// lists, so it must grow linearly; restoring moves the copies back.
#include <benchmark/benchmark.h>

#include "bench_sets.h"
#include "document/document.h"
#include "document/document_checkpoint.h"

namespace vexlorm {
namespace {

void Fill(Document& document, int count, int genres) {
  TypicalQuestion typical;
  for (int g = 0; g < genres; ++g) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(count / genres));
    for (int i = 0; i < count / genres; ++i) items.push_back(typical.Item(i));
    document.List(g).InsertStrings(0, std::move(items));
  }
}

void BM_CheckpointCurrentList(benchmark::State& state) {
  Document document;
  Fill(document, static_cast<int>(state.range(0)), 1);
  for (auto _ : state) {
    DocumentCheckpoint checkpoint(document, ListsTouched::kCurrent);
    benchmark::DoNotOptimize(&checkpoint);
  }
  state.SetComplexityN(state.range(0));
}

void BM_CheckpointEveryListAndRestore(benchmark::State& state) {
  Document document;
  Fill(document, static_cast<int>(state.range(0)), kGenreCount);
  for (auto _ : state) {
    DocumentCheckpoint checkpoint(document, ListsTouched::kAll);
    checkpoint.Restore(document);
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_CheckpointCurrentList)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CheckpointEveryListAndRestore)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace vexlorm

BENCHMARK_MAIN();
