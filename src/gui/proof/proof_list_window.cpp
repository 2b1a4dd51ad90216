#include "proof/proof_list_window.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vexlorm {

ProofListWindow::ProofListWindow(const QString& title,
                                 const QStringList& columns, QWidget* owner)
    : QWidget(owner, Qt::Window), list_(new QTreeWidget(this)) {
  setWindowTitle(title);
  list_->setColumnCount(static_cast<int>(columns.size()));
  list_->setHeaderLabels(columns);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setAllColumnsShowFocus(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  resize(560, 300);
  // Enter, and a double click (or the single click of styles that open
  // items so), activate a row.
  connect(list_, &QAbstractItemView::activated, this,
          [this](const QModelIndex& index) {
            if (!index.isValid()) return;
            const std::size_t row = static_cast<std::size_t>(index.row());
            if (row >= rows_.size()) return;
            emit JumpRequested(rows_[row].genre, rows_[row].question);
          });
}

void ProofListWindow::SetRows(const std::vector<ProofListRow>& rows) {
  rows_ = rows;
  list_->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  for (const ProofListRow& row : rows) {
    QStringList cells;
    for (const std::string& cell : row.cells) cells << QString::fromUtf8(cell);
    items << new QTreeWidgetItem(cells);
  }
  list_->addTopLevelItems(items);
  // Every column but the last (the texts) as wide as its widest cell, with
  // a gap before the next.
  const int gap = fontMetrics().averageCharWidth() * 2;
  for (int c = 0; c + 1 < list_->columnCount(); ++c) {
    list_->resizeColumnToContents(c);
    list_->setColumnWidth(c, list_->columnWidth(c) + gap);
  }
  if (!items.isEmpty()) list_->setCurrentItem(items.front());
  show();
  raise();
  activateWindow();
  list_->setFocus(Qt::OtherFocusReason);
}

}  // namespace vexlorm
