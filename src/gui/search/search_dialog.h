// Dialogs 14000 (find) and 15000 (replace).
#ifndef VEXLORM_SEARCH_SEARCH_DIALOG_H_
#define VEXLORM_SEARCH_SEARCH_DIALOG_H_

class QWidget;

namespace vexlorm {

class Host;
struct SearchState;

// The replace dialog when `search.replaceMode` is 1, else the find dialog,
// on the remembered parameters; they only collect the parameters into
// `search`, the search runs after the dialog has closed. `host` refuses a
// text without a code page 932 form. 1 when the author asked for a search,
// 0 when the dialog was cancelled.
int RunSearchDialog(QWidget* owner, SearchState& search, Host& host);

}  // namespace vexlorm

#endif  // VEXLORM_SEARCH_SEARCH_DIALOG_H_
