// What the document needs of the window that shows it. The main window
// implements it; tests use a recording view.
#ifndef VEXLORM_DOCUMENT_DOCUMENT_VIEW_H_
#define VEXLORM_DOCUMENT_DOCUMENT_VIEW_H_

#include <string>

namespace vexlorm {

class DocumentView {
 public:
  virtual ~DocumentView() = default;
  // The status line's text (UTF-8).
  virtual void SetStatusText(const std::string& text) = 0;
  // The genre names changed: rewrite the combo box entries and the Genre
  // menu items from Document::GenreName, then redraw the menu bar once.
  virtual void GenreNamesChanged() = 0;
  // SwitchGenre: hide the old list, show `genre`'s list and focus it, select
  // entry `genre` of the combo box.
  virtual void ShowGenre(int genre) = 0;
  // The main window's title, "%s - %s" with the program title (UTF-8 text).
  virtual void SetTitleText(const std::string& text) = 0;
};

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_DOCUMENT_VIEW_H_
