// The question box of the edit dialog: several lines high, wrapping long
// text, but holding one line of text. Enter goes to the dialog (its default
// button); Enter with a modifier inserts nothing; pasted or dropped text
// loses its line breaks; Tab moves the focus.
#ifndef VEXLORM_DOCUMENT_QUESTION_TEXT_WIDGET_H_
#define VEXLORM_DOCUMENT_QUESTION_TEXT_WIDGET_H_

#include <QPlainTextEdit>
#include <QString>
#include <functional>

namespace vexlorm {

class QuestionTextEdit : public QPlainTextEdit {
 public:
  explicit QuestionTextEdit(QWidget* parent = nullptr);

  // The text an input method is composing and has not committed yet.
  const QString& preedit() const { return preedit_; }
  // Called after every input method event, composing or committing.
  void SetCompositionChanged(std::function<void()> changed) {
    composition_changed_ = std::move(changed);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  QString preedit_;
  std::function<void()> composition_changed_;
};

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_QUESTION_TEXT_WIDGET_H_
