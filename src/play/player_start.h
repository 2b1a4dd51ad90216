// From the command line to the window: reading the quiz data file with the
// editor's reader and checks, refusing a bad one, and the round asked for.
#ifndef VEXLORM_PLAY_PLAYER_START_H_
#define VEXLORM_PLAY_PLAYER_START_H_

#include <functional>
#include <memory>
#include <string>

class QApplication;

namespace vexlorm {

class PlayerWindow;
struct PlayOptions;

// Tells the user of a refused file (title, text; UTF-8). The program shows
// a warning box; tests record it.
using PlayerMessageSink =
    std::function<void(const std::string& title, const std::string& text)>;

// Reads `path` (the bytes the system gave). A file the reader refuses is
// told as the editor tells it ("ファイル形式が違います" and the file name,
// titled "エラー") and gives no window. With --delete-input the file is
// removed once it was read whole; a refused file is kept. A genre given on
// the command line starts its round at once.
std::unique_ptr<PlayerWindow> OpenPlayer(const std::string& path,
                                         const PlayOptions& options,
                                         const PlayerMessageSink& tell);

// The whole run after the application object exists: Qt's Japanese texts
// loaded as the editor loads them, the file chooser when
// no file was named (cancel: 0), the window, the event loop. 1 for a refused
// file.
int RunPlayer(QApplication& app, const PlayOptions& options,
              const PlayerMessageSink& tell);

// The sink of the program: an exclamation beep and a warning box, and the
// same text on standard error for whoever started it from a terminal.
void ShowPlayerMessage(const std::string& title, const std::string& text);

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_PLAYER_START_H_
