// CTL3DV2.DLL: the three-dimensional look of the program's dialogs. Once an
// instance has registered and asked for automatic subclassing, every dialog
// that opens gets light-grey faces with bevelled edit fields, lists and
// buttons. Unregistering the last instance takes the look off again.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// Set on a dressed dialog; holds the style sheet the dialog had of its own.
constexpr char kLookProperty[] = "vexlormCtl3dLook";
// The palette a dressed dialog had, and whether it was its own.
constexpr char kOwnPaletteProperty[] = "vexlormCtl3dPalette";
constexpr char kHadOwnPaletteProperty[] = "vexlormCtl3dHadPalette";

QPalette LookPalette(QPalette palette) {
  const QColor face(192, 192, 192);
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::Button, face);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::ButtonText, Qt::black);
  palette.setColor(QPalette::Light, Qt::white);
  palette.setColor(QPalette::Midlight, QColor(223, 223, 223));
  palette.setColor(QPalette::Mid, QColor(160, 160, 160));
  palette.setColor(QPalette::Dark, QColor(128, 128, 128));
  palette.setColor(QPalette::Shadow, QColor(64, 64, 64));
  return palette;
}

// Colours and bevels only: no rule sets a size or a padding wider than the
// native one, so every control keeps its own size hint. Check boxes and
// radio buttons get a solid face colour: the style draws their indicator's
// outline from it, and a transparent one left no box at all. Text boxes keep an
// inner margin, so their first character does not touch the bevel.
const char kLookSheet[] = R"(
QDialog { background-color: #c0c0c0; }
QDialog QLabel { color: black; }
QDialog QCheckBox, QDialog QRadioButton { color: black; background-color: #c0c0c0; }
QDialog QLineEdit, QDialog QTextEdit, QDialog QPlainTextEdit,
QDialog QListView, QDialog QTreeView, QDialog QTableView {
  background-color: white; color: black;
  border-style: solid; border-width: 2px;
  border-top-color: #808080; border-left-color: #808080;
  border-bottom-color: #ffffff; border-right-color: #ffffff;
}
QDialog QLineEdit { padding: 1px 2px; }
QDialog QLineEdit:disabled { background-color: #c0c0c0; color: #808080; }
QDialog QPushButton {
  background-color: #c0c0c0; color: black;
  padding: 2px 6px;
  border-style: solid; border-width: 2px;
  border-top-color: #ffffff; border-left-color: #ffffff;
  border-bottom-color: #404040; border-right-color: #404040;
}
QDialog QPushButton:default { border-bottom-color: #000000; border-right-color: #000000; }
QDialog QPushButton:pressed {
  border-top-color: #404040; border-left-color: #404040;
  border-bottom-color: #ffffff; border-right-color: #ffffff;
  padding: 3px 5px 1px 7px;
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
    // The faces' colours in the palette too: the style draws the native
    // indicators and outlines of check boxes from it.
    dialog->setProperty(kOwnPaletteProperty, dialog->palette());
    dialog->setProperty(kHadOwnPaletteProperty,
                        dialog->testAttribute(Qt::WA_SetPalette));
    dialog->setPalette(LookPalette(dialog->palette()));
    dialog->setStyleSheet(QString::fromLatin1(kLookSheet) + own);
    dressed_.emplace_back(dialog);
  }

  void TakeOff() {
    for (const QPointer<QWidget>& dialog : dressed_) {
      if (!dialog) continue;
      const QString own = dialog->property(kLookProperty).toString();
      dialog->setProperty(kLookProperty, QVariant());
      dialog->setStyleSheet(own);
      if (dialog->property(kHadOwnPaletteProperty).toBool()) {
        dialog->setPalette(
            dialog->property(kOwnPaletteProperty).value<QPalette>());
      } else {
        dialog->setPalette(QPalette());
      }
    }
    dressed_.clear();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Dressed when first polished, before the dialog's layout asks its
    // controls for their size hints; a look put on at showing would change
    // the controls after the dialog has been laid out for plain ones.
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show) {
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
