// The window's commands as the author meets them: the real main window
// (offscreen), each command started by its key and by a click (its menu
// item, or the dialog's button), timed from that press to the end of the
// repaint that shows its result, at 10,000 and 100,000 questions in one
// genre. Undo and redo of each command are timed the same way, and a caret
// move is timed at 1,000 and 100,000 questions.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "commands/commands.h"
#include "document/clipboard_commands.h"
#include "document/document.h"
#include "document/genre_list_view.h"
#include "editor/workspace.h"
#include "support/scripted_host.h"

namespace vexlorm {
namespace {

using Clock = std::chrono::steady_clock;

enum By { kKey = 0, kClick = 1 };

std::string Item(int i) {
  return "Question " + std::to_string(i) +
         " ab\nchoice one\nchoice two\nchoice three\nchoice four\nchoice five";
}

// The main window on a scripted host (its messages are not boxes), shown
// and active, with `count` questions in genre 1 and the caret on the first.
class Window {
 public:
  explicit Window(int count) : window_(workspace_, &host) {
    window_.resize(640, 480);
    window_.show();
    window_.activateWindow();
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) items.push_back(Item(i));
    document().List(0).InsertStrings(0, std::move(items));
    document().SelectSingleItem(0, 0);
    document().SwitchGenre(0);
    view()->setFocus();
    Settle();
  }

  Document& document() { return workspace_.document; }
  SearchState& search() { return workspace_.search; }
  MainWindow& window() { return window_; }
  GenreListView* view() { return window_.CurrentListView(); }

  // The command as the author gives it: its key to the list, or its menu
  // item.
  void Run(By by, int command, Qt::Key key,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (by == kKey) {
      QTest::keyClick(view(), key, modifiers);
    } else {
      window_.Action(command)->trigger();
    }
  }

  // Every repaint that a change asked for, done.
  static void Settle() { QApplication::processEvents(); }

  ScriptedHost host;

 private:
  Workspace workspace_;
  MainWindow window_;
};

// Times `act` and the repaint after it; `before` and `after`, untimed, set
// the window up for the next round.
template <typename Before, typename Act, typename After>
void TimeRounds(benchmark::State& state, Before before, Act act, After after) {
  for (auto _ : state) {
    before();
    Window::Settle();
    const Clock::time_point start = Clock::now();
    act();
    Window::Settle();
    state.SetIterationTime(
        std::chrono::duration<double>(Clock::now() - start).count());
    after();
    Window::Settle();
  }
}

int Count(const benchmark::State& state) {
  return static_cast<int>(state.range(0));
}
By HowGiven(const benchmark::State& state) {
  return static_cast<By>(state.range(1));
}

// Select all, then delete: two commands, both timed.
void SelectAllAndDelete(Window& w, By by) {
  w.Run(by, CM_SELECTALL, Qt::Key_A, Qt::ControlModifier);
  w.Run(by, CM_DELETE, Qt::Key_Delete);
}
void Undo(Window& w, By by) {
  w.Run(by, CM_UNDO, Qt::Key_Z, Qt::ControlModifier);
}
void Redo(Window& w, By by) {
  w.Run(by, CM_REDO, Qt::Key_Y, Qt::ControlModifier);
}

void CheckCount(benchmark::State& state, Window& w, int expected) {
  if (w.document().QuestionCount(0) != expected)
    state.SkipWithError("the command did not do its work");
}

void BM_SelectAllDelete(benchmark::State& state) {
  Window w(Count(state));
  const By by = HowGiven(state);
  TimeRounds(
      state, [] {}, [&] { SelectAllAndDelete(w, by); },
      [&] {
        CheckCount(state, w, 0);
        Undo(w, kClick);
      });
}

void BM_SelectAllDeleteUndo(benchmark::State& state) {
  Window w(Count(state));
  const By by = HowGiven(state);
  TimeRounds(
      state, [&] { SelectAllAndDelete(w, kClick); }, [&] { Undo(w, by); },
      [&] { CheckCount(state, w, Count(state)); });
}

void BM_SelectAllDeleteRedo(benchmark::State& state) {
  Window w(Count(state));
  const By by = HowGiven(state);
  TimeRounds(
      state,
      [&] {
        SelectAllAndDelete(w, kClick);
        Undo(w, kClick);
      },
      [&] { Redo(w, by); },
      [&] {
        CheckCount(state, w, 0);
        Undo(w, kClick);
      });
}

// 30,000 questions on the clipboard, pasted at the first question.
constexpr int kPasted = 30000;

// The program's own clipboard form, as a copy of them all leaves it.
void FillClipboard(Window& w) {
  Document source;
  std::vector<std::string> items;
  for (int i = 0; i < kPasted; ++i) items.push_back(Item(i));
  source.List(0).InsertStrings(0, std::move(items));
  SelectAllItems(source.List(0));
  CopySelection(w.host, source.List(0));
  w.window().editor().UpdateCommandStatesNow();  // Paste is offered now
}

void Paste(Window& w, By by) {
  w.Run(by, CM_PASTE, Qt::Key_V, Qt::ControlModifier);
}

void BM_Paste(benchmark::State& state) {
  Window w(Count(state));
  FillClipboard(w);
  const By by = HowGiven(state);
  TimeRounds(
      state, [] {}, [&] { Paste(w, by); },
      [&] {
        CheckCount(state, w, Count(state) + kPasted);
        Undo(w, kClick);
      });
}

void BM_PasteUndo(benchmark::State& state) {
  Window w(Count(state));
  FillClipboard(w);
  const By by = HowGiven(state);
  TimeRounds(
      state, [&] { Paste(w, kClick); }, [&] { Undo(w, by); },
      [&] { CheckCount(state, w, Count(state)); });
}

void BM_PasteRedo(benchmark::State& state) {
  Window w(Count(state));
  FillClipboard(w);
  const By by = HowGiven(state);
  TimeRounds(
      state,
      [&] {
        Paste(w, kClick);
        Undo(w, kClick);
      },
      [&] { Redo(w, by); },
      [&] {
        CheckCount(state, w, Count(state) + kPasted);
        Undo(w, kClick);
      });
}

// Replace-all without confirmation of "ab" (in every question) and back,
// through the real replace dialog: the press of its replace-all button, by
// Alt+A or by a click, to the repaint after the replacement.
class ReplaceAll {
 public:
  explicit ReplaceAll(Window& w) : w_(w) {}

  // Opens the dialog, fills it untimed, and times the press in it.
  double Run(By by) {
    const std::string from = forward_ ? "ab" : "cd";
    const std::string to = forward_ ? "cd" : "ab";
    forward_ = !forward_;
    Clock::time_point start;
    // Looks for the dialog from its own event loop, until it is shown and
    // active: its mnemonics act only then.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || !dialog->isVisible() ||
          QApplication::activeWindow() != dialog)
        return;
      poll.stop();
      dialog->findChild<QLineEdit*>("14001")->setText(
          QString::fromStdString(from));
      dialog->findChild<QLineEdit*>("14002")->setText(
          QString::fromStdString(to));
      dialog->findChild<QCheckBox*>("14009")->setChecked(true);  // no asking
      start = Clock::now();
      if (by == kKey) {
        QTest::keyClick(dialog, Qt::Key_A, Qt::AltModifier);
      } else {
        dialog->findChild<QAbstractButton*>("14007")->click();
      }
    });
    poll.start();
    w_.window().DispatchCommand(CM_REPLACE);
    Window::Settle();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  // The next run replaces "ab" again, as after an undo.
  void Restart() { forward_ = true; }

  bool Replaced(int count) const {
    return w_.host.LastMessageText() ==
           std::to_string(count) + "個置換しました";
  }

 private:
  Window& w_;
  bool forward_ = true;
};

void BM_ReplaceAll(benchmark::State& state) {
  Window w(Count(state));
  ReplaceAll replace(w);
  const By by = HowGiven(state);
  for (auto _ : state) {
    state.SetIterationTime(replace.Run(by));
    if (!replace.Replaced(Count(state)))
      state.SkipWithError("not every question was replaced");
  }
}

void BM_ReplaceAllUndo(benchmark::State& state) {
  Window w(Count(state));
  ReplaceAll replace(w);
  const By by = HowGiven(state);
  TimeRounds(
      state, [&] { replace.Run(kClick); }, [&] { Undo(w, by); },
      [&] {
        if (w.document().List(0).Text(0) != Item(0))
          state.SkipWithError("the replacement was not undone");
        replace.Restart();
      });
}

void BM_ReplaceAllRedo(benchmark::State& state) {
  Window w(Count(state));
  ReplaceAll replace(w);
  const By by = HowGiven(state);
  TimeRounds(
      state,
      [&] {
        replace.Run(kClick);
        Undo(w, kClick);
      },
      [&] { Redo(w, by); },
      [&] {
        if (w.document().List(0).Text(0) == Item(0))
          state.SkipWithError("the replacement was not redone");
        Undo(w, kClick);
        replace.Restart();
      });
}

// Ctrl+End from the first question to the list's end: a key of the list,
// with no menu item to click.
void BM_CtrlEnd(benchmark::State& state) {
  Window w(Count(state));
  TimeRounds(
      state, [] {},
      [&] { QTest::keyClick(w.view(), Qt::Key_End, Qt::ControlModifier); },
      [&] {
        // Past the last question: on the end-of-data row.
        if (w.document().List(0).Caret() != Count(state))
          state.SkipWithError("the caret is not at the end");
        QTest::keyClick(w.view(), Qt::Key_Home, Qt::ControlModifier);
      });
}

// Find next of a text that only the last question holds, from the first:
// the search passes every question.
void BM_FindNext(benchmark::State& state) {
  Window w(Count(state));
  const int last = Count(state) - 1;
  w.document().List(0).SetText(last, "the one zq\n1\n2\n3\n4\n5");
  w.search().searchText = "zq";
  w.search().direction = +1;
  w.window().editor().UpdateCommandStatesNow();  // Find next is offered now
  const By by = HowGiven(state);
  TimeRounds(
      state, [] {}, [&] { w.Run(by, CM_FINDNEXT, Qt::Key_F3); },
      [&] {
        if (w.document().List(0).Caret() != last)
          state.SkipWithError("the question was not found");
        w.document().SelectSingleItem(0, 0);
      });
}

// The Down key in the list, the view following the caret.
void BM_CaretDown(benchmark::State& state) {
  Window w(Count(state));
  const int count = Count(state);
  TimeRounds(
      state, [] {}, [&] { QTest::keyClick(w.view(), Qt::Key_Down); },
      [&] {
        if (w.document().List(0).Caret() == count - 1)
          w.document().SelectSingleItem(0, 0);
      });
}

// A few rounds each: the untimed steps around a round cost as much as it.
#define BY_KEY_AND_CLICK(bench)                        \
  BENCHMARK(bench)                                     \
      ->ArgsProduct({{10000, 100000}, {kKey, kClick}}) \
      ->Iterations(5)                                  \
      ->UseManualTime()                                \
      ->Unit(benchmark::kMillisecond)
BY_KEY_AND_CLICK(BM_ReplaceAll);
BY_KEY_AND_CLICK(BM_ReplaceAllUndo);
BY_KEY_AND_CLICK(BM_ReplaceAllRedo);
BY_KEY_AND_CLICK(BM_SelectAllDelete);
BY_KEY_AND_CLICK(BM_SelectAllDeleteUndo);
BY_KEY_AND_CLICK(BM_SelectAllDeleteRedo);
BY_KEY_AND_CLICK(BM_Paste);
BY_KEY_AND_CLICK(BM_PasteUndo);
BY_KEY_AND_CLICK(BM_PasteRedo);
BY_KEY_AND_CLICK(BM_FindNext);
BENCHMARK(BM_CtrlEnd)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaretDown)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
