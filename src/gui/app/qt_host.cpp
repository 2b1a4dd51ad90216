#include "app/qt_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>

#include "app/file_dialog_layout.h"
#include "app/help_window.h"
#include "platform/path_display.h"
#include "ui/dialog_frame.h"

namespace vexlorm {

namespace {

QMessageBox::Icon IconFor(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kNone:
      return QMessageBox::NoIcon;
    case MessageIcon::kInformation:
      return QMessageBox::Information;
    case MessageIcon::kWarning:
      return QMessageBox::Warning;
    case MessageIcon::kError:
      return QMessageBox::Critical;
    case MessageIcon::kQuestion:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// After a modal box or dialog, unless another is still open: the main
// window is made active again, so the keys reach the list that had the
// focus and not a window that is gone.
void ReturnToMainWindow(QWidget* main_window) {
  if (!main_window || !main_window->isVisible()) return;
  if (QApplication::activeModalWidget()) return;
  main_window->activateWindow();
}

}  // namespace

QString QtFilterFor(const std::string& description,
                    const std::string& pattern) {
  QString desc = QString::fromUtf8(description);
  // Qt separates a filter's patterns by spaces only.
  QString pat = QString::fromUtf8(pattern).replace(';', ' ');
  QString patterns = pat;
  if (pat != pat.toLower()) patterns += " " + pat.toLower();
  // Qt reads the patterns from the last parentheses of the filter. When the
  // description ends in the very same patterns, it says them once.
  const qsizetype open = desc.lastIndexOf('(');
  if (desc.endsWith(')') && open >= 0 &&
      QString(desc.mid(open + 1, desc.size() - open - 2)).replace(';', ' ') ==
          patterns)
    return desc.left(open + 1) + patterns + ")";
  return desc + " (" + patterns + ")";
}

QWidget* QtHost::OwnerFor(MessageOwner owner) const {
  switch (owner) {
    case MessageOwner::kNone:
      return nullptr;
    case MessageOwner::kActiveDialog:
      if (QWidget* modal = QApplication::activeModalWidget()) return modal;
      return main_window_;
    case MessageOwner::kMainWindow:
      return main_window_;
  }
  return main_window_;
}

namespace {

// Notes Escape pressed in a message box and the window system's close.
class EscapeWatch : public QObject {
 public:
  bool seen = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A box's own close after a button (done) is not spontaneous.
    if ((event->type() == QEvent::Close && event->spontaneous()) ||
        (event->type() == QEvent::KeyPress &&
         static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)))
      seen = true;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

MessageResult QtHost::ShowMessage(const MessageBoxRequest& request) {
  QMessageBox box(IconFor(request.icon), QString::fromUtf8(request.title),
                  QString::fromUtf8(request.text), QMessageBox::NoButton,
                  OwnerFor(request.owner), kFixedDialogFlags);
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
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No |
                             QMessageBox::Cancel);
      break;
  }
  const auto set_text = [&](QMessageBox::StandardButton b, const char* text) {
    if (QAbstractButton* button = box.button(b))
      button->setText(QString::fromUtf8(text));
  };
  set_text(QMessageBox::Ok, "OK");
  set_text(QMessageBox::Cancel, "キャンセル");
  set_text(QMessageBox::Yes, "はい(&Y)");
  set_text(QMessageBox::No, "いいえ(&N)");
  // Escape and the window's close press the box's escape button (No or
  // Cancel); noted here, they answer nothing where only buttons may.
  EscapeWatch escape;
  if (request.button_answers_only) box.installEventFilter(&escape);
  const int answer = box.exec();
  box.hide();
  ReturnToMainWindow(main_window_);
  if (escape.seen) return MessageResult::kCancel;
  switch (answer) {
    case QMessageBox::Ok:
      return MessageResult::kOk;
    case QMessageBox::Yes:
      return MessageResult::kYes;
    case QMessageBox::No:
      return MessageResult::kNo;
    default:
      return MessageResult::kCancel;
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
  if (request.selected_filter > 0 && request.selected_filter < filters.size())
    dialog.selectNameFilter(filters[request.selected_filter]);
  if (request.kind == FileDialogRequest::Kind::kSave) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (!request.default_extension.empty()) {
    dialog.setDefaultSuffix(QString::fromUtf8(request.default_extension));
    // A name typed without extension takes the selected filter's, when
    // that filter names one.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, &request, filters](const QString& filter) {
          const qsizetype i = filters.indexOf(filter);
          if (i < 0) return;
          const std::string& pattern = request.filters[i].second;
          if (pattern.rfind("*.", 0) == 0 &&
              pattern.find_first_of(";*?", 2) == std::string::npos)
            dialog.setDefaultSuffix(QString::fromUtf8(pattern.substr(2)));
        });
  }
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
  const bool chosen_file =
      dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  dialog.hide();
  ReturnToMainWindow(main_window_);
  if (!chosen_file) return false;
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
  const qsizetype selected = filters.indexOf(dialog.selectedNameFilter());
  if (selected >= 0) request.selected_filter = static_cast<int>(selected);
  return true;
}

void QtHost::BeginBusy(const std::string& status) {
  if (status_sink_) status_sink_(QString::fromUtf8(status));
  if (busy_depth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtHost::EndBusy() {
  if (busy_depth_ > 0 && --busy_depth_ == 0)
    QApplication::restoreOverrideCursor();
}

void QtHost::EndAllBusy() {
  if (busy_depth_ > 0) QApplication::restoreOverrideCursor();
  busy_depth_ = 0;
}

bool QtHost::SetClipboardQuestions(const std::string& data,
                                   const std::string& plain_text) {
  auto* mime = new QMimeData;
  // The block holds the entries and its terminating NUL.
  QByteArray bytes(data.data(), static_cast<qsizetype>(data.size()));
  bytes.append('\0');
  mime->setData(kQuestionMimeType, bytes);
  // One QMimeData for both: each setMimeData replaces the whole clipboard.
  mime->setText(QString::fromUtf8(plain_text));
  QApplication::clipboard()->setMimeData(mime);
  return true;
}

ClipboardState QtHost::GetClipboardQuestions(std::string* data) {
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  if (!mime || !mime->hasFormat(kQuestionMimeType))
    return ClipboardState::kAbsent;
  if (data) {
    QByteArray bytes = mime->data(kQuestionMimeType);
    // The string ends at its first NUL, whatever follows in the block.
    qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    data->assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  return ClipboardState::kPresent;
}

ClipboardState QtHost::ClipboardHasQuestions() {
  return GetClipboardQuestions(nullptr);
}

ClipboardState QtHost::GetClipboardRows(std::string* text, bool* csv) {
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  if (!mime) return ClipboardState::kAbsent;
  QByteArray bytes;
  bool is_csv = false;
  if (mime->hasFormat("text/tab-separated-values")) {
    bytes = mime->data("text/tab-separated-values");
  } else if (mime->hasFormat("text/csv")) {
    bytes = mime->data("text/csv");
    is_csv = true;
  } else if (mime->hasText() && mime->text().contains(QLatin1Char('\t'))) {
    bytes = mime->text().toUtf8();
  } else {
    return ClipboardState::kAbsent;
  }
  if (text)
    text->assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (csv) *csv = is_csv;
  return ClipboardState::kPresent;
}

bool QtHost::StartProgram(const std::string& program,
                          const std::vector<std::string>& arguments) {
  QStringList args;
  for (const std::string& a : arguments) args << QString::fromUtf8(a);
  return QProcess::startDetached(QString::fromUtf8(program), args);
}

void QtHost::ShowHelpContents() { vexlorm::ShowHelpContents(main_window_); }

void QtHost::QuitHelp() { vexlorm::QuitHelp(); }

}  // namespace vexlorm
