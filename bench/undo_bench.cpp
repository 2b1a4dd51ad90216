// Undo and redo against the command they take back, through the editor as
// the main window runs them: a cut of every question of a genre, and a
// replace-all over every question, at 10,000 and 100,000 questions. Each
// must grow linearly, and undo should cost no more than the command.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_sets.h"
#include "commands/commands.h"
#include "editor/editor.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_host.h"

namespace vexlorm {
namespace {

// Stands in for the main window: the editor needs something to tell which commands are enabled,
// and dropping those calls keeps window work out of the timings.
class NoWindow : public CommandEnabler {
 public:
  void EnableCommand(int, bool, bool) override {}
};

// One genre holding `count` typical questions, and an editor over it.
struct Bench {
  explicit Bench(int count) {
    workspace.host = &host;
    TypicalQuestion typical;
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) items.push_back(typical.Item(i));
    workspace.document.List(0).InsertStrings(0, std::move(items));
    editor = std::make_unique<Editor>(workspace, dialogs, window);
  }
  // The selecting is timed together with the cut. It has to come first, since the cut takes what
  // is selected.
  void CutEverything() {
    editor->Run(CM_SELECTALL);
    editor->Run(CM_CUT);
  }
  // Every question holds "富士山" once; each becomes "X".
  void ReplaceAll() {
    // Static, so the conversion runs once and the lambda below can use the text without capturing
    // it.
    static const std::string text = Utf8ToCp932("富士山").value();
    // One fill is queued for each run of the command, ready before the editor asks for the search
    // settings.
    dialogs.search_fills.push_back([](SearchState& s) {
      s.searchText = text;
      s.replaceText = "X";
      s.acrossGenres = 1;
      s.replaceAll = 1;
      s.noConfirm = 1;
      return true;
    });
    editor->Run(CM_REPLACE);
    // Emptied on each call so that host records don't pile up over the iterations.
    host.messages.clear();
    host.log.clear();
  }

  ScriptedHost host;
  ScriptedDialogs dialogs;
  NoWindow window;
  Workspace workspace;
  // Declared last and so destroyed first, while the workspace, dialogs and window it was built
  // over still exist.
  std::unique_ptr<Editor> editor;
};

void BM_CutEverything(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    b.CutEverything();
    state.PauseTiming();
    // Puts the questions back off the clock; otherwise the second iteration would cut an already
    // emptied list.
    b.editor->Run(CM_UNDO);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_CutEverythingUndo(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  // Gives the first timed undo a command to take back; the untimed redo in the loop does so for
  // each later one.
  b.CutEverything();
  for (auto _ : state) {
    b.editor->Run(CM_UNDO);
    state.PauseTiming();
    b.editor->Run(CM_REDO);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_CutEverythingRedo(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  b.CutEverything();
  // Leaves the cut undone, so the loop starts with a redo waiting.
  b.editor->Run(CM_UNDO);
  for (auto _ : state) {
    b.editor->Run(CM_REDO);
    state.PauseTiming();
    b.editor->Run(CM_UNDO);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_ReplaceAll(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    b.ReplaceAll();
    state.PauseTiming();
    // Brings "富士山" back; without this the next pass would search questions that already hold "X"
    // and replace nothing.
    b.editor->Run(CM_UNDO);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_ReplaceAllUndo(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  b.ReplaceAll();
  for (auto _ : state) {
    b.editor->Run(CM_UNDO);
    state.PauseTiming();
    b.editor->Run(CM_REDO);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_ReplaceAllRedo(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  b.ReplaceAll();
  b.editor->Run(CM_UNDO);
  for (auto _ : state) {
    b.editor->Run(CM_REDO);
    state.PauseTiming();
    b.editor->Run(CM_UNDO);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

// Complexity() fits the times against the N each function passes to SetComplexityN. With linear
// growth, 100,000 questions take about ten times as long as 10,000.
#define VEXLORM_UNDO_BENCH(name)      \
  BENCHMARK(name)                     \
      ->Arg(10000)                    \
      ->Arg(100000)                   \
      ->Unit(benchmark::kMillisecond) \
      ->Complexity()

VEXLORM_UNDO_BENCH(BM_CutEverything);
VEXLORM_UNDO_BENCH(BM_CutEverythingUndo);
VEXLORM_UNDO_BENCH(BM_CutEverythingRedo);
VEXLORM_UNDO_BENCH(BM_ReplaceAll);
VEXLORM_UNDO_BENCH(BM_ReplaceAllUndo);
VEXLORM_UNDO_BENCH(BM_ReplaceAllRedo);

}  // namespace
}  // namespace vexlorm

BENCHMARK_MAIN();
