/*
 * Runs a modal preview in which each change of a choice reads the table again. Refresh() is the
 * centre: it hands the encoding and the column map to request_.read, then rebuilds the column
 * boxes, rows, counts, refusals and notes from the result and decides which import button is
 * enabled. Changing a column fixes the map for all fields, while changing the encoding drops it.
 * An import button records the answer with the settings in use, and the caller collects it after
 * exec() returns.
 */
#include "files/table_preview_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>

#include "document/document.h"
#include "document/question_item.h"
#include "exchange/table_columns.h"
#include "platform/cp932_convert.h"
#include "platform/path_display.h"

namespace vexlorm {

namespace {

// The rows shown of a long table.
constexpr int kShownRows = 20;
constexpr int kFields = static_cast<int>(kTableColumnNames.size());
// The column choices' ids, one a field in the order of kTableColumnNames.
constexpr int kFirstColumnChoice = 18010;
// Must keep the order of the items in the encoding box, whose index is used directly here: item 1,
// シフトJIS, gives kCp932.
constexpr TextEncoding kEncodings[] = {
    TextEncoding::kAuto, TextEncoding::kCp932, TextEncoding::kUtf8};

QString Shown(const std::string& cp932) {
  return QString::fromUtf8(Cp932ToDisplay(cp932));
}

QString ReadingName(TextReading reading) {
  switch (reading) {
    case TextReading::kCp932:
      return QString::fromUtf8("シフトJIS");
    case TextReading::kUtf8:
      return QString::fromUtf8("UTF-8");
    case TextReading::kUtf16:
      return QString::fromUtf8("UTF-16");
  }
  return QString();
}

// Keeps a reference to the request, which must outlive the dialog. The widget pointers do not own:
// the Qt parents delete what they point to.
class TablePreviewDialog : public QDialog {
 public:
  TablePreviewDialog(QWidget* owner, const TablePreviewRequest& request)
      : QDialog(owner), request_(request) {
    setObjectName("18000");
    setWindowTitle(QString::fromUtf8("表のインポート"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // With no slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is shown.
    // For "/a/b.csv" the last slash is at 2 and substr(3) leaves "b.csv".
    layout->addWidget(new QLabel(
        QString::fromUtf8("ファイル: ") +
            QString::fromUtf8(PathForDisplay(
                request.path.substr(request.path.find_last_of('/') + 1))),
        this));
    auto* encoding_row = new QHBoxLayout;
    encoding_row->addWidget(new QLabel(QString::fromUtf8("文字コード:"), this));
    encoding_ = new QComboBox(this);
    encoding_->setObjectName("18001");
    encoding_->addItems({QString::fromUtf8("自動"),
                         QString::fromUtf8("シフトJIS"),
                         QString::fromUtf8("UTF-8")});
    // For a workbook the box stays on its first item, so Encoding() keeps returning kAuto.
    encoding_->setEnabled(!request.workbook);
    encoding_row->addWidget(encoding_);
    found_ = new QLabel(this);
    found_->setObjectName("18008");
    encoding_row->addWidget(found_, 1);
    layout->addLayout(encoding_row);

    // The column each field is read from, by the header's name or the
    // column's number; the genre and its name may come from none.
    auto* columns = new QGridLayout;
    columns->addWidget(new QLabel(QString::fromUtf8("読む列:"), this), 1, 0);
    for (int field = 0; field < kFields; ++field) {
      columns->addWidget(
          new QLabel(QString::fromUtf8(TableFieldLabel(field)), this), 0,
          field + 1);
      QComboBox* combo = new QComboBox(this);
      combo->setObjectName(QString::number(kFirstColumnChoice + field));
      columns->addWidget(combo, 1, field + 1);
      // One change pins every field: the map is collected from all boxes, so the untouched fields
      // keep the columns they show instead of being looked up in the header again. The handler
      // needs column_choices_ complete; the boxes are still empty while this loop runs, so none of
      // them signals before that.
      connect(combo, &QComboBox::currentIndexChanged, this, [this] {
        TableColumnMap map;
        for (int f = 0; f < kFields; ++f)
          map[f] = column_choices_[f]->currentData().toInt();
        column_map_ = map;
        Refresh();
      });
      column_choices_[field] = combo;
    }
    layout->addLayout(columns);

    rows_ = new QTableWidget(this);
    rows_->setObjectName("18002");
    // Line number and genre come first; Refresh() writes the texts of the item from column 2 on,
    // so the headings must follow the order of SplitItem's fields.
    rows_->setColumnCount(8);
    rows_->setHorizontalHeaderLabels(
        {QString::fromUtf8("行"), QString::fromUtf8("ジャンル"),
         QString::fromUtf8("問題文"), QString::fromUtf8("正解"),
         QString::fromUtf8("選択肢2"), QString::fromUtf8("選択肢3"),
         QString::fromUtf8("選択肢4"), QString::fromUtf8("選択肢5")});
    rows_->verticalHeader()->hide();
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows_->setMinimumSize(720, 260);
    layout->addWidget(rows_, 1);

    counts_ = new QLabel(this);
    counts_->setObjectName("18003");
    layout->addWidget(counts_);
    refused_ = new QListWidget(this);
    refused_->setObjectName("18004");
    refused_->setMaximumHeight(120);
    layout->addWidget(refused_);
    notes_ = new QLabel(this);
    notes_->setObjectName("18007");
    notes_->setWordWrap(true);
    layout->addWidget(notes_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    import_all_ = new QPushButton(QString::fromUtf8("読み込む"), this);
    import_all_->setObjectName("18005");
    import_fine_ =
        new QPushButton(QString::fromUtf8("正しい行だけ読み込む"), this);
    import_fine_->setObjectName("18006");
    auto* cancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    cancel->setObjectName("2");
    buttons->addWidget(import_all_);
    buttons->addWidget(import_fine_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(import_all_, &QPushButton::clicked, this,
            [this] { Close(TablePreviewAnswer::kImportAll); });
    connect(import_fine_, &QPushButton::clicked, this,
            [this] { Close(TablePreviewAnswer::kImportFine); });
    // Rejecting bypasses Close(), so choice_ keeps its initial value.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Another encoding reads other header names: the columns are then
    // taken from the header again.
    connect(encoding_, &QComboBox::currentIndexChanged, this, [this] {
      column_map_.reset();
      Refresh();
    });
    // Comes last because Refresh() writes to nearly every widget created above.
    Refresh();
  }

  TablePreviewChoice choice() const { return choice_; }

 private:
  TextEncoding Encoding() const {
    // A combo box without a selection reports -1; the lower bound turns that into kAuto.
    return kEncodings[std::max(encoding_->currentIndex(), 0)];
  }

  void Close(TablePreviewAnswer answer) {
    // The map goes out as nullopt when no column was changed since the dialog opened or the
    // encoding last changed.
    choice_ = {answer, Encoding(), column_map_};
    accept();
  }

  // Nothing of the read outlives this call. The encoding box and column_map_ are the only input,
  // so whoever changes either must call this again to bring the display in step.
  void Refresh() {
    const TableFileRead read = request_.read(Encoding(), column_map_);
    const QuestionTable& table = read.table;
    ShowColumnChoices(table);
    // A workbook is named as such even when reading it failed; for a text file the encoding
    // appears only if there was no problem.
    found_->setText(request_.workbook      ? QString::fromUtf8("Excelブック")
                    : read.problem.empty() ? QString::fromUtf8("（読み取り: ") +
                                                 ReadingName(read.reading) +
                                                 QString::fromUtf8("）")
                                           : QString());
    // Limits the display only: with 35 good rows the table shows 20, while the count below still
    // says 35.
    const int shown = std::min(static_cast<int>(table.rows.size()), kShownRows);
    rows_->setRowCount(shown);
    for (int r = 0; r < shown; ++r) {
      const TableRow& row = table.rows[r];
      // The table takes ownership of each item and deletes the one it replaces, so repeated
      // refreshes do not pile up.
      rows_->setItem(r, 0,
                     new QTableWidgetItem(QString::number(table.row_lines[r])));
      // Genres count from 0 in the table and from 1 on screen, so genre 0 appears as 1. A negative
      // value marks a row that names no genre and goes to the current one.
      rows_->setItem(r, 1,
                     new QTableWidgetItem(
                         row.genre < 0 ? QString::fromUtf8("いまのジャンル")
                                       : QString::number(row.genre + 1)));
      const ItemFields fields = SplitItem(row.item);
      for (int f = 0; f < kFieldCount; ++f) {
        rows_->setItem(
            r, 2 + f,
            new QTableWidgetItem(Shown(std::string(fields.texts[f]))));
      }
    }
    rows_->resizeColumnsToContents();

    const int fine = static_cast<int>(table.rows.size());
    const int refused = static_cast<int>(table.refused.size());
    refused_->clear();
    QString problem;
    // A failure to read the file takes precedence over an error in the table; either one replaces
    // the counts and disables both import buttons.
    if (!read.problem.empty()) {
      problem = QString::fromUtf8(read.problem);
    } else if (table.error) {
      problem = QString::number(table.error->line) + QString::fromUtf8("行: ") +
                QString::fromUtf8(TableErrorText(*table.error));
    }
    if (!problem.isEmpty()) {
      counts_->setText(QString::fromUtf8("読み込めません: ") + problem);
    } else {
      counts_->setText(QString::fromUtf8("読み込める行: %1　読み込めない行: %2")
                           .arg(fine)
                           .arg(refused));
    }
    for (const TableError& error : table.refused) {
      refused_->addItem(QString::number(error.line) +
                        QString::fromUtf8("行: ") +
                        QString::fromUtf8(TableErrorText(error)) +
                        QString::fromUtf8("　") + Shown(error.text));
    }
    QStringList notes;
    if (!table.ignored_columns.empty()) {
      QStringList names;
      for (const std::string& name : table.ignored_columns)
        names << (name.empty() ? QString::fromUtf8("（名前なし）")
                               : Shown(name));
      notes << QString::fromUtf8("読まない列: ") +
                   names.join(QString::fromUtf8("、"));
    }
    if (!table.spaced_lines.empty()) {
      QStringList lines;
      for (int line : table.spaced_lines) lines << QString::number(line);
      notes << QString::fromUtf8("セルの中の改行を空白にする行: ") +
                   lines.join(QString::fromUtf8("、"));
    }
    notes_->setText(notes.join(QLatin1Char('\n')));
    // At most one import button is enabled. With 12 fine and 3 refused rows it is 正しい行だけ読み込む, with
    // 12 and 0 it is 読み込む, and with no fine row neither.
    const bool readable = problem.isEmpty() && fine > 0;
    import_all_->setEnabled(readable && refused == 0);
    import_fine_->setEnabled(readable && refused > 0);
  }

  // Rebuilds the boxes from the table just read, since another encoding can change both the names
  // and the number of columns.
  void ShowColumnChoices(const QuestionTable& table) {
    for (int field = 0; field < kFields; ++field) {
      QComboBox* combo = column_choices_[field];
      // Clearing and refilling would emit currentIndexChanged, whose handler would store a
      // half-built map and call Refresh() again from inside itself.
      const QSignalBlocker quiet(combo);
      combo->clear();
      // Only the genre and its name may go without a column; -1 as item data stands for that.
      if (field == kGenreColumn || field == kGenreNameColumn)
        combo->addItem(QString::fromUtf8("なし"), -1);
      for (int c = 0; c < table.column_count; ++c) {
        // The name list may be shorter than the column count. A column with no name is shown by
        // its number from 1, so c = 3 becomes 列4.
        const bool named = c < static_cast<int>(table.column_names.size()) &&
                           !table.column_names[c].empty();
        combo->addItem(named ? Shown(table.column_names[c])
                             : QString::fromUtf8("列%1").arg(c + 1),
                       c);
      }
      // Selected by data, not by position: なし shifts the genre boxes by one, so column 2 sits at
      // index 3 there and at index 2 elsewhere. If the column is not listed, findData gives -1 and
      // nothing is selected.
      combo->setCurrentIndex(combo->findData(table.field_columns[field]));
      combo->setEnabled(table.column_count > 0);
    }
  }

  const TablePreviewRequest& request_;
  std::optional<TableColumnMap> column_map_;  // nullopt: as the header names
  std::array<QComboBox*, kTableColumnNames.size()> column_choices_{};
  QComboBox* encoding_ = nullptr;
  QLabel* found_ = nullptr;
  QTableWidget* rows_ = nullptr;
  QLabel* counts_ = nullptr;
  QListWidget* refused_ = nullptr;
  QLabel* notes_ = nullptr;
  QPushButton* import_all_ = nullptr;
  QPushButton* import_fine_ = nullptr;
  TablePreviewChoice choice_;
};

}  // namespace

TablePreviewChoice RunTablePreviewDialog(QWidget* owner,
                                         const TablePreviewRequest& request) {
  TablePreviewDialog dialog(owner, request);
  // The result code is not needed, because choice_ itself records whether an import was chosen.
  dialog.exec();
  return dialog.choice();
}

}  // namespace vexlorm
