// vexlorm-cli make on a 32,000-question source file and vexlorm-cli dump of
// the quiz data it makes, each beside a plain read of its input and a plain
// write of a file of its output's size in the same run, so the ratio shows
// what the format costs. The in-process runs of the same core functions
// show how much of it is the process start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_sets.h"
#include "document/document.h"
#include "platform/byte_file.h"
#include "platform/cp932_convert.h"
#include "quiz_data/data_file_names.h"
#include "quiz_data/quiz_data_check.h"
#include "quiz_data/quiz_data_parse.h"
#include "quiz_data/quiz_data_writer.h"
#include "source/source_file.h"
#include "support/scripted_host.h"

extern char** environ;

namespace vexlorm {
namespace {

constexpr int kQuestions = 32000;

struct Files {
  Files() {
    dir = MakeBenchDirectory("quiz_data_bench");
    source = dir + "/BENCH.KZX";
    quiz = dir + "/BENCH.KZQ";
    scratch = dir + "/SCRATCH";
    dumped = dir + "/DUMPED.KZX";
    Document doc;
    FillTypicalSet(doc, kQuestions);
    ScriptedHost host;
    SaveSource(doc, host, source);  // lines 2 and 3: BENCH.KZQ and BENCH.KZD
    ReadWholeFile(source, &source_bytes);
    doc.quiz_data_path = quiz;
    GenerateQuizData(doc, 0, host);
    ReadWholeFile(quiz, &quiz_bytes);
    Document loaded;
    LoadQuizDataFile(loaded, host, quiz, "BENCH.KZQ");
    SaveSource(loaded, host, dumped);
    ReadWholeFile(dumped, &dumped_bytes);
  }
  ~Files() { std::filesystem::remove_all(dir); }

  std::string dir, source, quiz, scratch, dumped;
  std::string source_bytes, quiz_bytes, dumped_bytes;
};

Files& TheFiles() {
  static Files files;
  return files;
}

// Runs vexlorm-cli with its messages sent to /dev/null; its exit status.
int RunCli(std::vector<std::string> args) {
  args.insert(args.begin(), VEXLORM_CLI_PATH);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
    waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void PlainRead(benchmark::State& state, const std::string& path,
               std::size_t size) {
  std::string bytes;
  for (auto _ : state) {
    ReadWholeFile(path, &bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

// Through the same safe-save path as the program (temporary file, sync,
// rename).
void PlainSafeWrite(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    if (SafeWriteFile(TheFiles().scratch, bytes) != FileStatus::kOk)
      state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(bytes.size()));
}

// One write(2) and no sync: the floor.
void PlainUnsyncedWrite(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    int fd =
        ::open(TheFiles().scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) !=
                      static_cast<ssize_t>(bytes.size()))
      state.SkipWithError("write failed");
    ::close(fd);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(bytes.size()));
}

#ifdef VEXLORM_CLI_PATH
void BM_CliMake(benchmark::State& state) {
  Files& files = TheFiles();
  const std::string out = files.dir + "/MADE.KZQ";
  for (auto _ : state) {
    if (RunCli({"make", files.source, "-o", out}) != 0)
      state.SkipWithError("make failed");
  }
}
BENCHMARK(BM_CliMake)->Unit(benchmark::kMillisecond);

void BM_CliDump(benchmark::State& state) {
  Files& files = TheFiles();
  const std::string out = files.dir + "/CLIDUMP.KZX";
  for (auto _ : state) {
    if (RunCli({"dump", files.quiz, "-o", out}) != 0)
      state.SkipWithError("dump failed");
  }
}
BENCHMARK(BM_CliDump)->Unit(benchmark::kMillisecond);
#endif

// make without the process: LoadSource, the proposed names, GenerateQuizData.
void BM_MakeInProcess(benchmark::State& state) {
  Files& files = TheFiles();
  ScriptedHost host;
  for (auto _ : state) {
    auto doc = std::make_unique<Document>();
    if (LoadSource(*doc, host, files.source) != SourceLoadResult::kLoaded)
      state.SkipWithError("load failed");
    doc->source_path = files.source;
    doc->quiz_data_path = files.dir + "/INPROC.KZQ";
    if (GenerateQuizData(*doc, 1, host) != GenerateResult::kWritten)
      state.SkipWithError("make failed");
    host.messages.clear();
  }
}

// dump without the process: LoadQuizDataFile, then SaveSource.
void BM_DumpInProcess(benchmark::State& state) {
  Files& files = TheFiles();
  ScriptedHost host;
  const std::string out = files.dir + "/INPROC.KZX";
  for (auto _ : state) {
    auto doc = std::make_unique<Document>();
    if (LoadQuizDataFile(*doc, host, files.quiz, "BENCH.KZQ") !=
        QuizDataLoadResult::kLoaded)
      state.SkipWithError("read failed");
    doc->source_path = out;
    if (SaveSource(*doc, host, out) != SaveResult::kSaved)
      state.SkipWithError("save failed");
  }
}

void BM_BuildQuizDataRecords(benchmark::State& state) {
  Files& files = TheFiles();
  ScriptedHost host;
  Document doc;
  LoadSource(doc, host, files.source);
  for (auto _ : state)
    benchmark::DoNotOptimize(BuildQuizData(doc, QuizDataType::kExtended));
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(files.quiz_bytes.size()));
}

void BM_PlainReadOfSource(benchmark::State& state) {
  PlainRead(state, TheFiles().source, TheFiles().source_bytes.size());
}
void BM_PlainSafeWriteOfQuizDataSize(benchmark::State& state) {
  PlainSafeWrite(state, TheFiles().quiz_bytes);
}
void BM_PlainUnsyncedWriteOfQuizDataSize(benchmark::State& state) {
  PlainUnsyncedWrite(state, TheFiles().quiz_bytes);
}
void BM_PlainReadOfQuizData(benchmark::State& state) {
  PlainRead(state, TheFiles().quiz, TheFiles().quiz_bytes.size());
}
void BM_PlainSafeWriteOfDumpedSize(benchmark::State& state) {
  PlainSafeWrite(state, TheFiles().dumped_bytes);
}
void BM_PlainUnsyncedWriteOfDumpedSize(benchmark::State& state) {
  PlainUnsyncedWrite(state, TheFiles().dumped_bytes);
}

// The parts of make and dump that are this format's own work.
void BM_FindQuizDataProblems(benchmark::State& state) {
  ScriptedHost host;
  Document doc;
  LoadSource(doc, host, TheFiles().source);
  for (auto _ : state)
    benchmark::DoNotOptimize(FindQuizDataProblems(doc, true));
}

// make's check and record building, into a buffer made once.
void BM_CheckAndBuildRecords(benchmark::State& state) {
  ScriptedHost host;
  Document doc;
  LoadSource(doc, host, TheFiles().source);
  std::vector<char> records(256 *
                            static_cast<std::size_t>(doc.TotalQuestionCount()));
  for (auto _ : state) {
    bool standard;
    benchmark::DoNotOptimize(CheckQuestions(
        doc,
        [&](std::size_t index, const ItemFields& fields) {
          WriteQuestionRecord(records.data() + 256 * index, fields.texts);
        },
        &standard));
  }
}

void BM_ParseQuizData(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(ParseQuizData(TheFiles().quiz_bytes));
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(TheFiles().quiz_bytes.size()));
}

BENCHMARK(BM_MakeInProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindQuizDataProblems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckAndBuildRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildQuizDataRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadOfSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSafeWriteOfQuizDataSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainUnsyncedWriteOfQuizDataSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpInProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseQuizData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadOfQuizData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSafeWriteOfDumpedSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainUnsyncedWriteOfDumpedSize)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlorm

BENCHMARK_MAIN();
