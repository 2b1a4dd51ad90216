/*
 * Builds a modal dialog around two proposed names and returns which button closed it. Each
 * proposal is kept as its original bytes and as the text shown; a box whose text is unchanged
 * hands back the bytes, so the display conversion cannot alter a name. Edits to the path refresh
 * the label with the resulting target. Both accepting buttons go through request.submit, and a
 * refusal leaves the dialog open with the entries intact.
 */
#include "files/make_data_dialog.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/cp932_convert.h"
#include "platform/path_display.h"
#include "ui/dialog_frame.h"

namespace vexlorm {

namespace {

constexpr int kMakeAndRun = 13003;

// Each box takes two grid rows, its label above it: row 0 fills 0 and 1, row 1 fills 2 and 3. That
// leaves grid row 4 for the target label.
QLineEdit* AddNameBox(QGridLayout* grid, int row, const char* id,
                      const char* label_text) {
  auto* label = new QLabel(QString::fromUtf8(label_text));
  auto* box = new QLineEdit;
  box->setObjectName(id);
  // File names are case-sensitive here: the boxes keep what is typed.
  label->setBuddy(box);
  grid->addWidget(label, row * 2, 0);
  grid->addWidget(box, row * 2 + 1, 0);
  return box;
}

QPushButton* AddButton(QVBoxLayout* column, const char* id, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text));
  button->setObjectName(id);
  // An auto-default button would become the default on getting the focus; switched off, Enter
  // stays with the button given setDefault().
  button->setAutoDefault(false);
  column->addWidget(button);
  return button;
}

}  // namespace

DataNamesChoice RunMakeDataDialog(QWidget* owner,
                                  const DataNamesRequest& request) {
  QDialog dialog(owner);
  dialog.setObjectName("13000");
  SetFixedDialogFrame(&dialog);
  dialog.setWindowTitle(QString::fromUtf8("けざもデータの作成"));
  auto* grid = new QGridLayout;
  QLineEdit* path_box =
      AddNameBox(grid, 0, "13001", "けざもデータファイル名(&N)");
  QLineEdit* player_box =
      AddNameBox(grid, 1, "13002", "プレーヤーデータファイル名(&P)");
  auto* buttons = new QVBoxLayout;
  QPushButton* run = AddButton(buttons, "13003", "作成後実行(&R)");
  QPushButton* make = AddButton(buttons, "1", "作成");
  make->setDefault(true);
  QPushButton* cancel = AddButton(buttons, "2", "取消");
  buttons->addStretch();
  auto* top = new QHBoxLayout(&dialog);
  top->addLayout(grid, 1);
  top->addLayout(buttons);

  // Where the file goes, whole: a relative name is taken against the
  // source file's folder, which the box does not show.
  auto* target = new QLabel;
  target->setObjectName("13004");
  target->setTextFormat(Qt::PlainText);
  target->setWordWrap(true);
  grid->addWidget(target, 4, 0);

  path_box->setText(QString::fromUtf8(PathForDisplay(request.proposed_path)));
  player_box->setText(
      QString::fromUtf8(Cp932ToDisplay(request.proposed_player)));

  // Read back from the boxes, so later comparisons are made against the text the widgets really
  // hold.
  const QString proposed_player = player_box->text();
  const QString proposed_path = path_box->text();
  // A path shown and not edited keeps its bytes, which need not be UTF-8
  // (a folder named in code page 932); its display form is only a picture
  // of them.
  auto typed_path = [&] {
    // Only the final text counts: an edit that is typed back to the shown text yields the original
    // bytes again.
    return path_box->text() == proposed_path ? request.proposed_path
                                             : path_box->text().toStdString();
  };
  auto show_target = [&] {
    const std::string typed = typed_path();
    target->setText(
        typed.empty() || !request.target
            ? QString()
            : QString::fromUtf8("作成先: ") +
                  QString::fromUtf8(PathForDisplay(request.target(typed))));
  };
  // The proposal was set before the connection below exists, so the label needs this first call.
  show_target();
  QObject::connect(path_box, &QLineEdit::textChanged, &dialog, show_target);
  auto accept_with = [&](int id) {
    DataNamesEntry entry;
    entry.quiz_data_path = typed_path();
    entry.player_edited = player_box->text() != proposed_player;
    // An edited name goes out as UTF-8, an untouched one as the bytes proposed; player_edited
    // tells submit which of the two it holds.
    entry.player = entry.player_edited ? player_box->text().toStdString()
                                       : request.proposed_player;
    if (request.submit(entry)) dialog.done(id);
  };
  QObject::connect(make, &QPushButton::clicked, &dialog,
                   [&] { accept_with(1); });
  QObject::connect(run, &QPushButton::clicked, &dialog,
                   [&] { accept_with(kMakeAndRun); });
  QObject::connect(cancel, &QPushButton::clicked, &dialog,
                   [&] { dialog.done(2); });

  dialog.ensurePolished();  // a 3-D look's sizes are the ones measured
  dialog.setFixedSize(dialog.sizeHint().width() + 160,
                      dialog.sizeHint().height());
  path_box->setFocus();
  // Escape or closing the window gives 0 and the cancel button gives 2; both end in the default
  // case.
  switch (dialog.exec()) {
    case 1:
      return DataNamesChoice::kMake;
    case kMakeAndRun:
      return DataNamesChoice::kMakeAndRun;
    default:
      return DataNamesChoice::kCancel;
  }
}

}  // namespace vexlorm
