/*
 * Sets up a real main window for a test and offers helpers for modal dialogs and sample questions.
 * The workspace gets its settings, with the INI path moved into the temporary folder, before the
 * window is built on it. Teardown destroys the window first, then handles pending events, then
 * removes the folder.
 */
#include "gui/support/gui_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "commands/commands.h"

namespace vexlorm {

GuiFixture::GuiFixture(const Settings& settings) {
  workspace_.settings = settings;
  workspace_.settings.ini_path = (temp_.path() + "/Vexlorm.INI").toStdString();
  window_ = std::make_unique<MainWindow>(workspace_, &host);
  window_->show();
  window_->DispatchCommand(CM_NEW);
  QApplication::processEvents();
}

GuiFixture::~GuiFixture() {
  window_.reset();
  QApplication::processEvents();
  // Qt cannot name an entry whose name is not UTF-8 (a test's folder named
  // in code page 932) and leaves the directory behind; its bytes can.
  std::error_code ignored;
  std::filesystem::remove_all(QFile::encodeName(temp_.path()).toStdString(),
                              ignored);
}

QString GuiFixture::TempPath(const QString& name) const {
  return temp_.path() + "/" + name;
}

void WhenModalOpens(std::function<void(QWidget*)> act, int timeout_ms) {
  auto* timer = new QTimer;
  auto elapsed = std::make_shared<int>(0);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act, elapsed, timeout_ms] {
    *elapsed += 10;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
      // Stopped before act runs, since act may enter an event loop where a live timer would call
      // it again.
      timer->stop();
      timer->deleteLater();
      act(modal);
    } else if (*elapsed > timeout_ms) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
}

CloseAtEnd::~CloseAtEnd() {
  // A null widget, or one that is not a QDialog, gives null here and is left alone.
  auto* dialog = qobject_cast<QDialog*>(widget);
  if (dialog && dialog->isVisible()) dialog->done(0);
}

void FillGenre(Document& document, int genre, int count) {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    items.push_back("Q" + std::to_string(i) + "\nA\nB\nC\nD\nE");
  ListBox& list = document.List(genre);
  // Count() - 1 is the index of the last existing entry, so the list must not be empty.
  list.InsertStrings(list.Count() - 1, std::move(items));
}

}  // namespace vexlorm
