/*
 * Translates the ListBox's notifications into Qt model calls. Each "about to" callback opens a
 * reset, insertion or removal that its partner closes, so the two must come in pairs around the
 * list's own change. Changes of content, selection or caret go through TellRows(), first to the
 * follower and then, if anything is connected, as a signal. data() reads the ListBox afresh on
 * each call.
 */
#include "document/genre_list_model.h"

#include <QMetaMethod>
#include <algorithm>

#include "platform/cp932_convert.h"

namespace vexlorm {

QString DisplayTextForEntry(std::string_view entry) {
  std::string shown = Cp932ToDisplay(entry);
  QString text = QString::fromUtf8(shown);
  text.replace(QChar('\n'), QStringLiteral("  ／ "));
  return text;
}

GenreListModel::GenreListModel(ListBox* list, QObject* parent)
    : QAbstractListModel(parent), list_(list) {
  list_->SetObserver(this);
  previous_caret_ = list_->Caret();
}

GenreListModel::~GenreListModel() { list_->SetObserver(nullptr); }

int GenreListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: entries have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : list_->Count();
}

QVariant GenreListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= list_->Count()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return DisplayTextForEntry(list_->Text(index.row()));
    case kSelectedRole:
      return list_->IsSelected(index.row());
    case kCaretRole:
      return list_->Caret() == index.row();
    default:
      return {};
  }
}

void GenreListModel::ListAboutToReset() { beginResetModel(); }

void GenreListModel::ListReset() {
  endResetModel();
  // Entries may have gone or shifted, so the remembered row is read again.
  previous_caret_ = list_->Caret();
}

void GenreListModel::ListAboutToInsert(int first, int count) {
  // Qt wants the last row inclusive: 3 entries inserted at 2 are rows 2 to 4.
  beginInsertRows(QModelIndex(), first, first + count - 1);
}

void GenreListModel::ListInserted(int, int) { endInsertRows(); }

void GenreListModel::ListAboutToRemove(int first, int count) {
  beginRemoveRows(QModelIndex(), first, first + count - 1);
}

void GenreListModel::ListRemoved(int, int) {
  endRemoveRows();
  previous_caret_ = list_->Caret();
}

void GenreListModel::connectNotify(const QMetaMethod& signal) {
  if (signal == QMetaMethod::fromSignal(&GenreListModel::RowsChanged) ||
      signal == QMetaMethod::fromSignal(&GenreListModel::CaretMoved))
    ++signal_receivers_;
  QAbstractListModel::connectNotify(signal);
}

void GenreListModel::disconnectNotify(const QMetaMethod& signal) {
  // An invalid method: every connection went at once (disconnect()).
  if (!signal.isValid()) {
    signal_receivers_ = 0;
  } else if (signal == QMetaMethod::fromSignal(&GenreListModel::RowsChanged) ||
             signal == QMetaMethod::fromSignal(&GenreListModel::CaretMoved)) {
    // Stays at zero if a single disconnect follows a wholesale one.
    signal_receivers_ = std::max(0, signal_receivers_ - 1);
  }
  QAbstractListModel::disconnectNotify(signal);
}

void GenreListModel::TellRows(int first, int last) {
  if (follower_) follower_->FollowRows(first, last);
  if (signal_receivers_ > 0) emit RowsChanged(first, last);
}

void GenreListModel::ListChanged(int first, int last) { TellRows(first, last); }

void GenreListModel::ListCaretMoved(int caret, bool scroll_into_view) {
  // The old caret row may lie past the end of a list that has shrunk. A move from 4 to 5 reports
  // row 4, then row 5, and then the caret itself.
  if (previous_caret_ >= 0 && previous_caret_ < list_->Count())
    TellRows(previous_caret_, previous_caret_);
  previous_caret_ = caret;
  if (caret >= 0) TellRows(caret, caret);
  if (follower_) follower_->FollowCaret(caret, scroll_into_view);
  if (signal_receivers_ > 0) emit CaretMoved(caret, scroll_into_view);
}

}  // namespace vexlorm
