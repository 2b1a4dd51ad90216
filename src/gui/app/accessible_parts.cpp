/*
 * Tells assistive technology what two kinds of plain widget are, through a factory Qt asks for
 * accessible interfaces. MarkAsStatusLine only leaves a property on a label; PartFactory reads it
 * when the interface is made. Qt caches that interface, so a label has to be marked before it is
 * first queried.
 */
#include "app/accessible_parts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>

namespace vexlorm {

namespace {

constexpr char kRoleProperty[] = "vexlormAccessibleRole";
constexpr char kStatusLine[] = "statusline";

class StatusLineAccessible : public QAccessibleWidget {
 public:
  explicit StatusLineAccessible(QLabel* label)
      : QAccessibleWidget(label, QAccessible::StatusBar) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name || t == QAccessible::Value)
      return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

// Qt tries the class name first, then each base class's, so a QLabel subclass arrives here too;
// null passes the object on.
QAccessibleInterface* PartFactory(const QString& key, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (key == QLatin1String("vexlorm::Toolbar"))
    return new QAccessibleWidget(widget, QAccessible::ToolBar);
  if (key == QLatin1String("QLabel") &&
      object->property(kRoleProperty).toString() == QLatin1String(kStatusLine))
    return new StatusLineAccessible(static_cast<QLabel*>(widget));
  return nullptr;
}

}  // namespace

void InstallAccessibleParts() {
  static const bool installed = [] {
    QAccessible::installFactory(PartFactory);
    return true;
  }();
  (void)installed;
}

void MarkAsStatusLine(QWidget* label) {
  label->setProperty(kRoleProperty, QString::fromLatin1(kStatusLine));
}

}  // namespace vexlorm
