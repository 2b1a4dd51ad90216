// Edit boxes for texts that must stay on one line: every field of every file
// format ends at CR or LF, so no line break may enter a question, a choice or
// a genre name, whether typed, pasted or dropped.
#ifndef VEXLORM_DOCUMENT_SINGLE_LINE_EDIT_WIDGET_H_
#define VEXLORM_DOCUMENT_SINGLE_LINE_EDIT_WIDGET_H_

#include <QLineEdit>
#include <QString>
#include <functional>

class QKeyEvent;

namespace vexlorm {

// `text` with every CR, LF, NEL, line separator and paragraph separator
// removed.
QString WithoutLineBreaks(const QString& text);

// True for a key with Alt (not AltGr, which comes with Ctrl) that carries a
// character: one that matched no mnemonic of the dialog, or it would not
// have come to the box. The boxes type nothing for it, so that Alt+6 out of
// the main window's habit leaves no "6" in a question.
bool IsUnmatchedAltKey(const QKeyEvent* event);

// A QLineEdit that removes line breaks from whatever text enters it (a paste,
// a drop, setText); the cursor keeps its place in the rest of the text.
class SingleLineEdit : public QLineEdit {
 public:
  explicit SingleLineEdit(QWidget* parent = nullptr);

  // The text an input method is composing and has not committed yet.
  const QString& preedit() const { return preedit_; }
  // Called after every input method event, composing or committing.
  void SetCompositionChanged(std::function<void()> changed) {
    composition_changed_ = std::move(changed);
  }

 protected:
  void inputMethodEvent(QInputMethodEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString preedit_;
  std::function<void()> composition_changed_;
};

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_SINGLE_LINE_EDIT_WIDGET_H_
