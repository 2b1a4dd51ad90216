// A whole editor as the main window drives it, with a scripted author: the
// host answers from queues and records what it was asked to show, the
// dialogs run the test's scripts, and the window records its title, status
// line and command states. A fixture derives from it (beside
// ::testing::Test) and runs commands through `editor`.
#ifndef VEXLORM_TESTS_SUPPORT_EDITOR_RIG_H_
#define VEXLORM_TESTS_SUPPORT_EDITOR_RIG_H_

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/workspace.h"
#include "support/recording_window.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {

// A genre list entry: `question` with the choices A to E.
std::string Item(const std::string& question);

class EditorRig {
 public:
  // The settings file is Vexlorm.INI in `dir`; no recovery copies.
  explicit EditorRig(std::size_t history_limit = kUndoHistoryLimitBytes);

  // A new editor over the same workspace, its undo history holding
  // `history_limit` bytes.
  void Restart(std::size_t history_limit);

  Document& doc() { return workspace.document; }
  // Adds an Item of each of `questions` at the end of genre `genre`'s list.
  void Fill(int genre, const std::vector<std::string>& questions);
  // Every entry of genre `genre`'s list, the marker included.
  std::vector<std::string> Texts(int genre) const;

  TempDirectory dir;
  ScriptedHost host;
  ScriptedDialogs dialogs;
  RecordingWindow window;
  Workspace workspace;
  std::unique_ptr<Editor> editor;
};

}  // namespace vexlorm

#endif  // VEXLORM_TESTS_SUPPORT_EDITOR_RIG_H_
