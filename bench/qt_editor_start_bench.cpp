// The editor's start with a 100,000-question source file, beside the start
// of an empty Qt main window and of one that shows a line of Japanese
// text, each a whole process (this program run again as a child), from
// its start to its first paint, in the same run. The children leave with
// _exit, since the author waits for the window, not for the teardown.
// The memory a set takes is the editor's resident size at its first paint
// with the file, above its size without one.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "bench_sets.h"
#include "document/document.h"
#include "editor/workspace.h"
#include "source/source_file.h"
#include "support/scripted_host.h"

extern char** environ;

namespace vexlorm {
namespace {

constexpr int kQuestions = 100000;
constexpr char kChildFlag[] = "--start-child=";

std::string& SelfPath() {
  static std::string path;
  return path;
}

struct Files {
  Files() {
    dir = MakeBenchDirectory("editor_start_bench");
    source = dir + "/BENCH.KZX";
    Document doc;
    FillTypicalSet(doc, kQuestions);
    doc.quiz_data_path = dir + "/BENCH.KZQ";
    ScriptedHost host;
    SaveSource(doc, host, source);
  }
  ~Files() { std::filesystem::remove_all(dir); }
  std::string dir, source;
};

Files& TheFiles() {
  static Files files;
  return files;
}

// Starts this program as the child `kind` and waits for it.
void RunChild(benchmark::State& state, const std::string& kind,
              const std::string& path) {
  std::string flag = kChildFlag + kind;
  std::vector<char*> argv = {SelfPath().data(), flag.data()};
  std::string path_copy = path;
  if (!path.empty()) argv.push_back(path_copy.data());
  argv.push_back(nullptr);
  pid_t pid;
  int status = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0)
    waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    state.SkipWithError("the child failed");
}

void BM_StartEmptyQtWindow(benchmark::State& state) {
  for (auto _ : state) RunChild(state, "empty", "");
}

// A main window that shows one line of Japanese text: what any window
// with text pays on top of the empty one, finding and opening a font for
// its glyphs.
void BM_StartQtWindowWithJapaneseText(benchmark::State& state) {
  for (auto _ : state) RunChild(state, "text", "");
}

void BM_StartEditorWithoutFile(benchmark::State& state) {
  for (auto _ : state) RunChild(state, "editor", "");
}

void BM_StartEditorWith100000Questions(benchmark::State& state) {
  const std::string source = TheFiles().source;
  for (auto _ : state) RunChild(state, "editor", source);
}

// The children write their resident size here, when it is set.
constexpr char kResidentFileVariable[] = "VEXLORM_BENCH_RESIDENT_FILE";

// This process's resident size in bytes, from /proc.
long ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) * 1024;
  }
  return -1;
}

long ChildResident(benchmark::State& state, const std::string& path) {
  const std::string out = TheFiles().dir + "/resident";
  setenv(kResidentFileVariable, out.c_str(), 1);
  RunChild(state, "editor", path);
  unsetenv(kResidentFileVariable);
  long bytes = -1;
  std::ifstream(out) >> bytes;
  return bytes;
}

// The counter resident_per_file_byte: the editor's resident size with the
// 100,000-question file shown, less its size without a file, per byte of
// the file.
void BM_ResidentAboveEmptyEditor(benchmark::State& state) {
  const std::string source = TheFiles().source;
  const double file_size =
      static_cast<double>(std::filesystem::file_size(source));
  double above = 0;
  for (auto _ : state) {
    const long without = ChildResident(state, "");
    const long with = ChildResident(state, source);
    if (without <= 0 || with <= 0) state.SkipWithError("no resident size");
    above = static_cast<double>(with - without);
  }
  state.counters["resident_per_file_byte"] = above / file_size;
}

BENCHMARK(BM_StartEmptyQtWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartQtWindowWithJapaneseText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartEditorWithoutFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartEditorWith100000Questions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentAboveEmptyEditor)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The children: the window shown, its first paint done, then gone.
int RunAsChild(int argc, char** argv, const std::string& kind) {
  QApplication app(argc, argv);
  if (kind == "empty" || kind == "text") {
    QMainWindow window;
    window.resize(640, 480);
    if (kind == "text")
      window.setCentralWidget(
          new QLabel(QString::fromUtf8("問題文ジャンル１")));
    window.show();
    QApplication::processEvents();
    window.repaint();
    _exit(0);
  }
  Workspace workspace;
  MainWindow window(workspace);
  window.show();
  window.StartWith(argc > 2 ? std::string(argv[2]) : std::string());
  QApplication::processEvents();
  window.repaint();
  if (const char* out = std::getenv(kResidentFileVariable))
    std::ofstream(out) << ResidentBytes();
  _exit(workspace.document.TotalQuestionCount() == (argc > 2 ? kQuestions : 0)
            ? 0
            : 1);
}

}  // namespace
}  // namespace vexlorm

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 1 && std::strncmp(argv[1], vexlorm::kChildFlag,
                               std::strlen(vexlorm::kChildFlag)) == 0)
    return vexlorm::RunAsChild(argc, argv,
                               argv[1] + std::strlen(vexlorm::kChildFlag));
  vexlorm::SelfPath() = std::filesystem::canonical("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
