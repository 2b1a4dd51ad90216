// Export of the whole set in each format (in ExportFormat's order: CSV,
// TSV, XLSX, GIFT, Aiken, Moodle XML, web quiz), written through the
// safe-save path, at 10,000 and 100,000 questions.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_sets.h"
#include "document/document.h"
#include "exchange/question_export.h"
#include "support/scripted_host.h"

namespace vexlorm {
namespace {

void BM_ExportQuestions(benchmark::State& state) {
  const std::string dir = MakeBenchDirectory("exchange_bench");
  Document document;
  FillTypicalSet(document, static_cast<int>(state.range(0)));
  const auto format = static_cast<ExportFormat>(state.range(1));
  const std::string path = dir + "/EXPORT";
  ScriptedHost host;
  for (auto _ : state) {
    StartFromColdCaches(state);
    if (ExportQuestions(document, host, path, format) != 0)
      state.SkipWithError("export failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExportQuestions)
    ->ArgsProduct(
        {{10'000, 100'000},
         benchmark::CreateDenseRange(static_cast<int>(ExportFormat::kCsv),
                                     static_cast<int>(ExportFormat::kWeb), 1)})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlorm

BENCHMARK_MAIN();
