#include "app/file_dialog_layout.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

namespace vexlorm {

namespace {

// Room for the longest name of the detail view and the other columns' widest
// Japanese texts ("プレーンテキスト文書", dates) beside it.
constexpr int kDialogWidth = 820;
constexpr int kDialogHeight = 480;

}  // namespace

void FitFileDialogColumns(QFileDialog& dialog) {
  // The widgets are found by the names Qt gives them; a Qt that names them
  // otherwise keeps its own layout.
  if (auto* tree = dialog.findChild<QTreeView*>("treeView")) {
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  dialog.resize(std::max(dialog.width(), kDialogWidth),
                std::max(dialog.height(), kDialogHeight));
  auto* sidebar = dialog.findChild<QListView*>("sidebar");
  auto* splitter = dialog.findChild<QSplitter*>("splitter");
  if (sidebar && splitter && splitter->count() == 2) {
    const int side = sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth() +
                     sidebar->verticalScrollBar()->sizeHint().width();
    splitter->setSizes({side, std::max(dialog.width() - side, side)});
  }
}

}  // namespace vexlorm
