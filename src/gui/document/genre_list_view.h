// The list view of one genre (object name "2000" + genre): draws the
// ListBox's entries, caret and selection, and turns the author's keys and
// clicks into ListBox operations with extended selection.
#ifndef VEXLORM_DOCUMENT_GENRE_LIST_VIEW_H_
#define VEXLORM_DOCUMENT_GENRE_LIST_VIEW_H_

#include <QList>
#include <QListView>
#include <QUrl>
#include <utility>

class QDropEvent;

#include "document/genre_list_model.h"
#include "platform/list_box.h"

namespace vexlorm {

// Takes a drag or drop of files as a copy, never a move: true when it was
// taken (files offered, and copying among the source's actions).
bool AcceptFilesAsCopy(QDropEvent* event);

class GenreListView : public QListView, public GenreRowsFollower {
  Q_OBJECT
 public:
  GenreListView(ListBox* list, int genre, QWidget* parent);
  ~GenreListView() override;

  ListBox* list() const { return list_; }
  int genre() const { return genre_; }
  GenreListModel* list_model() const { return model_; }

  // The rows [first, last] that the viewport shows, found from the scroll
  // offset and the one row height (every row has it); first > last when
  // none is.
  std::pair<int, int> ShownRows() const;

  // GenreRowsFollower.
  void FollowRows(int first, int last) override { RepaintRows(first, last); }
  void FollowCaret(int caret, bool scroll) override {
    ScrollToCaret(caret, scroll);
  }

 signals:
  // The list's own notifications: a selection change made by the author,
  // or the list gaining or losing the focus.
  void Notified();
  // Enter on the list (the caret entry).
  void EnterPressed();
  // A double-click on an entry.
  void DoubleClicked();
  // The selected rows were dragged and dropped before entry `row` (the
  // marker's index for the end of the questions).
  void MoveDropped(int row);
  // Files dropped on the list, before entry `row` (the EndOfDataMarker's
  // index when dropped below the last entry).
  void FilesDropped(const QList<QUrl>& urls, int row);
  // A right click, Shift+F10 or the Menu key: the context menu at `global`.
  void ContextMenuRequested(const QPoint& global);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Any drag of files is taken, as a copy only (a source that honours a
  // move would delete the file); what they are is decided on the drop.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // The entry before which rows dropped at `y` (viewport coordinates) go.
  int DropRowAt(int y) const;
  void SetDropRow(int row);
  void MoveCaretTo(int index, Qt::KeyboardModifiers modifiers);
  void ClickAt(int index, Qt::KeyboardModifiers modifiers);
  // Where a menu asked for by key opens (global coordinates).
  QPoint CaretMenuPoint() const;
  // Brings the caret's row into view when `scroll`; a hidden list does it
  // when it is next shown.
  void ScrollToCaret(int caret, bool scroll);
  // Notes [first, last] for repainting. The rows noted until the event
  // loop next runs are repainted together, the part of them on screen, so
  // a command that changes many rows (a replace-all) costs one repaint.
  void RepaintRows(int first, int last);
  void RepaintNotedRows();
  int RowHeight() const;
  int RowsPerPage() const;

  ListBox* list_;
  int genre_;
  GenreListModel* model_;
  bool dragging_ = false;
  // A press without modifiers on a selected row may start moving the
  // selection: where it was pressed, whether it has become a move, and the
  // entry the rows would go before (-1 while no move).
  bool press_on_selection_ = false;
  QPoint press_point_;
  int press_row_ = -1;
  int drop_row_ = -1;
  mutable int row_height_ = 0;  // 0: not known yet
  bool scroll_when_shown_ = false;
  int noted_first_ = 0;
  int noted_last_ = -1;  // noted_first_ > noted_last_: none noted
};

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_GENRE_LIST_VIEW_H_
