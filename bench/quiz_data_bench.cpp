// make of a source file into quiz data, in the process (the file loaded,
// the names proposed, the quiz data written) and as vexlorm-cli, and the
// parse of the quiz data it makes, at 3,276 and 32,760 questions (the most
// a quiz data file holds); beside them the plain safe write of a file of
// the quiz data's size, the floor make cannot go below.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_sets.h"
#include "document/document.h"
#include "platform/byte_file.h"
#include "quiz_data/quiz_data_parse.h"
#include "quiz_data/quiz_data_writer.h"
#include "source/source_file.h"
#include "support/scripted_host.h"

// Handed to posix_spawn in RunCli, so the child runs with this process's environment.
extern char** environ;

namespace vexlorm {
namespace {

struct Files {
  explicit Files(int questions) {
    dir = MakeBenchDirectory("quiz_data_bench");
    source = dir + "/BENCH.KZX";
    quiz = dir + "/BENCH.KZQ";
    scratch = dir + "/SCRATCH";
    Document doc;
    FillTypicalSet(doc, questions);
    ScriptedHost host;
    SaveSource(doc, host, source);  // lines 2 and 3: BENCH.KZQ and BENCH.KZD
    doc.quiz_data_path = quiz;
    GenerateQuizData(doc, 0, host);
    ReadWholeFile(quiz, &quiz_bytes);
  }
  ~Files() { std::filesystem::remove_all(dir); }

  std::string dir, source, quiz, scratch;
  std::string quiz_bytes;
};

Files& FilesOf(benchmark::State& state) {
  static std::map<int, std::unique_ptr<Files>> files;
  const int questions = static_cast<int>(state.range(0));
  std::unique_ptr<Files>& made = files[questions];
  if (!made) made = std::make_unique<Files>(questions);
  return *made;
}

// make without the process: LoadSource, the proposed names, GenerateQuizData.
void BM_MakeInProcess(benchmark::State& state) {
  Files& files = FilesOf(state);
  ScriptedHost host;
  for (auto _ : state) {
    StartFromColdCaches(state);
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

#ifdef VEXLORM_CLI_PATH
// vexlorm-cli make, the whole program, its output and messages sent to
// /dev/null.
void BM_CliMake(benchmark::State& state) {
  Files& files = FilesOf(state);
  std::string out = files.dir + "/MADE.KZQ";
  std::vector<std::string> args = {VEXLORM_CLI_PATH, "make", files.source, "-o",
                                   out};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) ==
        0)
      waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      state.SkipWithError("make failed");
  }
  posix_spawn_file_actions_destroy(&actions);
}
#endif

// The same bytes through the same safe-save path (temporary file, sync,
// rename).
void BM_PlainSafeWriteOfQuizDataSize(benchmark::State& state) {
  Files& files = FilesOf(state);
  for (auto _ : state) {
    StartFromColdCaches(state);
    if (SafeWriteFile(files.scratch, files.quiz_bytes) != FileStatus::kOk)
      state.SkipWithError("write failed");
  }
}

void BM_ParseQuizData(benchmark::State& state) {
  Files& files = FilesOf(state);
  for (auto _ : state) {
    StartFromColdCaches(state);
    benchmark::DoNotOptimize(ParseQuizData(files.quiz_bytes));
  }
}

#define AT_BOTH_SIZES(bench) \
  BENCHMARK(bench)->Arg(3276)->Arg(32760)->Unit(benchmark::kMillisecond)
AT_BOTH_SIZES(BM_MakeInProcess);
#ifdef VEXLORM_CLI_PATH
AT_BOTH_SIZES(BM_CliMake);
#endif
AT_BOTH_SIZES(BM_PlainSafeWriteOfQuizDataSize);
AT_BOTH_SIZES(BM_ParseQuizData);

}  // namespace
}  // namespace vexlorm

// Defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
