// The question box of the edit dialog: several lines high, wrapping long
// text, but holding one line of text. Enter goes to the dialog (its default
// button); Enter with a modifier inserts nothing; pasted or dropped text
// loses its line breaks; Tab moves the focus.
#ifndef VEXLORM_DOCUMENT_QUESTION_TEXT_WIDGET_H_
#define VEXLORM_DOCUMENT_QUESTION_TEXT_WIDGET_H_

#include <QPlainTextEdit>

namespace vexlorm {

class QuestionTextEdit : public QPlainTextEdit {
 public:
  explicit QuestionTextEdit(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_QUESTION_TEXT_WIDGET_H_
