#include "support/editor_rig.h"

#include <utility>

namespace vexlorm {

std::string Item(const std::string& question) {
  return question + "\nA\nB\nC\nD\nE";
}

EditorRig::EditorRig(std::size_t history_limit) {
  workspace.host = &host;
  workspace.settings.ini_path = dir.File("Vexlorm.INI");
  workspace.document.SetView(&window);
  Restart(history_limit);
}

void EditorRig::Restart(std::size_t history_limit) {
  editor.reset();
  editor = std::make_unique<Editor>(workspace, dialogs, window, history_limit);
}

void EditorRig::Fill(int genre, const std::vector<std::string>& questions) {
  std::vector<std::string> items;
  items.reserve(questions.size());
  for (const std::string& q : questions) items.push_back(Item(q));
  ListBox& list = workspace.document.List(genre);
  list.InsertStrings(list.Count() - 1, std::move(items));
}

std::vector<std::string> EditorRig::Texts(int genre) const {
  return workspace.document.List(genre).Entries().Strings();
}

}  // namespace vexlorm
