// Select all + cut, paste and delete at 10,000 and 100,000 questions: the
// list commands remove runs of selected entries in one pass and insert a
// paste in one batch, so each must grow linearly.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "bench_sets.h"
#include "document/clipboard_commands.h"
#include "document/document.h"
#include "support/scripted_host.h"

namespace vexlorm {
namespace {

void FilledDocument(std::optional<Document>& doc, int count) {
  doc.reset();
  doc.emplace();
  doc->List(0).InsertStrings(0, MakeAsciiItems(count));
}

void BM_SelectAllCut(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::optional<Document> doc;
  ScriptedHost host;
  for (auto _ : state) {
    state.PauseTiming();
    FilledDocument(doc, count);
    host.clipboard.reset();
    state.ResumeTiming();
    SelectAllItems(doc->List(0));
    CutSelection(*doc, host, doc->List(0));
    benchmark::DoNotOptimize(host.clipboard->size());
  }
}

// The document is filled once; after each paste the pasted questions are
// taken out again, untimed, so every paste starts from the same list and
// the same allocator state (a fresh document per round left the allocator
// consolidating the last one's free memory inside the timed paste, and the
// figures wandered from run to run).
void BM_Paste(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ScriptedHost host;
  {
    Document source;
    source.List(0).InsertStrings(0, MakeAsciiItems(count));
    SelectAllItems(source.List(0));
    CopySelection(host, source.List(0));
  }
  std::optional<Document> doc;
  FilledDocument(doc, count);
  ListBox& list = doc->List(0);
  std::vector<int> pasted(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) pasted[i] = count / 2 + i;
  for (auto _ : state) {
    state.PauseTiming();
    list.SetCaret(count / 2);
    state.ResumeTiming();
    PasteItems(*doc, host, list);
    benchmark::DoNotOptimize(doc->QuestionCount(0));
    state.PauseTiming();
    if (doc->QuestionCount(0) != 2 * count) state.SkipWithError("paste failed");
    list.DeleteIndices(pasted);
    state.ResumeTiming();
  }
}

// `step` 1 deletes every question; 2 every second one (scattered runs).
void BM_Delete(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int step = static_cast<int>(state.range(1));
  std::optional<Document> doc;
  for (auto _ : state) {
    state.PauseTiming();
    FilledDocument(doc, count);
    ListBox& list = doc->List(0);
    for (int i = 0; i < count; i += step) list.SetSelected(i, true);
    state.ResumeTiming();
    DeleteSelection(*doc, list);
    benchmark::DoNotOptimize(doc->QuestionCount(0));
  }
}

BENCHMARK(BM_SelectAllCut)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({10000, 2})
    ->Args({100000, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlorm

BENCHMARK_MAIN();
