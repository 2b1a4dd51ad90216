#include "app/qt_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>

#include "app/file_dialog_layout.h"
#include "app/help_window.h"
#include "platform/path_display.h"

namespace vexlorm {

namespace {

QMessageBox::Icon IconFor(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kNone: return QMessageBox::NoIcon;
    case MessageIcon::kInformation: return QMessageBox::Information;
    case MessageIcon::kWarning: return QMessageBox::Warning;
    case MessageIcon::kError: return QMessageBox::Critical;
    case MessageIcon::kQuestion: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QString QtFilterFor(const std::string& description, const std::string& pattern) {
  QString desc = QString::fromUtf8(description);
  QString pat = QString::fromUtf8(pattern);
  QString patterns = pat;
  if (pat != pat.toLower()) patterns += " " + pat.toLower();
  // Qt reads the patterns from the last parentheses of the filter.
  return desc + " (" + patterns + ")";
}

QWidget* QtHost::OwnerFor(MessageOwner owner) const {
  switch (owner) {
    case MessageOwner::kNone: return nullptr;
    case MessageOwner::kActiveDialog:
      if (QWidget* modal = QApplication::activeModalWidget()) return modal;
      return main_window_;
    case MessageOwner::kMainWindow: return main_window_;
  }
  return main_window_;
}

int QtHost::ShowMessage(const MessageBoxRequest& request) {
  QMessageBox box(IconFor(request.icon), QString::fromUtf8(request.title),
                  QString::fromUtf8(request.text), QMessageBox::NoButton,
                  OwnerFor(request.owner));
  // Qt's own "はい"/"いいえ" texts follow the translation of the system;
  // the buttons are set by role so Escape answers Cancel or No.
  switch (request.buttons) {
    case MessageButtons::kOk:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageButtons::kOkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MessageButtons::kYesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MessageButtons::kYesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  const auto set_text = [&](QMessageBox::StandardButton b, const char* text) {
    if (QAbstractButton* button = box.button(b)) button->setText(QString::fromUtf8(text));
  };
  set_text(QMessageBox::Ok, "OK");
  set_text(QMessageBox::Cancel, "キャンセル");
  set_text(QMessageBox::Yes, "はい(&Y)");
  set_text(QMessageBox::No, "いいえ(&N)");
  switch (box.exec()) {
    case QMessageBox::Ok: return kIdOk;
    case QMessageBox::Yes: return kIdYes;
    case QMessageBox::No: return kIdNo;
    default: return kIdCancel;
  }
}

void QtHost::Beep(BeepSound) { QApplication::beep(); }

bool QtHost::RunFileDialog(FileDialogRequest& request) {
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = main_window_;
  QFileDialog dialog(owner, QString::fromUtf8(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  QStringList filters;
  for (const auto& [description, pattern] : request.filters)
    filters << QtFilterFor(description, pattern);
  dialog.setNameFilters(filters);
  if (request.kind == FileDialogRequest::Kind::kSave) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (!request.default_extension.empty())
    dialog.setDefaultSuffix(QString::fromUtf8(request.default_extension));
  if (!request.path.empty()) {
    QFileInfo proposed(
        QFile::decodeName(QByteArray::fromStdString(request.path)));
    if (proposed.isDir()) {
      dialog.setDirectory(proposed.absoluteFilePath());
    } else {
      if (!proposed.path().isEmpty() && proposed.path() != ".")
        dialog.setDirectory(proposed.absolutePath());
      dialog.selectFile(proposed.fileName());
    }
  }
  FitFileDialogColumns(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  const QString chosen = dialog.selectedFiles().first();
  // The dialog lists a name that is not valid UTF-8 with U+FFFD in place of
  // its bytes and cannot give them back; such a path names another file,
  // or none, and nothing is read or written under it.
  const std::string bytes = QFile::encodeName(chosen).toStdString();
  if (HoldsReplacementCharacter(bytes)) {
    ShowFileError(*this, "ファイル名に使えない文字があります", bytes);
    return false;
  }
  request.path = bytes;
  request.file_title = QFileInfo(chosen).fileName().toStdString();
  return true;
}

void QtHost::BeginBusy(const std::string& status) {
  if (status_sink_) status_sink_(QString::fromUtf8(status));
  if (busy_depth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtHost::EndBusy() {
  if (busy_depth_ > 0 && --busy_depth_ == 0) QApplication::restoreOverrideCursor();
}

void QtHost::EndAllBusy() {
  if (busy_depth_ > 0) QApplication::restoreOverrideCursor();
  busy_depth_ = 0;
}

bool QtHost::SetClipboardQuestions(const std::string& data) {
  auto* mime = new QMimeData;
  // The block holds the entries and its terminating NUL.
  QByteArray bytes(data.data(), static_cast<qsizetype>(data.size()));
  bytes.append('\0');
  mime->setData(kQuestionMimeType, bytes);
  QApplication::clipboard()->setMimeData(mime);
  return true;
}

ClipboardState QtHost::GetClipboardQuestions(std::string* data) {
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  if (!mime || !mime->hasFormat(kQuestionMimeType)) return ClipboardState::kAbsent;
  if (data) {
    QByteArray bytes = mime->data(kQuestionMimeType);
    // The string ends at its first NUL, whatever follows in the block.
    qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    data->assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  return ClipboardState::kPresent;
}

ClipboardState QtHost::ClipboardHasQuestions() { return GetClipboardQuestions(nullptr); }

bool QtHost::StartProgram(const std::string& program,
                          const std::vector<std::string>& arguments) {
  QStringList args;
  for (const std::string& a : arguments) args << QString::fromUtf8(a);
  return QProcess::startDetached(QString::fromUtf8(program), args);
}

void QtHost::ShowHelpContents() { vexlorm::ShowHelpContents(main_window_); }

void QtHost::QuitHelp() { vexlorm::QuitHelp(); }

}  // namespace vexlorm
