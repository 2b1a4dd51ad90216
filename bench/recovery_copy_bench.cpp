// Writing the recovery copy of a 100,000-question set: the window thread's
// part (a snapshot of the lists handed to the writer thread), building the
// copy's bytes, and the whole write with the safe save's sync, beside a
// plain safe write of as many bytes, so the ratio shows what the copy
// itself costs; and reading it back at the start (hash, then parse), whose
// rate tells how long the largest copy read at all would take.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "bench_sets.h"
#include "document/document.h"
#include "platform/byte_file.h"
#include "recovery/recovery_copy.h"
#include "recovery/recovery_store.h"

namespace vexlorm {
namespace {

constexpr int kQuestions = 100000;

struct Set {
  Set() {
    dir = MakeBenchDirectory("recovery_copy_bench");
    FillTypicalSet(doc, kQuestions);
    doc.source_path = dir + "/BENCH.KZX";
    doc.quiz_data_path = dir + "/BENCH.KZQ";
    doc.SetModified(true);
    store.Open(dir + "/recovery", 30);
    bytes = RecoveryCopyBytes(doc, 0).value_or("");
  }
  ~Set() { std::filesystem::remove_all(dir); }
  std::string dir;
  Document doc;
  RecoveryStore store;
  std::string bytes;
};

Set& TheSet() {
  static Set set;
  return set;
}

void BM_BuildRecoveryCopy(benchmark::State& state) {
  Set& set = TheSet();
  for (auto _ : state) {
    auto bytes = RecoveryCopyBytes(set.doc, 1);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(set.bytes.size()));
}

void BM_WriteRecoveryCopy(benchmark::State& state) {
  Set& set = TheSet();
  for (auto _ : state) {
    if (set.store.Write(set.doc, std::time(nullptr)) != FileStatus::kOk)
      state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(set.bytes.size()));
}

void BM_PlainSafeWriteOfAsManyBytes(benchmark::State& state) {
  Set& set = TheSet();
  const std::string target = set.dir + "/plain";
  for (auto _ : state) {
    if (SafeWriteFile(target, set.bytes) != FileStatus::kOk)
      state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(set.bytes.size()));
}

void BM_ReadRecoveryCopy(benchmark::State& state) {
  Set& set = TheSet();
  const std::string path = set.dir + "/copy";
  if (SafeWriteFile(path, set.bytes) != FileStatus::kOk) {
    state.SkipWithError("write failed");
    return;
  }
  for (auto _ : state) {
    RecoveryReadResult read = ReadRecoveryCopy(path);
    if (!read.copy) state.SkipWithError(read.damage.reason.c_str());
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(set.bytes.size()));
}

// What the window's thread does: copy the lists for the writer thread.
void BM_WriteSoonOnTheWindowThread(benchmark::State& state) {
  Set& set = TheSet();
  for (auto _ : state) set.store.WriteSoon(set.doc, std::time(nullptr));
  set.store.Write(set.doc, std::time(nullptr));
}

BENCHMARK(BM_WriteSoonOnTheWindowThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildRecoveryCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRecoveryCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSafeWriteOfAsManyBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecoveryCopy)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlorm

BENCHMARK_MAIN();
