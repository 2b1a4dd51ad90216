/*
 * Shows a list as headings with rows beneath them, or as a single italic note when there is
 * nothing to list. ShowList() fills the window and brings it to the front, Refresh() refills it
 * while keeping the user's place, and Clear() puts a note in place of the list. following_ links
 * them: after Clear(), Refresh() does nothing until the next ShowList(). Activating a row emits
 * JumpRequested with the target stored in its first cell.
 */
#include "proof/proof_list_window.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vexlorm {

namespace {

// Where a row jumps, kept in its first cell; headings and notes have none.
constexpr int kGenreRole = Qt::UserRole;
constexpr int kEntryRole = Qt::UserRole + 1;

}  // namespace

ProofListWindow::ProofListWindow(const QStringList& columns, QWidget* owner)
    : QWidget(owner, Qt::Window), list_(new QTreeWidget(this)) {
  list_->setColumnCount(static_cast<int>(columns.size()));
  list_->setHeaderLabels(columns);
  list_->setRootIsDecorated(false);
  // The user cannot fold a group; Fill() expands the headings itself.
  list_->setItemsExpandable(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setAllColumnsShowFocus(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  const QFontMetrics metrics = fontMetrics();
  resize(metrics.averageCharWidth() * 90, metrics.lineSpacing() * 18);
  // Enter, and a double click (or the single click of styles that open
  // items so), activate a row.
  connect(list_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item, int) {
            const QVariant genre = item->data(0, kGenreRole);
            // Testing for a missing value rather than for 0 keeps genre 0 a valid target.
            if (!genre.isValid()) return;
            emit JumpRequested(genre.toInt(),
                               item->data(0, kEntryRole).toULongLong());
          });
}

QTreeWidgetItem* ProofListWindow::AddNote(const QString& text) {
  auto* item = new QTreeWidgetItem(QStringList{text});
  item->setFirstColumnSpanned(false);
  QFont italic = list_->font();
  italic.setItalic(true);
  item->setFont(0, italic);
  list_->addTopLevelItem(item);
  // Spanning is a property of the view, so it takes hold only once the item is in the tree.
  item->setFirstColumnSpanned(true);
  return item;
}

// Deletes all earlier items, so no item pointer may be kept across this call.
void ProofListWindow::Fill(const ProofList& list) {
  setWindowTitle(QString::fromUtf8(list.title));
  list_->clear();
  if (list.empty()) {
    AddNote(QString::fromUtf8(list.empty_text));
    return;
  }
  QFont bold = list_->font();
  bold.setBold(true);
  QList<QTreeWidgetItem*> headings;
  headings.reserve(static_cast<qsizetype>(list.groups.size()));
  for (const ProofListGroup& group : list.groups) {
    auto* heading =
        new QTreeWidgetItem(QStringList{QString::fromUtf8(group.heading)});
    heading->setFont(0, bold);
    // Without the selectable flag a heading cannot be picked like a row.
    heading->setFlags(Qt::ItemIsEnabled);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(group.rows.size()));
    for (const ProofListRow& row : group.rows) {
      QStringList cells;
      for (const std::string& cell : row.cells)
        cells << QString::fromUtf8(cell);
      auto* item = new QTreeWidgetItem(cells);
      // A row with a negative genre gets no target and does nothing when activated.
      if (row.genre >= 0) {
        item->setData(0, kGenreRole, row.genre);
        item->setData(0, kEntryRole, QVariant::fromValue(row.entry));
      }
      rows << item;
    }
    heading->addChildren(rows);
    headings << heading;
  }
  list_->addTopLevelItems(headings);
  // As with spanning, expansion needs items that are already in the tree, hence a second pass.
  for (QTreeWidgetItem* heading : headings) {
    heading->setExpanded(true);
    heading->setFirstColumnSpanned(true);
  }
  // Every column but the last as wide as its widest cell, with a gap
  // before the next; the headings span the row and do not count.
  const int gap = fontMetrics().averageCharWidth() * 2;
  for (int c = 0; c + 1 < list_->columnCount(); ++c) {
    list_->resizeColumnToContents(c);
    list_->setColumnWidth(c, list_->columnWidth(c) + gap);
  }
}

void ProofListWindow::ShowList(const ProofList& list) {
  following_ = true;
  Fill(list);
  QTreeWidgetItem* first = list_->topLevelItem(0);
  // Steps from the first heading to its first row; a note has no children and becomes current
  // itself.
  if (first && first->childCount() > 0) first = first->child(0);
  if (first) list_->setCurrentItem(first);
  show();
  raise();
  activateWindow();
  list_->setFocus(Qt::OtherFocusReason);
}

void ProofListWindow::Refresh(const ProofList& list) {
  if (!following_) return;
  QVariant entry;
  // The entry is copied out now because Fill() deletes the current item. It identifies the row
  // afterwards even if its position has changed.
  if (QTreeWidgetItem* current = list_->currentItem())
    entry = current->data(0, kEntryRole);
  const int scroll = list_->verticalScrollBar()->value();
  Fill(list);
  if (entry.isValid() && entry.toULongLong() != 0) {
    for (int g = 0; g < list_->topLevelItemCount(); ++g) {
      QTreeWidgetItem* heading = list_->topLevelItem(g);
      for (int r = 0; r < heading->childCount(); ++r) {
        if (heading->child(r)->data(0, kEntryRole) == entry) {
          list_->setCurrentItem(heading->child(r));
          break;
        }
      }
    }
  }
  // Restored last, since refilling and setCurrentItem() can both scroll the view.
  list_->verticalScrollBar()->setValue(scroll);
}

void ProofListWindow::Clear(const QString& title, const QString& note) {
  // Keeps a later Refresh() from overwriting the note.
  following_ = false;
  setWindowTitle(title);
  list_->clear();
  AddNote(note);
}

}  // namespace vexlorm
