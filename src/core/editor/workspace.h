// Everything one run of the editor works on: the document, the settings, the
// search parameters, the import path, the command-state memory, the host
// and the recovery copies.
#ifndef VEXLORM_EDITOR_WORKSPACE_H_
#define VEXLORM_EDITOR_WORKSPACE_H_

#include <string>

#include "document/document.h"
#include "editor/command_states.h"
#include "platform/host.h"
#include "recovery/recovery_store.h"
#include "search/search_state.h"
#include "settings/settings.h"

namespace vexlorm {

struct Workspace {
  Document document;
  Settings settings;
  SearchState search;
  CommandStateMemory command_states;
  std::string import_path;  // the import dialog's path, kept for the run
  // The directory of the editor's own executable (operating-system bytes),
  // where a test play looks for the player first.
  std::string executable_directory;
  Host* host = nullptr;
  // The recovery copies this run keeps; null when it keeps none.
  RecoveryStore* recovery = nullptr;
};

}  // namespace vexlorm

#endif  // VEXLORM_EDITOR_WORKSPACE_H_
