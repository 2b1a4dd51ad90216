/*
 * Filters text at two points: keys are checked before QLineEdit sees them, and the result of any
 * change is cleaned afterwards in a textChanged handler. Input method events pass through the base
 * class before the composition is recorded and the owner called.
 */
#include "document/single_line_edit_widget.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace vexlorm {

namespace {

bool IsLineBreak(QChar c) {
  const char16_t u = c.unicode();
  return u == u'\n' || u == u'\r' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

}  // namespace

QString WithoutLineBreaks(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (!IsLineBreak(c)) out += c;
  }
  return out;
}

bool IsUnmatchedAltKey(const QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  return (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) &&
         !event->text().isEmpty() && event->text().at(0).isPrint();
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event) {
  if (IsUnmatchedAltKey(event)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

SingleLineEdit::SingleLineEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    QString clean = WithoutLineBreaks(text);
    // setText() below emits textChanged again; that nested call finds equal sizes and ends here.
    if (clean.size() == text.size()) return;
    // Characters removed before the cursor move it back by as many.
    const int cursor = cursorPosition();
    // Example: "a", LF, "b" with the cursor at 3 cleans to 2 characters, so before is 1 and the
    // cursor lands at 2.
    const int before =
        cursor - static_cast<int>(WithoutLineBreaks(text.left(cursor)).size());
    setText(clean);
    setCursorPosition(cursor - before);
  });
}

void SingleLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  QLineEdit::inputMethodEvent(event);
  preedit_ = event->preeditString();
  if (composition_changed_) composition_changed_();
}

}  // namespace vexlorm
