#include "app/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/qt_resources.h"

namespace vexlorm {

namespace {

QStringList& OverrideDirectories() {
  static QStringList directories;
  return directories;
}

QPointer<QWidget>& OpenWindow() {
  static QPointer<QWidget> window;
  return window;
}

// The help file is HTML in UTF-8; its "#contents" anchor is the contents.
void LoadHelp(QTextBrowser* browser) {
  const QStringList directories = HelpFileDirectories();
  for (const QString& directory : directories) {
    QFile file(QDir(directory).filePath(QString::fromLatin1(kHelpFileName)));
    if (!file.open(QIODevice::ReadOnly)) continue;
    browser->setSearchPaths({directory});
    browser->setHtml(QString::fromUtf8(file.readAll()));
    browser->scrollToAnchor(QStringLiteral("contents"));
    return;
  }
  QString message = QString::fromUtf8(
                        "<h2>ヘルプファイルが見つかりません</h2>"
                        "<p>ヘルプファイル %1 "
                        "を開けませんでした。次の場所を探しました。</p><ul>")
                        .arg(QString::fromLatin1(kHelpFileName));
  for (const QString& directory : directories)
    message += QStringLiteral("<li>") + directory.toHtmlEscaped() +
               QStringLiteral("</li>");
  message += QString::fromUtf8(
      "</ul><p>Vexlorm を入れ直すと、ヘルプファイルも入ります。</p>");
  browser->setHtml(message);
}

}  // namespace

QStringList HelpFileDirectories() {
  if (!OverrideDirectories().isEmpty()) return OverrideDirectories();
  // Beside the executable (a build tree), then the data directory of the
  // installation the executable lies in, then the one it was built for.
  const QString executable_dir = QCoreApplication::applicationDirPath();
  QStringList directories = {
      executable_dir,
      QDir::cleanPath(executable_dir + QStringLiteral("/../share/vexlorm"))};
  const QString built_for = QDir::cleanPath(QStringLiteral(VEXLORM_DATA_DIR));
  if (!directories.contains(built_for)) directories << built_for;
  return directories;
}

void SetHelpFileDirectories(const QStringList& directories) {
  OverrideDirectories() = directories;
}

QWidget* HelpWindow() { return OpenWindow().data(); }

void ShowHelpContents(QWidget*) {
  EnsureResources();
  QPointer<QWidget>& window = OpenWindow();
  if (!window) {
    // Its own top-level window, so it can stand beside the editor; the
    // editor closes it when it quits.
    window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(QStringLiteral("HELP"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QString::fromUtf8("Vexlorm ヘルプ"));
    window->setWindowIcon(QIcon(QStringLiteral(":/vexlorm/icon.png")));
    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("browser"));
    browser->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    window->resize(640, 520);
  }
  auto* browser = window->findChild<QTextBrowser*>(QStringLiteral("browser"));
  LoadHelp(browser);
  window->show();
  window->raise();
  window->activateWindow();
}

void QuitHelp() {
  QPointer<QWidget>& window = OpenWindow();
  if (!window) return;
  window->close();
  delete window.data();
}

}  // namespace vexlorm
