// Filling the document, the status line, select-all and the list view's
// first paint, at 10,000 and 100,000 questions: each must grow linearly.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <optional>

#include "bench_sets.h"
#include "document/document.h"
#include "document/genre_list_view.h"

namespace vexlorm {
namespace {

// Each round needs its own document and its own strings, because the insert moves the vector away
// and leaves nothing to reuse; both are made with the clock stopped.
void BM_Fill(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::optional<Document> doc;
  for (auto _ : state) {
    state.PauseTiming();
    doc.reset();  // the previous round's teardown is not part of the fill
    doc.emplace();
    std::vector<std::string> items = MakeAsciiItems(count);
    state.ResumeTiming();
    doc->List(0).InsertStrings(0, std::move(items));
    benchmark::DoNotOptimize(doc->QuestionCount(0));
  }
}

// The document is filled once and never changed, so this times repeated calls on an unchanged set.
void BM_UpdateStatusLine(benchmark::State& state) {
  Document doc;
  doc.List(0).InsertStrings(0,
                            MakeAsciiItems(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(doc.StatusLineText());
}

void BM_SelectAll(benchmark::State& state) {
  Document doc;
  doc.List(0).InsertStrings(0,
                            MakeAsciiItems(static_cast<int>(state.range(0))));
  // Both calls are timed, so the figure is for the pair and not for selecting all alone.
  for (auto _ : state) {
    doc.List(0).SetAllSelected(true);
    doc.SelectSingleItem(0, 0);
  }
}

void BM_ListViewFirstPaint(benchmark::State& state) {
  Document doc;
  doc.List(0).InsertStrings(0,
                            MakeAsciiItems(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    // A new view each round keeps every grab a first paint; its construction and destruction are
    // timed too.
    GenreListView view(&doc.List(0), 0, nullptr);
    view.resize(600, 300);
    // grab() renders the widget without showing it, at the same 600 by 300 for either count.
    QPixmap shot = view.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
  }
}

BENCHMARK(BM_Fill)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateStatusLine)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListViewFirstPaint)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlorm

int main(int argc, char** argv) {
  // Must precede the QApplication, which picks its platform plugin when constructed; offscreen
  // needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Widgets and pixmaps need this object first. It also removes Qt's own options from argv before
  // the benchmark library parses the rest.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
