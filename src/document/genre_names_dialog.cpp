// PLACEHOLDER: replaced by the real implementation.
#include "document/genre_names_dialog.h"
namespace vexlorm {
int RunGenreNamesDialog(QWidget*, Document&) { return 0; }
}  // namespace vexlorm
