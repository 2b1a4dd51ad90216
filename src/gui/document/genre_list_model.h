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
QString DisplayTextForEntry(const std::string& entry);

class GenreListModel : public QAbstractListModel, public ListBoxObserver {
  Q_OBJECT
 public:
  GenreListModel(ListBox* list, QObject* parent);
  ~GenreListModel() override;

  ListBox* list() const { return list_; }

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
  ListBox* list_;
  int previous_caret_ = -1;
};

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_GENRE_LIST_MODEL_H_
