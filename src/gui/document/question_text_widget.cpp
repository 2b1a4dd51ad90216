/*
 * Holds a wrapping box to one line of text: unmodified Enter is left to the dialog, modified Enter
 * is swallowed, and inserted MIME text is stripped of breaks. Input method text goes through the
 * base class, and its uncommitted part is copied for the owner.
 */
#include "document/question_text_widget.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "document/single_line_edit_widget.h"

namespace vexlorm {

QuestionTextEdit::QuestionTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setTabChangesFocus(true);
}

void QuestionTextEdit::keyPressEvent(QKeyEvent* event) {
  if (IsUnmatchedAltKey(event)) {
    event->accept();  // no mnemonic of the dialog: nothing is typed
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Keypad Enter carries KeypadModifier; unmasked, it would count as a modified key.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
      event->ignore();  // the dialog presses its default button
    } else {
      event->accept();  // Ctrl+Enter, Shift+Enter: no line break
    }
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void QuestionTextEdit::insertFromMimeData(const QMimeData* source) {
  if (source && source->hasText())
    insertPlainText(WithoutLineBreaks(source->text()));
}

void QuestionTextEdit::inputMethodEvent(QInputMethodEvent* event) {
  // The base class runs first, so the callback finds committed text already in the document.
  QPlainTextEdit::inputMethodEvent(event);
  preedit_ = event->preeditString();
  if (composition_changed_) composition_changed_();
}

}  // namespace vexlorm
