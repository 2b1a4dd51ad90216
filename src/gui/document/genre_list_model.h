// The Qt face of one genre list: a model adaptor over the ListBox, which
// stays the only copy of the entries, the caret and the selection.
#ifndef VEXLORM_DOCUMENT_GENRE_LIST_MODEL_H_
#define VEXLORM_DOCUMENT_GENRE_LIST_MODEL_H_

#include <QAbstractListModel>

#include "platform/list_box.h"

namespace vexlorm {

inline constexpr int kSelectedRole = Qt::UserRole + 1;
inline constexpr int kCaretRole = Qt::UserRole + 2;

// How an entry is shown on its one line: the question, then each choice
// after a visible mark. The stored text stays the item text.
QString DisplayTextForEntry(std::string_view entry);

// The view that follows a model's rows, told directly rather than through a
// signal: a replace-all changes every row of every list, and a signal's
// dispatch costs more than the view's bookkeeping of a change.
class GenreRowsFollower {
 public:
  virtual ~GenreRowsFollower() = default;
  virtual void FollowRows(int first, int last) = 0;
  virtual void FollowCaret(int caret, bool scroll_into_view) = 0;
};

class GenreListModel : public QAbstractListModel, public ListBoxObserver {
  Q_OBJECT
 public:
  GenreListModel(ListBox* list, QObject* parent);
  ~GenreListModel() override;

  ListBox* list() const { return list_; }
  // Told of every change before the signals below are sent.
  void SetFollower(GenreRowsFollower* follower) { follower_ = follower; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  void ListAboutToReset() override;
  void ListReset() override;
  void ListAboutToInsert(int first, int count) override;
  void ListInserted(int first, int count) override;
  void ListAboutToRemove(int first, int count) override;
  void ListRemoved(int first, int count) override;
  void ListChanged(int first, int last) override;
  void ListCaretMoved(int caret, bool scroll_into_view) override;

 signals:
  void CaretMoved(int caret, bool scroll_into_view);
  // Texts, selection or caret of the rows [first, last] changed. Sent in
  // place of dataChanged: QListView answers dataChanged followed by a scroll
  // with a layout of every row, which made each caret move cost the length
  // of the list.
  void RowsChanged(int first, int last);

 private:
  void TellRows(int first, int last);
  // The signals are sent only while something is connected to them: even
  // an unconnected signal costs a dispatch per row changed.
  void connectNotify(const QMetaMethod& signal) override;
  void disconnectNotify(const QMetaMethod& signal) override;
  int signal_receivers_ = 0;

  ListBox* list_;
  GenreRowsFollower* follower_ = nullptr;
  int previous_caret_ = -1;
};

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_GENRE_LIST_MODEL_H_
