// Pieces the player's screens share: plain-text labels and buttons whose
// type is a fixed multiple of the window's, buttons that leave the keyboard
// to the window, and texts from the quiz's bytes.
#ifndef VEXLORM_PLAY_SCREEN_PARTS_H_
#define VEXLORM_PLAY_SCREEN_PARTS_H_

#include <QString>
#include <string_view>

class QFont;
class QLabel;
class QPushButton;
class QWidget;

namespace vexlorm {

// Code page 932 bytes from the quiz, as the screen shows them.
QString QuizText(std::string_view cp932);

// Gives `widget` type `scale` times the window's, now and whenever
// ApplyTypeSize sets the window's again.
void SetTypeScale(QWidget* widget, double scale);
// Sets `window`'s type and that of every widget in it that has a scale, so
// every size that follows from the type (spacing, button heights) follows
// it too.
void ApplyTypeSize(QWidget* window, const QFont& font);

// A label that shows its text as it stands (no markup), `scale` times the
// window's type size, wrapping when `wrap`.
QLabel* MakeLabel(QWidget* parent, const char* object_name, double scale,
                  bool wrap = true);

// A button that takes clicks but never the keyboard focus, so every key
// reaches the window. Its text is shown as it stands ('&' is no mnemonic).
QPushButton* MakeButton(QWidget* parent, const QString& object_name);
void SetButtonText(QPushButton* button, const QString& text);

// A button's least height: its text's line and half a line above and below.
int ButtonHeightFor(const QWidget* widget);

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_SCREEN_PARTS_H_
