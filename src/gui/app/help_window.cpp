#include "app/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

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

// The help window's inside when the screen has room for it.
constexpr int kHelpWidth = 640;
constexpr int kHelpHeight = 520;

// Centred over the main window and wholly on the screen that holds it:
// moved in from an edge it would cross, made smaller where the screen is.
// The frame is taken to be as wide as the main window's.
void PlaceHelpWindow(QWidget* window, QWidget* main_window) {
  QScreen* screen =
      main_window ? main_window->screen() : QGuiApplication::primaryScreen();
  if (!screen) {
    window->resize(kHelpWidth, kHelpHeight);
    return;
  }
  const QRect area = screen->availableGeometry();
  QMargins frame_margins;
  if (main_window) {
    const QRect frame = main_window->frameGeometry();
    const QRect inside = main_window->geometry();
    frame_margins = QMargins(
        inside.left() - frame.left(), inside.top() - frame.top(),
        frame.right() - inside.right(), frame.bottom() - inside.bottom());
  }
  const int extra_w = frame_margins.left() + frame_margins.right();
  const int extra_h = frame_margins.top() + frame_margins.bottom();
  const QSize inside(std::min(kHelpWidth, area.width() - extra_w),
                     std::min(kHelpHeight, area.height() - extra_h));
  window->resize(inside);
  QRect frame(QPoint(0, 0), inside + QSize(extra_w, extra_h));
  frame.moveCenter(main_window ? main_window->frameGeometry().center()
                               : area.center());
  if (frame.right() > area.right()) frame.moveRight(area.right());
  if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
  if (frame.left() < area.left()) frame.moveLeft(area.left());
  if (frame.top() < area.top()) frame.moveTop(area.top());
  window->move(frame.topLeft());  // a window's position is its frame's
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

void ShowHelpContents(QWidget* main_window) {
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
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
    PlaceHelpWindow(window, main_window);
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
