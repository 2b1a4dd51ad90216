/*
 * Builds labels and buttons whose type follows the window's, and resizes them together.
 * SetTypeScale keeps the factor as a dynamic property on the widget itself, and ApplyTypeSize
 * finds it there later, so no list of scaled widgets is needed.
 */
#include "screen_parts.h"

#include <QLabel>
#include <QPushButton>
#include <QVariant>

#include "platform/cp932_convert.h"

namespace vexlorm {

namespace {

constexpr char kTypeScale[] = "vexlormTypeScale";

}  // namespace

QString QuizText(std::string_view cp932) {
  return QString::fromStdString(Cp932ToDisplay(cp932));
}

void SetTypeScale(QWidget* widget, double scale) {
  widget->setProperty(kTypeScale, scale);
  // The widget must already sit in its window: without a parent, window() is the widget itself.
  QWidget* window = widget->window();
  QFont font = window->font();
  font.setPointSizeF(window->font().pointSizeF() * scale);
  // Of the widget's own font only the boldness survives.
  font.setBold(widget->font().bold());
  widget->setFont(font);
}

void ApplyTypeSize(QWidget* window, const QFont& font) {
  window->setFont(font);
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    const QVariant scale = widget->property(kTypeScale);
    if (!scale.isValid()) continue;
    QFont scaled = font;
    scaled.setPointSizeF(font.pointSizeF() * scale.toDouble());
    scaled.setBold(widget->font().bold());
    widget->setFont(scaled);
  }
  // Comes after the fonts, since the height is read from each button's metrics.
  for (QWidget* widget : window->findChildren<QPushButton*>())
    widget->setMinimumHeight(ButtonHeightFor(widget));
}

QLabel* MakeLabel(QWidget* parent, const char* object_name, double scale,
                  bool wrap) {
  auto* label = new QLabel(parent);
  label->setObjectName(object_name);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(wrap);
  SetTypeScale(label, scale);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& object_name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(object_name);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoDefault(false);
  button->setMinimumHeight(ButtonHeightFor(button));
  return button;
}

void SetButtonText(QPushButton* button, const QString& text) {
  QString escaped = text;
  // Qt draws "&&" as one ampersand, so "Q&A" is set as "Q&&A".
  escaped.replace('&', QStringLiteral("&&"));
  button->setText(escaped);
}

int ButtonHeightFor(const QWidget* widget) {
  // Whole pixels, rounded down: a spacing of 21 gives 36.
  return widget->fontMetrics().lineSpacing() * 7 / 4;
}

}  // namespace vexlorm
