// Dialog 10000: the only place where the author types questions.
#ifndef VEXLORM_DOCUMENT_QUESTION_EDIT_DIALOG_H_
#define VEXLORM_DOCUMENT_QUESTION_EDIT_DIALOG_H_

#include "document/question_edit.h"

class QWidget;

namespace vexlorm {

class Host;

// EditQuestion(list, mode): runs the dialog modally, centred over `list_view`
// (the current genre's list), on the opening `editor` describes; each 登録
// goes through it, and `host` asks before changes are thrown away. 1 after
// a registration in modify mode, 0 otherwise. Running out of memory while
// registering closes the dialog and throws std::bad_alloc from here, for
// the editor to put the document back.
int EditQuestion(QWidget* list_view, QuestionEditor& editor, Host& host);

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_QUESTION_EDIT_DIALOG_H_
