/*
 * The environment dialog edits a few settings in place. The constructor fills the controls from
 * the Settings reference, Browse changes only the text box, and accept writes everything back at
 * once. Cancelling therefore needs no undo. The settings and the host are held by reference and
 * must outlive the dialog.
 */
#include "app/environment_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/cp932.h"
#include "platform/cp932_convert.h"
#include "platform/host.h"
#include "settings/settings.h"
#include "ui/dialog_frame.h"

namespace vexlorm {

namespace {
// The box is made without a parent; adding it to the layout of the group hands it to the group.
QCheckBox* AddCheck(QVBoxLayout* layout, const char* id, const char* text,
                    bool on) {
  auto* box = new QCheckBox(QString::fromUtf8(text));
  box->setObjectName(id);
  box->setChecked(on);
  layout->addWidget(box);
  return box;
}
}  // namespace

EnvironmentDialog::EnvironmentDialog(Settings& settings, Host& host,
                                     QWidget* parent)
    : QDialog(parent), settings_(settings), host_(host) {
  setObjectName("17000");
  SetFixedDialogFrame(this);
  ensurePolished();  // a 3-D look's sizes are the ones measured below
  setWindowTitle(QString::fromUtf8("環境設定"));
  auto* group = new QGroupBox;
  group->setObjectName("102");
  auto* checks = new QVBoxLayout(group);
  anchor_ = AddCheck(checks, "17001", "終了時のウィンドウ位置を保存(&W)",
                     settings.anchor);
  buttons_ =
      AddCheck(checks, "17002", "ツールボタンを表示(&B)", settings.buttons);
  genre_selector_ = AddCheck(checks, "17003", "ジャンルセレクタを表示(&G)",
                             settings.genre_selector);
  check_chr_ =
      AddCheck(checks, "17006", "半角チェックを行う(&H)", settings.check_chr);

  auto* label = new QLabel(QString::fromUtf8("出題プログラム(&P)"));
  driver_ = new QLineEdit;
  driver_->setObjectName("17004");
  // File names are case-sensitive here, so the box keeps what is typed.
  driver_->setText(QString::fromUtf8(Cp932ToDisplay(settings.quiz_driver)));
  // Alt+P on the label moves the focus to the text box.
  label->setBuddy(driver_);
  auto* browse = new QPushButton(QString::fromUtf8("参照(&L)..."));
  browse->setObjectName("17005");
  // Otherwise this button would become the default while it has the focus, and Enter would open
  // the file dialog instead of accepting.
  browse->setAutoDefault(false);
  connect(browse, &QPushButton::clicked, this, &EnvironmentDialog::Browse);

  auto* ok = new QPushButton(QString::fromUtf8("了解"));
  ok->setObjectName("1");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &EnvironmentDialog::accept);
  auto* cancel = new QPushButton(QString::fromUtf8("取消"));
  cancel->setObjectName("2");
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &EnvironmentDialog::reject);

  auto* driver_row = new QHBoxLayout;
  driver_row->addWidget(driver_, 1);
  driver_row->addWidget(browse);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* left = new QVBoxLayout;
  left->addWidget(group);
  left->addWidget(label);
  left->addLayout(driver_row);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(buttons);
  // Tab order can be set only between widgets of one window, so this waits until the layouts have
  // placed them all in the dialog.
  setTabOrder(anchor_, buttons_);
  setTabOrder(buttons_, genre_selector_);
  setTabOrder(genre_selector_, check_chr_);
  setTabOrder(check_chr_, driver_);
  setTabOrder(driver_, browse);
  setTabOrder(browse, ok);
  setTabOrder(ok, cancel);
  // The 80 extra pixels go to the left column, the one with a stretch factor, and so widen the
  // text box.
  setFixedSize(sizeHint().width() + 80, sizeHint().height());
}

void EnvironmentDialog::Browse() {
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kOpen;
  request.title = "出題プログラム";
  request.filters = {{"*.EXE", "*.EXE"}, {"*.*", "*.*"}};
  if (host_.RunFileDialog(request))
    driver_->setText(QString::fromUtf8(request.path));
}

void EnvironmentDialog::accept() {
  // The box holds Unicode but the setting is kept in CP932. Converting comes before any setting is
  // touched, so a name that cannot be converted leaves them all unchanged and the dialog open.
  std::optional<std::string> driver =
      Utf8ToCp932(driver_->text().toStdString());
  if (!driver) {
    host_.Beep(BeepSound::kExclamation);
    host_.ShowMessage({"環境設定", "出題プログラムに使えない文字があります",
                       MessageButtons::kOk, MessageIcon::kWarning,
                       MessageOwner::kActiveDialog});
    driver_->setFocus();
    return;
  }
  settings_.anchor = anchor_->isChecked();
  settings_.buttons = buttons_->isChecked();
  settings_.genre_selector = genre_selector_->isChecked();
  settings_.check_chr = check_chr_->isChecked();
  // The name is limited to 255 bytes without splitting a double-byte character at the cut.
  settings_.quiz_driver = std::string(CutAtCharBoundary(*driver, 255));
  QDialog::accept();
}

// Gives 1 when the settings were taken over and 0 on cancel. They change in memory only; writing
// the INI file is left to the caller.
int RunEnvironmentDialog(QWidget* owner, Settings& settings, Host& host) {
  EnvironmentDialog dialog(settings, host, owner);
  return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

}  // namespace vexlorm
