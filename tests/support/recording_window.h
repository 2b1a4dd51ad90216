// What the main window would show, recorded: the document's view (status
// line, title, genre shown) and the command states.
#ifndef VEXLORM_TESTS_SUPPORT_RECORDING_WINDOW_H_
#define VEXLORM_TESTS_SUPPORT_RECORDING_WINDOW_H_

#include <map>
#include <string>
#include <vector>

#include "document/document_view.h"
#include "editor/command_states.h"

namespace vexlorm {

class RecordingWindow : public DocumentView, public CommandEnabler {
 public:
  std::vector<std::string> status_texts;
  std::string title = "Vexlorm";
  int shown_genre = 0;
  // The last state given to each command.
  std::map<int, bool> command_states;
  int command_state_calls = 0;

  void SetStatusText(const std::string& text) override {
    status_texts.push_back(text);
  }
  void GenreNamesChanged() override {}
  void ShowGenre(int genre) override { shown_genre = genre; }
  void SetTitleText(const std::string& text) override { title = text; }
  void EnableCommand(int command, bool enable, bool) override {
    command_states[command] = enable;
    ++command_state_calls;
  }

  std::string Status() const {
    return status_texts.empty() ? std::string() : status_texts.back();
  }
};

}  // namespace vexlorm

#endif  // VEXLORM_TESTS_SUPPORT_RECORDING_WINDOW_H_
