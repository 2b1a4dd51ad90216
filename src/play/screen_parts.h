// Pieces the player's screens share: big plain-text labels, buttons that
// leave the keyboard to the window, and texts from the quiz's bytes.
#ifndef VEXLORM_PLAY_SCREEN_PARTS_H_
#define VEXLORM_PLAY_SCREEN_PARTS_H_

#include <QString>
#include <string_view>

class QLabel;
class QPushButton;
class QWidget;

namespace vexlorm {

// Code page 932 bytes from the quiz, as the screen shows them.
QString QuizText(std::string_view cp932);

// A label that shows its text as it stands (no markup), `scale` times the
// window's type size, wrapping when `wrap`.
QLabel* MakeLabel(QWidget* parent, const char* object_name, double scale,
                  bool wrap = true);

// A button that takes clicks but never the keyboard focus, so every key
// reaches the window. Its text is shown as it stands ('&' is no mnemonic).
QPushButton* MakeButton(QWidget* parent, const QString& object_name);
void SetButtonText(QPushButton* button, const QString& text);

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_SCREEN_PARTS_H_
