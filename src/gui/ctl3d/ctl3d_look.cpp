// CTL3DV2.DLL: the three-dimensional look of the program's dialogs. Once an
// instance has registered and asked for automatic subclassing, every dialog
// that opens gets light-grey faces with bevelled edit fields, lists and
// buttons. Unregistering the last instance takes the look off again.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// Set on a dressed dialog; holds the style sheet the dialog had of its own.
constexpr char kLookProperty[] = "vexlormCtl3dLook";

const char kLookSheet[] = R"(
QDialog { background-color: #c0c0c0; }
QDialog QLabel, QDialog QCheckBox, QDialog QRadioButton { color: black; background: transparent; }
QDialog QLineEdit, QDialog QTextEdit, QDialog QPlainTextEdit,
QDialog QListView, QDialog QTreeView, QDialog QTableView {
  background-color: white; color: black;
  border-style: solid; border-width: 2px;
  border-top-color: #808080; border-left-color: #808080;
  border-bottom-color: #ffffff; border-right-color: #ffffff;
}
QDialog QLineEdit:disabled { background-color: #c0c0c0; color: #808080; }
QDialog QPushButton {
  background-color: #c0c0c0; color: black;
  min-width: 64px; min-height: 18px; padding: 2px 8px;
  border-style: solid; border-width: 2px;
  border-top-color: #ffffff; border-left-color: #ffffff;
  border-bottom-color: #404040; border-right-color: #404040;
}
QDialog QPushButton:default { border-bottom-color: #000000; border-right-color: #000000; }
QDialog QPushButton:pressed {
  border-top-color: #404040; border-left-color: #404040;
  border-bottom-color: #ffffff; border-right-color: #ffffff;
  padding: 3px 7px 1px 9px;
}
QDialog QPushButton:disabled { color: #808080; }
QDialog QGroupBox {
  border-style: solid; border-width: 1px;
  border-top-color: #808080; border-left-color: #808080;
  border-bottom-color: #ffffff; border-right-color: #ffffff;
  margin-top: 8px; padding-top: 4px;
}
QDialog QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }
)";

class DialogLook : public QObject {
 public:
  void Apply(QWidget* dialog) {
    if (dialog->property(kLookProperty).isValid()) return;
    // A dialog's own sheet follows ours, so its rules win over ours of the
    // same weight; it comes back alone when the look is taken off.
    const QString own = dialog->styleSheet();
    dialog->setProperty(kLookProperty, own);
    dialog->setStyleSheet(QString::fromLatin1(kLookSheet) + own);
    dressed_.emplace_back(dialog);
  }

  void TakeOff() {
    for (const QPointer<QWidget>& dialog : dressed_) {
      if (!dialog) continue;
      const QString own = dialog->property(kLookProperty).toString();
      dialog->setProperty(kLookProperty, QVariant());
      dialog->setStyleSheet(own);
    }
    dressed_.clear();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* widget = qobject_cast<QDialog*>(watched);
      if (widget && widget->isWindow()) Apply(widget);
    }
    return false;
  }

 private:
  std::vector<QPointer<QWidget>> dressed_;
};

std::vector<void*>& Registered() {
  static std::vector<void*> instances;
  return instances;
}

DialogLook*& Look() {
  static DialogLook* look = nullptr;
  return look;
}

bool IsRegistered(void* instance) {
  const std::vector<void*>& all = Registered();
  return std::find(all.begin(), all.end(), instance) != all.end();
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int Ctl3dRegister(void* instance) {
  if (!IsRegistered(instance)) Registered().push_back(instance);
  return 1;
}

__attribute__((visibility("default"))) int Ctl3dAutoSubclass(void* instance) {
  if (!IsRegistered(instance) || !qApp) return 0;
  if (!Look()) {
    Look() = new DialogLook;
    qApp->installEventFilter(Look());
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(window);
      if (dialog && dialog->isVisible()) Look()->Apply(dialog);
    }
  }
  return 1;
}

__attribute__((visibility("default"))) int Ctl3dUnregister(void* instance) {
  std::vector<void*>& all = Registered();
  all.erase(std::remove(all.begin(), all.end(), instance), all.end());
  if (all.empty() && Look()) {
    if (qApp) qApp->removeEventFilter(Look());
    Look()->TakeOff();
    delete Look();
    Look() = nullptr;
  }
  return 1;
}

}  // extern "C"
