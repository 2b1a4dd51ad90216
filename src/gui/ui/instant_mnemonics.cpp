#include "ui/instant_mnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QShortcutEvent>

namespace vexlorm {

namespace {

// Watches the whole application for a button's own shortcut. An ambiguous
// one (two buttons of a dialog with one mnemonic) is left to Qt, which then
// moves the focus between them.
class InstantMnemonics : public QObject {
 public:
  explicit InstantMnemonics(QObject* parent) : QObject(parent) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Shortcut) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !button->isEnabled()) return false;
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    if (shortcut->isAmbiguous() || shortcut->key() != button->shortcut())
      return false;
    button->click();
    return true;
  }
};

}  // namespace

void UseInstantMnemonics() {
  // Goes with the application it was installed on.
  static QPointer<InstantMnemonics> installed;
  if (!qApp || installed) return;
  installed = new InstantMnemonics(qApp);
  qApp->installEventFilter(installed);
}

}  // namespace vexlorm
