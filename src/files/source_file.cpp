// PLACEHOLDER: replaced by the real implementation.
#include "files/source_file.h"
#include "platform/host.h"
namespace vexlorm {
int SaveSource(Document&, Host&, const std::string&) { return 1; }
int LoadSource(Document&, Host&, const std::string&) { return 1; }
int SaveSourceAs(Document&, Host&) { return 0; }
int AskSaveChanges(Document&, Host&) { return kIdNo; }
void OpenSourceCommand(Document&, Host&) {}
// The part after the last slash: "/a/b.txt" gives "b.txt", a path without a slash comes back
// whole, and one ending in a slash gives an empty string.
std::string FileTitle(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace vexlorm
