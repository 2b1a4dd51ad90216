// vexlorm-play: plays a quiz data file.
#include <QApplication>
#include <cstdio>
#include <string>

#include "play_options.h"
#include "player_start.h"
#include "round_printing.h"

// Help and version requests are looked for before the real parse, so "--genre 9 --help" still
// prints the usage and ends with 0.
int main(int argc, char** argv) {
  if (auto status = vexlorm::AnswerPlayInformationOptions(argc, argv))
    return *status;
  vexlorm::PlayOptions options;
  std::string error;
  if (!vexlorm::ParsePlayOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr,
                 "vexlorm-play: %s\n"
                 "使い方は「vexlorm-play --help」で表示します\n",
                 error.c_str());
    return 2;
  }
  // Handled before QApplication exists, so printing a round needs no display.
  if (options.print_round) return vexlorm::PrintRound(options);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vexlorm-play"));
  return vexlorm::RunPlayer(app, options, vexlorm::ShowPlayerMessage);
}
