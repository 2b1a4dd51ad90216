// Load and save of a source file and import of a question text file (code
// page 932 and UTF-8), at 10,000 and 100,000 questions, each beside the
// plain safe write of as many bytes, the floor a save cannot go below.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench_sets.h"
#include "document/document.h"
#include "platform/byte_file.h"
#include "platform/cp932_convert.h"
#include "question_text/text_import.h"
#include "source/source_file.h"
#include "support/scripted_host.h"

namespace vexlorm {
namespace {

// The files of one size, made once in a temporary directory.
struct Files {
  // The source file comes from the program's own save and is read back into source_bytes, so the
  // plain write handles the very bytes SaveSource produced for this set.
  explicit Files(int questions) {
    dir = MakeBenchDirectory("source_file_bench");
    source = dir + "/BENCH.KZX";
    saved = dir + "/SAVED.KZX";
    text = dir + "/BENCH.QT1";
    utf8_text = dir + "/UTF8.QT1";
    Document doc;
    FillTypicalSet(doc, questions);
    doc.quiz_data_path = dir + "/BENCH.KZQ";
    ScriptedHost host;
    SaveSource(doc, host, source);
    ReadWholeFile(source, &source_bytes);

    // Both text files start from this one code page 932 string, a heading line and then the
    // questions. The UTF-8 file is its conversion, so the two imports read the same questions.
    std::string lines = Utf8ToCp932("問題テキスト\n").value();
    TypicalQuestion typical;
    for (int i = 0; i < questions; ++i) lines += typical.Item(i) + "\n";
    SafeWriteFile(text, lines);
    SafeWriteFile(utf8_text, Cp932ToUtf8(lines).value());
  }
  ~Files() { std::filesystem::remove_all(dir); }

  std::string dir, source, saved, text, utf8_text;
  std::string source_bytes;
};

// The library may call a benchmark several times while it settles the iteration count. The static
// map builds the files for each size once, on first use and ahead of the timed loop, and its
// destruction at exit removes them.
Files& FilesOf(benchmark::State& state) {
  static std::map<int, std::unique_ptr<Files>> files;
  const int questions = static_cast<int>(state.range(0));
  std::unique_ptr<Files>& made = files[questions];
  if (!made) made = std::make_unique<Files>(questions);
  return *made;
}

void BM_LoadSource(benchmark::State& state) {
  Files& files = FilesOf(state);
  ScriptedHost host;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<Document>();
    EvictProcessorCaches();
    state.ResumeTiming();
    if (LoadSource(*doc, host, files.source) != SourceLoadResult::kLoaded)
      state.SkipWithError("load failed");
    benchmark::DoNotOptimize(doc->TotalQuestionCount());
    // Freed while the clock is stopped; left to the end of the loop body, the destruction of up to
    // 100,000 questions would count as load time.
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}

void BM_SaveSource(benchmark::State& state) {
  Files& files = FilesOf(state);
  ScriptedHost host;
  Document doc;
  // Loaded once and saved every round to a path of its own, so the file that BM_LoadSource reads
  // stays as it was made.
  LoadSource(doc, host, files.source);
  for (auto _ : state) {
    StartFromColdCaches(state);
    if (SaveSource(doc, host, files.saved) != SaveResult::kSaved)
      state.SkipWithError("save failed");
  }
}

// The same bytes through the same safe-save path (temporary file, sync,
// rename).
void BM_PlainSafeWriteOfSource(benchmark::State& state) {
  Files& files = FilesOf(state);
  for (auto _ : state) {
    StartFromColdCaches(state);
    if (SafeWriteFile(files.saved, files.source_bytes) != FileStatus::kOk)
      state.SkipWithError("write failed");
  }
}

void Import(benchmark::State& state, const std::string& path) {
  const int questions = static_cast<int>(state.range(0));
  ScriptedHost host;
  std::string import_path;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<Document>();
    // The import gets its path through the host's file dialog, so each round queues one answer.
    // Messages are cleared so they do not pile up over the rounds.
    host.file_dialog_answers.push_back(path);
    host.messages.clear();
    EvictProcessorCaches();
    state.ResumeTiming();
    if (ImportQuestionText(*doc, host, import_path) != questions)
      state.SkipWithError("import failed");
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}

void BM_ImportText(benchmark::State& state) {
  Import(state, FilesOf(state).text);
}

void BM_ImportUtf8Text(benchmark::State& state) {
  Import(state, FilesOf(state).utf8_text);
}

// Each Arg becomes range(0), which picks the set in FilesOf and is the count Import expects back.
#define AT_BOTH_SIZES(bench) \
  BENCHMARK(bench)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
AT_BOTH_SIZES(BM_LoadSource);
AT_BOTH_SIZES(BM_SaveSource);
AT_BOTH_SIZES(BM_PlainSafeWriteOfSource);
AT_BOTH_SIZES(BM_ImportText);
AT_BOTH_SIZES(BM_ImportUtf8Text);

}  // namespace
}  // namespace vexlorm

BENCHMARK_MAIN();
