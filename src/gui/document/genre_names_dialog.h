// Dialog 16000: the names of the eight genres.
#ifndef VEXLORM_DOCUMENT_GENRE_NAMES_DIALOG_H_
#define VEXLORM_DOCUMENT_GENRE_NAMES_DIALOG_H_

#include <array>
#include <string>

#include "document/question_item.h"

class QWidget;

namespace vexlorm {

class Host;

// Shows the eight `names` (code page 932). 1 after "決定" with the new
// names in `names`, 0 after "取消". Running out of memory while deciding
// closes the dialog and throws std::bad_alloc from here, for the editor to
// put the document back.
int RunGenreNamesDialog(QWidget* owner,
                        std::array<std::string, kGenreCount>& names,
                        Host& host);

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_GENRE_NAMES_DIALOG_H_
