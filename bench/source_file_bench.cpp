// Load and save of a source file with 100,000 questions and import of a
// 100,000-question text file, each beside a plain read (or write) of the
// same bytes in the same run, so the ratio shows what the format costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_sets.h"
#include "document/document.h"
#include "files/source_file.h"
#include "files/text_import.h"
#include "platform/byte_file.h"
#include "platform/cp932_convert.h"
#include "support/scripted_host.h"

namespace vexlorm {
namespace {

constexpr int kQuestions = 100000;

// The files of the run, made once in a temporary directory.
struct Files {
  Files() {
    dir = MakeBenchDirectory("source_file_bench");
    source = dir + "/BENCH.KZX";
    saved = dir + "/SAVED.KZX";
    text = dir + "/BENCH.QT1";
    utf8_text = dir + "/UTF8.QT1";
    Document doc;
    FillTypicalSet(doc, kQuestions);
    doc.quiz_data_path = dir + "/BENCH.KZQ";
    ScriptedHost host;
    SaveSource(doc, host, source);
    ReadWholeFile(source, &source_bytes);

    std::string lines = Utf8ToCp932("問題テキスト\n").value();
    TypicalQuestion typical;
    for (int i = 0; i < kQuestions; ++i) lines += typical.Item(i) + "\n";
    SafeWriteFile(text, lines);
    text_bytes = lines;
    SafeWriteFile(utf8_text, Cp932ToUtf8(lines).value());
  }
  ~Files() { std::filesystem::remove_all(dir); }

  std::string dir, source, saved, text, utf8_text;
  std::string source_bytes, text_bytes;
};

Files& TheFiles() {
  static Files files;
  return files;
}

void BM_LoadSource(benchmark::State& state) {
  Files& files = TheFiles();
  ScriptedHost host;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<Document>();
    state.ResumeTiming();
    if (LoadSource(*doc, host, files.source) != SourceLoadResult::kLoaded)
      state.SkipWithError("load failed");
    benchmark::DoNotOptimize(doc->TotalQuestionCount());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(files.source_bytes.size()));
}

void BM_PlainReadOfSource(benchmark::State& state) {
  Files& files = TheFiles();
  std::string bytes;
  for (auto _ : state) {
    ReadWholeFile(files.source, &bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(files.source_bytes.size()));
}

// The same read into a string made for it, as a loader must: the allocation
// and its first touch of the memory are part of any load.
void BM_PlainReadOfSourceIntoNewMemory(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    std::string bytes;
    ReadWholeFile(files.source, &bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(files.source_bytes.size()));
}

void BM_SaveSource(benchmark::State& state) {
  Files& files = TheFiles();
  ScriptedHost host;
  Document doc;
  LoadSource(doc, host, files.source);
  for (auto _ : state) {
    if (SaveSource(doc, host, files.saved) != SaveResult::kSaved)
      state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(files.source_bytes.size()));
}

// The same bytes through the same safe-save path (temporary file, sync,
// rename).
void BM_PlainSafeWriteOfSource(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    if (SafeWriteFile(files.saved, files.source_bytes) != FileStatus::kOk)
      state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(files.source_bytes.size()));
}

// The same bytes with one write(2) and no sync: the floor.
void BM_PlainUnsyncedWriteOfSource(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) {
    int fd = ::open(files.saved.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 ||
        ::write(fd, files.source_bytes.data(), files.source_bytes.size()) !=
            static_cast<ssize_t>(files.source_bytes.size()))
      state.SkipWithError("write failed");
    ::close(fd);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(files.source_bytes.size()));
}

void Import(benchmark::State& state, const std::string& path) {
  ScriptedHost host;
  std::string import_path;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<Document>();
    host.file_dialog_answers.push_back(path);
    host.messages.clear();
    state.ResumeTiming();
    if (ImportQuestionText(*doc, host, import_path) != kQuestions)
      state.SkipWithError("import failed");
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}

void BM_ImportText(benchmark::State& state) {
  Import(state, TheFiles().text);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(TheFiles().text_bytes.size()));
}

void BM_ImportUtf8Text(benchmark::State& state) {
  Import(state, TheFiles().utf8_text);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(TheFiles().text_bytes.size()));
}

void BM_PlainReadOfText(benchmark::State& state) {
  Files& files = TheFiles();
  std::string bytes;
  for (auto _ : state) {
    ReadWholeFile(files.text, &bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(files.text_bytes.size()));
}

// The bytes allocated, those of blocks the C library maps on their own
// included.
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// What a loaded set holds on the heap, against its file's size: the
// counter held_per_file_byte (the limit is 1, the file itself in memory).
void BM_MemoryHeldAfterLoad(benchmark::State& state) {
  Files& files = TheFiles();
  ScriptedHost host;
  double held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<Document>();
    malloc_trim(0);
    const std::size_t before = HeapInUse();
    state.ResumeTiming();
    LoadSource(*doc, host, files.source);
    state.PauseTiming();
    held = static_cast<double>(HeapInUse() - before);
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["held_per_file_byte"] =
      held / static_cast<double>(files.source_bytes.size());
}

// The least a loader that keeps one string per question does after the
// read: each question's text copied into a string of its own, in a vector
// reserved for them all. What LoadSource costs above the plain read and
// this is its own work.
void BM_OneStringPerQuestion(benchmark::State& state) {
  Files& files = TheFiles();
  ScriptedHost host;
  Document doc;
  LoadSource(doc, host, files.source);
  std::vector<std::string_view> texts;
  for (int g = 0; g < kGenreCount; ++g) {
    const ListTexts entries = doc.List(g).Entries();
    texts.insert(texts.end(), entries.begin(), entries.end() - 1);
  }
  for (auto _ : state) {
    std::vector<std::string> items;
    items.reserve(texts.size());
    for (std::string_view text : texts) items.emplace_back(text);
    benchmark::DoNotOptimize(items.data());
    state.PauseTiming();
    items = {};
    state.ResumeTiming();
  }
}

BENCHMARK(BM_LoadSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneStringPerQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryHeldAfterLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadOfSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadOfSourceIntoNewMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSafeWriteOfSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainUnsyncedWriteOfSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportUtf8Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadOfText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlorm

BENCHMARK_MAIN();
