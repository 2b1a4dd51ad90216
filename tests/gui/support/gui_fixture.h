// Shared pieces of the window tests: the real main window over a scripted
// host, and a way to act inside a modal dialog once it is open.
#ifndef VEXLORM_TESTS_GUI_SUPPORT_GUI_FIXTURE_H_
#define VEXLORM_TESTS_GUI_SUPPORT_GUI_FIXTURE_H_

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "editor/workspace.h"
#include "support/scripted_host.h"

class QWidget;

namespace vexlorm {

// A main window with default settings (or the given ones), shown, on a
// scripted host, with a fresh document as CM_NEW leaves it.
class GuiFixture {
 public:
  explicit GuiFixture(const Settings& settings = Settings());
  ~GuiFixture();

  MainWindow& window() { return *window_; }
  Document& document() { return workspace_.document; }
  ScriptedHost host;
  Workspace& workspace() { return workspace_; }
  // A directory that lives as long as the fixture.
  QString TempPath(const QString& name) const;

 private:
  QTemporaryDir temp_;
  Workspace workspace_;
  std::unique_ptr<MainWindow> window_;
};

// Calls `act` with the modal dialog (or message box) as soon as one is
// open; then the test's own call that opens it can run. Gives up after
// `timeout_ms`.
void WhenModalOpens(std::function<void(QWidget*)> act, int timeout_ms = 5000);

// Closes a dialog when a test's act returns early (a failed check), so the
// test does not wait in the dialog's event loop for ever.
struct CloseAtEnd {
  QWidget* widget;
  ~CloseAtEnd();
};

// Fills genre `genre` with `count` questions "Q<n>" with choices A..E.
void FillGenre(Document& document, int genre, int count);

}  // namespace vexlorm

#endif  // VEXLORM_TESTS_GUI_SUPPORT_GUI_FIXTURE_H_
