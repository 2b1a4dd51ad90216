// Export of the whole set in each format (in ExportFormat's order: CSV,
// TSV, XLSX, GIFT, Aiken, Moodle XML, web quiz), written through the
// safe-save path, at 10,000 and 100,000 questions; and, as floors, the
// deflate of the parts a workbook holds, and a plain safe write of the
// bytes of the CSV table (the text formats' are within a megabyte of it),
// the Moodle XML file and the web quiz page.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_sets.h"
#include "document/document.h"
#include "exchange/question_export.h"
#include "platform/byte_file.h"
#include "support/scripted_host.h"
#include "support/zip_archive.h"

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

// What no export of that format can go under: its bytes, made before the
// timing, written through the same safe-save path (temporary file, sync,
// rename).
void BM_PlainSafeWriteOfExport(benchmark::State& state) {
  const std::string dir = MakeBenchDirectory("exchange_bench");
  Document document;
  FillTypicalSet(document, static_cast<int>(state.range(0)));
  std::string bytes;
  if (RenderExport(document, static_cast<ExportFormat>(state.range(1)), &bytes))
    state.SkipWithError("export failed");
  const std::string path = dir + "/EXPORT";
  for (auto _ : state) {
    StartFromColdCaches(state);
    if (SafeWriteFile(path, bytes) != FileStatus::kOk)
      state.SkipWithError("write failed");
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlainSafeWriteOfExport)
    ->ArgsProduct({{10'000, 100'000},
                   {static_cast<int>(ExportFormat::kCsv),
                    static_cast<int>(ExportFormat::kMoodle),
                    static_cast<int>(ExportFormat::kWeb)}})
    ->Unit(benchmark::kMillisecond);

// What no compressed workbook of these cells can go under: each part of the
// exported workbook deflated at the level libxlsxwriter's zip writer uses
// (zlib's default), raw as a zip entry holds it, with its CRC; no XML made,
// no file written.
void BM_DeflateOfWorkbookParts(benchmark::State& state) {
  Document document;
  FillTypicalSet(document, static_cast<int>(state.range(0)));
  std::string workbook;
  const std::vector<std::string> parts =
      RenderExport(document, ExportFormat::kXlsx, &workbook)
          ? std::vector<std::string>()
          : ZipContents(workbook);
  if (parts.empty()) state.SkipWithError("no workbook");
  std::string deflated;
  std::size_t part_bytes = 0;
  for (auto _ : state) {
    StartFromColdCaches(state);
    part_bytes = 0;
    for (const std::string& part : parts) {
      z_stream stream{};
      if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS,
                       8, Z_DEFAULT_STRATEGY) != Z_OK) {
        state.SkipWithError("deflateInit2 failed");
        break;
      }
      deflated.resize(deflateBound(&stream, part.size()));
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
      stream.avail_in = static_cast<uInt>(part.size());
      stream.next_out = reinterpret_cast<Bytef*>(deflated.data());
      stream.avail_out = static_cast<uInt>(deflated.size());
      const int status = deflate(&stream, Z_FINISH);
      deflateEnd(&stream);
      if (status != Z_STREAM_END) state.SkipWithError("deflate failed");
      benchmark::DoNotOptimize(
          crc32(0, reinterpret_cast<const Bytef*>(part.data()),
                static_cast<uInt>(part.size())));
      part_bytes += part.size();
    }
  }
  state.counters["part_bytes"] = static_cast<double>(part_bytes);
}
BENCHMARK(BM_DeflateOfWorkbookParts)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlorm

BENCHMARK_MAIN();
