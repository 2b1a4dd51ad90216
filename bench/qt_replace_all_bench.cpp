// Replace-all without confirmation over 100,000 questions in all eight
// genres: through the real main window (shown offscreen, its views and
// status line following, the one repaint after it included), and the same
// command through the core's editor with no window, in the same run. The
// window should cost little more than the core.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "commands/commands.h"
#include "document/document.h"
#include "editor/command_states.h"
#include "editor/editor.h"
#include "editor/workspace.h"
#include "search/find_replace.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_host.h"

namespace vexlorm {
namespace {

constexpr int kQuestions = 100000;

// `total` questions over the eight genres, each holding "ab" once.
void FillDocument(Document& document, int total) {
  for (int g = 0; g < kGenreCount; ++g) {
    std::vector<std::string> items;
    const int count = total / kGenreCount;
    for (int i = 0; i < count; ++i) {
      items.push_back("Question " + std::to_string(g * count + i) +
                      " ab\nchoice one\nchoice two\nchoice three\nchoice "
                      "four\nchoice five");
    }
    document.List(g).InsertStrings(0, std::move(items));
    document.SelectSingleItem(g, 0);
  }
  document.SwitchGenre(0);
}

// Each run replaces every occurrence; the next one turns them back.
struct Alternation {
  bool forward = true;
  void Fill(SearchState& search) {
    search.searchText = forward ? "ab" : "cd";
    search.replaceText = forward ? "cd" : "ab";
    search.replaceAll = true;
    search.noConfirm = true;
    search.acrossGenres = true;
    forward = !forward;
  }
};

// The main window with the replace dialog's answers given at once, so that
// only the command's own work is timed.
class ReplacingWindow : public MainWindow {
 public:
  ReplacingWindow(Workspace& workspace, Host* host)
      : MainWindow(workspace, host) {}
  bool FillReplaceDialog(SearchState& search) override {
    alternation.Fill(search);
    return true;
  }
  Alternation alternation;
};

class NoEnabler : public CommandEnabler {
 public:
  void EnableCommand(int, bool, bool) override {}
};

void Check(benchmark::State& state, const ScriptedHost& host) {
  if (host.LastMessageText() != std::to_string(kQuestions) + "個置換しました")
    state.SkipWithError("not every question was replaced");
}

void BM_ReplaceAllInWindow(benchmark::State& state) {
  ScriptedHost host;
  Workspace workspace;
  workspace.host = &host;
  ReplacingWindow window(workspace, &host);
  window.resize(640, 480);
  window.show();
  FillDocument(workspace.document, kQuestions);
  QApplication::processEvents();
  for (auto _ : state) {
    window.DispatchCommand(CM_REPLACE);
    QApplication::processEvents();  // the repaint
    state.PauseTiming();
    Check(state, host);
    host.messages.clear();
    state.ResumeTiming();
  }
}

void BM_ReplaceAllInCoreEditor(benchmark::State& state) {
  ScriptedHost host;
  Workspace workspace;
  workspace.host = &host;
  ScriptedDialogs dialogs;
  NoEnabler enabler;
  Editor editor(workspace, dialogs, enabler);
  FillDocument(workspace.document, kQuestions);
  Alternation alternation;
  for (auto _ : state) {
    state.PauseTiming();
    dialogs.search_fills.push_back([&](SearchState& search) {
      alternation.Fill(search);
      return true;
    });
    state.ResumeTiming();
    editor.Run(CM_REPLACE);
    state.PauseTiming();
    Check(state, host);
    host.messages.clear();
    state.ResumeTiming();
  }
}

// The search and replacement alone, without the editor's steps around a
// command (the out-of-memory checkpoint among them).
void BM_ReplaceNextAlone(benchmark::State& state) {
  ScriptedHost host;
  Document document;
  FillDocument(document, kQuestions);
  SearchState search;
  search.replaceMode = true;
  Alternation alternation;
  for (auto _ : state) {
    alternation.Fill(search);
    if (ReplaceNext(document, search, host) != kQuestions)
      state.SkipWithError("not every question was replaced");
  }
}

BENCHMARK(BM_ReplaceAllInWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllInCoreEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceNextAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlorm

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
