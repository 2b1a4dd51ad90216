// Dialog 16000: the names of the eight genres.
#ifndef VEXLORM_DOCUMENT_GENRE_NAMES_DIALOG_H_
#define VEXLORM_DOCUMENT_GENRE_NAMES_DIALOG_H_

class QWidget;

namespace vexlorm {

class Document;
class Host;

// 1 after "決定", 0 after "取消". Running out of memory while deciding
// closes the dialog and throws std::bad_alloc from here, for the command
// dispatch to put the document back.
int RunGenreNamesDialog(QWidget* owner, Document& document, Host& host);

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_GENRE_NAMES_DIALOG_H_
