/*
 * Leads from parsed options to a running window. RunPlayer settles the path, from the options or a
 * file chooser, and passes it to OpenPlayer, which loads the quiz, turns the options into the
 * window's rules and starts a round if one was asked for. Refusals go through the message function
 * handed in, so loading does not depend on a message box.
 */
#include "player_start.h"

#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <filesystem>

#include "app/qt_translations.h"
#include "platform/format.h"
#include "platform/path_display.h"
#include "play/quiz.h"
#include "play_options.h"
#include "player_window.h"
#include "quiz_data/quiz_data_parse.h"

namespace vexlorm {

std::unique_ptr<PlayerWindow> OpenPlayer(const std::string& path,
                                         const PlayOptions& options,
                                         const PlayerMessageSink& tell) {
  auto content = std::make_unique<QuizDataContent>();
  const QuizDataLoadResult result = ReadQuizDataFile(path, *content);
  if (result != QuizDataLoadResult::kLoaded) {
    tell("エラー", Format("%s\nファイル名:%s", QuizDataLoadErrorText(result),
                          PathForDisplay(path).c_str()));
    return nullptr;
  }
  // Reached only after a successful load; from here on the content in memory is used, not the
  // file.
  if (options.delete_input) ::unlink(path.c_str());

  const std::string name = std::filesystem::path(path).filename().string();
  PlayRules rules;
  rules.seed = RoundSeed(options);
  rules.seed_fixed = options.seed.has_value();
  // No limit becomes 0, which the window takes as unlimited; 15 seconds become 15000.
  rules.time_limit_ms = options.time_limit.value_or(0) * 1000;
  auto window = std::make_unique<PlayerWindow>(
      MakeQuiz(*content), QString::fromStdString(PathForDisplay(name)), rules);
  // The window plays from its own Quiz, so the loaded content need not live as long as the window.
  content.reset();
  // The screen the pointer is on, where a desktop opens a new window.
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  // screenAt() gives null when the pointer is on no known screen.
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) window->FitInto(screen->availableGeometry());
  // The length must come before the genre, because StartRound uses the length set at that moment.
  if (options.count) window->SetRoundLength(*options.count);
  if (options.genre) window->StartRound(*options.genre);
  return window;
}

int RunPlayer(QApplication& app, const PlayOptions& options,
              const PlayerMessageSink& tell) {
  InstallQtTranslations(app);
  std::string path;
  if (options.path) {
    path = *options.path;
  } else {
    const QString chosen = QFileDialog::getOpenFileName(
        nullptr, QStringLiteral("けざもデータを開く"), QString(),
        QStringLiteral("けざもデータ(*.KZQ *.kzq);;すべてのファイル(*)"));
    if (chosen.isEmpty()) return 0;
    // Brings the chosen name into the file system's encoding, the same form a path from the
    // command line has.
    path = QFile::encodeName(chosen).toStdString();
  }
  std::unique_ptr<PlayerWindow> window = OpenPlayer(path, options, tell);
  if (!window) return 1;
  window->show();
  return app.exec();
}

void ShowPlayerMessage(const std::string& title, const std::string& text) {
  // Written first, since the warning box blocks until the user closes it.
  std::fprintf(stderr, "vexlorm-play: %s\n", text.c_str());
  QApplication::beep();
  QMessageBox::warning(nullptr, QString::fromStdString(title),
                       QString::fromStdString(text));
}

}  // namespace vexlorm
