/*
 * Builds the labels and buttons of the player's screens so that quiz text appears literally and
 * the keyboard stays with the window.
 */
#include "screen_parts.h"

#include <QLabel>
#include <QPushButton>

#include "platform/cp932_convert.h"

namespace vexlorm {

QString QuizText(std::string_view cp932) {
  return QString::fromStdString(Cp932ToDisplay(cp932));
}

QLabel* MakeLabel(QWidget* parent, const char* object_name, double scale,
                  bool wrap) {
  auto* label = new QLabel(parent);
  label->setObjectName(object_name);
  // Left to itself, QLabel guesses the format and could render a "<b>" in a question as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(wrap);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * scale);
  label->setFont(font);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& object_name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(object_name);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoDefault(false);
  return button;
}

// Qt draws "&&" as one "&", so "R&D" is set as "R&&D" and shows unchanged.
void SetButtonText(QPushButton* button, const QString& text) {
  QString escaped = text;
  escaped.replace('&', QStringLiteral("&&"));
  button->setText(escaped);
}

}  // namespace vexlorm
