/*
 * Draws one genre's entries from its ListBox and turns keys, mouse and file drags into changes of
 * that ListBox or into signals. Keys and clicks end in MoveCaretTo or ClickAt, which change
 * selection, anchor and caret and then emit Notified. The changes come back from the model through
 * FollowRows, which collects rows for one queued repaint, and FollowCaret, which scrolls. Row
 * positions are worked out from one cached row height, so every row must have the same height. The
 * last entry counts as an end marker: a move never starts from it nor goes after it.
 */
#include "document/genre_list_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "document/genre_list_model.h"

namespace vexlorm {

namespace {

// Draws an entry from the ListBox's own selection and caret.
class EntryDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // One line of text with a little air above and below it.
  QSize sizeHint(const QStyleOptionViewItem& option,
                 const QModelIndex&) const override {
    // Every row gets this height, whatever its text: a font 16 pixels high gives rows of 20.
    return QSize(option.rect.width(), option.fontMetrics.height() + 4);
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = index.data(kSelectedRole).toBool();
    const bool caret = index.data(kCaretRole).toBool();
    const QWidget* view = option.widget;
    const QPalette& palette = option.palette;
    // Focus picks both the highlight colours and whether the caret frame is drawn, so a focus
    // change has to repaint the rows.
    const bool active = view && view->hasFocus();
    QColor background =
        selected ? palette.color(active ? QPalette::Active : QPalette::Inactive,
                                 QPalette::Highlight)
                 : palette.color(QPalette::Base);
    QColor foreground =
        selected ? palette.color(active ? QPalette::Active : QPalette::Inactive,
                                 QPalette::HighlightedText)
                 : palette.color(QPalette::Text);
    painter->fillRect(option.rect, background);
    painter->setPen(foreground);
    painter->setFont(option.font);
    QRect text_rect = option.rect.adjusted(2, 0, -2, 0);
    painter->drawText(text_rect,
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    if (caret && active) {
      QPen pen(foreground, 1, Qt::DotLine);
      painter->setPen(pen);
      // A one-pixel pen draws drawRect's right and bottom edges one pixel outside the rectangle;
      // shrinking it keeps the frame within the row, where a repaint of that row alone erases it.
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
  }
};

}  // namespace

GenreListView::GenreListView(ListBox* list, int genre, QWidget* parent)
    : QListView(parent), list_(list), genre_(genre) {
  setObjectName(QString::number(2000 + genre));
  model_ = new GenreListModel(list, this);
  setModel(model_);
  setItemDelegate(new EntryDelegate(this));
  // Qt keeps no selection of its own here; the ListBox's is the only one, and EntryDelegate reads
  // it through the model's roles.
  setSelectionMode(QAbstractItemView::NoSelection);
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextElideMode(Qt::ElideNone);
  setFocusPolicy(Qt::StrongFocus);
  setLayoutMode(QListView::SinglePass);
  // Per-item scrolling makes Qt walk every row position whenever the caret
  // is scrolled into view; per-pixel scrolling keeps that constant.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  model_->SetFollower(this);
}

// The model outlives the view's own part as its child: it must not call it.
GenreListView::~GenreListView() { model_->SetFollower(nullptr); }

// Measured from row 0 on first use and kept until changeEvent sets it back to 0. It is at least 1
// because ShownRows and RowsPerPage divide by it.
int GenreListView::RowHeight() const {
  if (row_height_ <= 0) row_height_ = std::max(1, sizeHintForRow(0));
  return row_height_;
}

// Rows partly in view count as shown. With rows of 20, an offset of 50 and a viewport 100 high,
// first is 50 / 20 = 2 and last is 149 / 20 = 7. An empty list gives a last of -1.
std::pair<int, int> GenreListView::ShownRows() const {
  const int height = RowHeight();
  const int offset = verticalOffset();
  const int first = offset / height;
  const int last = std::min(list_->Count() - 1,
                            (offset + viewport()->height() - 1) / height);
  return {first, last};
}

// Only the first note queues a call; later ones widen the range. Noting row 3 and then row 90
// leaves 3 to 90, rows between included. A hidden list notes nothing, since it is painted when
// shown.
void GenreListView::RepaintRows(int first, int last) {
  if (!isVisible() || list_->Count() == 0) return;
  if (noted_first_ > noted_last_) {
    noted_first_ = first;
    noted_last_ = last;
    QMetaObject::invokeMethod(this, &GenreListView::RepaintNotedRows,
                              Qt::QueuedConnection);
  } else {
    noted_first_ = std::min(noted_first_, first);
    noted_last_ = std::max(noted_last_, last);
  }
}

void GenreListView::RepaintNotedRows() {
  const int noted_first = noted_first_;
  const int noted_last = noted_last_;
  // Emptied before the returns below: RepaintRows queues a call only when no rows are noted, so a
  // range left behind would stop all later repaints.
  noted_first_ = 0;
  noted_last_ = -1;
  // The list may have been hidden or emptied since the call was queued.
  if (!isVisible() || list_->Count() == 0) return;
  const auto [shown_first, shown_last] = ShownRows();
  const int first = std::max(noted_first, shown_first);
  const int last = std::min(noted_last, shown_last);
  if (first > last) return;
  const int height = RowHeight();
  // The top may be negative when the first row is partly scrolled off: row 2 of height 20 at
  // offset 50 starts at -10.
  viewport()->update(QRect(0, first * height - verticalOffset(),
                           viewport()->width(), (last - first + 1) * height));
}

void GenreListView::ScrollToCaret(int caret, bool scroll) {
  if (!scroll || caret < 0) return;
  // Scrolling lays out every row first. A hidden list (the other genres,
  // all eight while a file loads) scrolls once it is shown instead.
  if (!isVisible()) {
    scroll_when_shown_ = true;
    return;
  }
  scrollTo(model_->index(caret), QAbstractItemView::EnsureVisible);
}

void GenreListView::showEvent(QShowEvent* event) {
  QListView::showEvent(event);
  if (!scroll_when_shown_) return;
  scroll_when_shown_ = false;
  // Uses the caret as it is now, as it may have moved several times while the list was hidden.
  ScrollToCaret(list_->Caret(), true);
}

// Whole rows only, but at least 1, so that the page keys still move in a viewport lower than a
// row.
int GenreListView::RowsPerPage() const {
  return std::max(1, viewport()->height() / RowHeight());
}

// An index past either end is clamped, so Up on row 0 asks for -1 and stays on 0. Shift is tested
// first and wins over Control.
void GenreListView::MoveCaretTo(int index, Qt::KeyboardModifiers modifiers) {
  if (list_->Count() == 0) return;
  index = std::clamp(index, 0, list_->Count() - 1);
  if (modifiers & Qt::ShiftModifier) {
    // Cleared first so that a range can shrink: with the anchor at 3, moving the caret from 8 to 7
    // leaves 3 to 7 selected. The anchor stays put for the next Shift move.
    list_->SetAllSelected(false);
    list_->SetSelectedRange(list_->Anchor(), index, true);
    list_->SetCaret(index);
  } else if (modifiers & Qt::ControlModifier) {
    list_->SetCaret(index);  // the caret moves alone; the selection stays
  } else {
    list_->SetCaret(index);
    list_->SetAllSelected(false);
    list_->SetSelected(index, true);
    list_->SetAnchor(index);
  }
  emit Notified();
}

// Unlike MoveCaretTo, an index outside the list is ignored. Shift selects from the anchor, and
// with Control adds that range to the selection; Control alone toggles the entry. All but the
// Shift forms move the anchor here.
void GenreListView::ClickAt(int index, Qt::KeyboardModifiers modifiers) {
  if (index < 0 || index >= list_->Count()) return;
  if (modifiers & Qt::ShiftModifier) {
    if (!(modifiers & Qt::ControlModifier)) list_->SetAllSelected(false);
    list_->SetSelectedRange(list_->Anchor(), index, true);
  } else if (modifiers & Qt::ControlModifier) {
    list_->SetSelected(index, !list_->IsSelected(index));
    list_->SetAnchor(index);
  } else {
    list_->SetAllSelected(false);
    list_->SetSelected(index, true);
    list_->SetAnchor(index);
  }
  list_->SetCaret(index);
  emit Notified();
}

void GenreListView::keyPressEvent(QKeyEvent* event) {
  const int caret = list_->Caret();
  const Qt::KeyboardModifiers mods = event->modifiers();
  switch (event->key()) {
    case Qt::Key_Up:
      MoveCaretTo(caret - 1, mods);
      break;
    case Qt::Key_Down:
      MoveCaretTo(caret + 1, mods);
      break;
    case Qt::Key_PageUp:
      MoveCaretTo(caret - RowsPerPage(), mods);
      break;
    case Qt::Key_PageDown:
      MoveCaretTo(caret + RowsPerPage(), mods);
      break;
    case Qt::Key_Home:
      MoveCaretTo(0, mods);
      break;
    case Qt::Key_End:
      MoveCaretTo(list_->Count() - 1, mods);
      break;
    case Qt::Key_Space:
      if (mods & Qt::ControlModifier) {
        // Passes Control alone, so Shift held as well still toggles the entry instead of extending
        // a range.
        ClickAt(caret, Qt::ControlModifier);
      } else {
        ClickAt(caret, mods);
      }
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit EnterPressed();
      break;
    case Qt::Key_Menu:
      emit ContextMenuRequested(CaretMenuPoint());
      break;
    case Qt::Key_F10:
      if (mods != Qt::ShiftModifier) {
        event->ignore();
        return;
      }
      emit ContextMenuRequested(CaretMenuPoint());
      break;
    default:
      // Left to the parent widget; QListView's own key handling is never called.
      event->ignore();
      return;
  }
  event->accept();
}

void GenreListView::mousePressEvent(QMouseEvent* event) {
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  // Other buttons leave the selection as it is, so a right click's menu applies to what was
  // selected.
  if (event->button() != Qt::LeftButton) return;
  QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) return;
  dragging_ = true;
  press_on_selection_ = false;
  // A plain press on a selected question waits: a drag moves the selection,
  // a release without one is an ordinary click.
  if (event->modifiers() == Qt::NoModifier && list_->IsSelected(index.row()) &&
      index.row() != list_->Count() - 1) {
    press_on_selection_ = true;
    press_point_ = event->position().toPoint();
    press_row_ = index.row();
    return;
  }
  ClickAt(index.row(), event->modifiers());
}

void GenreListView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  const QPoint point = event->position().toPoint();
  if (press_on_selection_) {
    // The drag distance counts only until a drop row is set; after that the move goes on even back
    // at the press point.
    if (drop_row_ < 0 && (point - press_point_).manhattanLength() <
                             QApplication::startDragDistance())
      return;
    SetDropRow(DropRowAt(point.y()));
    return;
  }
  QModelIndex index = indexAt(point);
  // Nothing is done while the pointer stays on the caret's row, which spares a new selection and a
  // Notified for each small movement.
  if (!index.isValid() || index.row() == list_->Caret()) return;
  list_->SetAllSelected(false);
  list_->SetSelectedRange(list_->Anchor(), index.row(), true);
  list_->SetCaret(index.row());
  emit Notified();
}

void GenreListView::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
  if (!press_on_selection_) return;
  press_on_selection_ = false;
  const int drop = drop_row_;
  // Resets the drop row before the signal, so no drop line is left while the receiver moves rows;
  // hence the copy above.
  SetDropRow(-1);
  if (drop < 0) {
    ClickAt(press_row_, Qt::NoModifier);
    return;
  }
  emit MoveDropped(drop);
}

// The upper half of a row means before it, the lower half after it. For row 2 at 40 to 59 the
// centre is 49, so y = 48 gives 2 and y = 49 gives 3. Where no row lies at `y`, it is 0 above the
// viewport and the marker otherwise.
int GenreListView::DropRowAt(int y) const {
  const int marker = list_->Count() - 1;
  QModelIndex index = indexAt(QPoint(0, y));
  if (!index.isValid()) return y < 0 ? 0 : marker;
  const QRect rect = visualRect(index);
  const int row = y < rect.center().y() ? index.row() : index.row() + 1;
  return std::min(row, marker);
}

void GenreListView::SetDropRow(int row) {
  if (row == drop_row_) return;
  drop_row_ = row;
  // The whole viewport, as the old line must go and the new one appear.
  viewport()->update();
}

void GenreListView::paintEvent(QPaintEvent* event) {
  QListView::paintEvent(event);
  // The index is checked again because the list may have become shorter during the drag.
  if (drop_row_ < 0 || drop_row_ >= list_->Count()) return;
  // Where the dragged rows would go: a line above that entry.
  QPainter painter(viewport());
  painter.setPen(QPen(palette().color(QPalette::Text), 2));
  const int y = visualRect(model_->index(drop_row_)).top();
  painter.drawLine(0, y, viewport()->width(), y);
}

// Qt sends this in place of the second press, so the entry was already selected by the first one
// and ClickAt does not run again.
void GenreListView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) return;
  emit DoubleClicked();
}

void GenreListView::focusInEvent(QFocusEvent* event) {
  QListView::focusInEvent(event);
  viewport()->update();
  emit Notified();
}

void GenreListView::focusOutEvent(QFocusEvent* event) {
  QListView::focusOutEvent(event);
  viewport()->update();
  emit Notified();
}

bool AcceptFilesAsCopy(QDropEvent* event) {
  if (!event->mimeData()->hasUrls() ||
      !(event->possibleActions() & Qt::CopyAction))
    return false;
  // Set before accepting: the source may propose a move, and accept() confirms whichever action is
  // set.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  return true;
}

void GenreListView::dragEnterEvent(QDragEnterEvent* event) {
  AcceptFilesAsCopy(event);
}

// QListView's handler would ask the model whether it takes the data; without it, files are taken
// over any row and below the last.
void GenreListView::dragMoveEvent(QDragMoveEvent* event) {
  AcceptFilesAsCopy(event);
}

void GenreListView::dropEvent(QDropEvent* event) {
  if (!AcceptFilesAsCopy(event)) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  // The entry under the pointer is the target over its full height, without DropRowAt's split into
  // halves.
  emit FilesDropped(event->mimeData()->urls(),
                    index.isValid() ? index.row() : list_->Count() - 1);
}

QPoint GenreListView::CaretMenuPoint() const {
  // Below the caret entry's left end, as a list's keyboard menu opens.
  const QRect row = visualRect(model_->index(std::max(list_->Caret(), 0)));
  const QPoint at = row.isValid() ? row.bottomLeft() : QPoint(0, 0);
  return viewport()->mapToGlobal(at);
}

// Only a mouse request has a pointer position to open at; others open at the caret, like the Menu
// key in keyPressEvent.
void GenreListView::contextMenuEvent(QContextMenuEvent* event) {
  emit ContextMenuRequested(event->reason() == QContextMenuEvent::Mouse
                                ? event->globalPos()
                                : CaretMenuPoint());
  event->accept();
}

// Zeroing the height makes RowHeight measure again on its next use, and it is done before the base
// class handles the change.
void GenreListView::changeEvent(QEvent* event) {
  // A new font or style gives rows of another height.
  if (event->type() == QEvent::FontChange ||
      event->type() == QEvent::StyleChange)
    row_height_ = 0;
  QListView::changeEvent(event);
}

}  // namespace vexlorm
