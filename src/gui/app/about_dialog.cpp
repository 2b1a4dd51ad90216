/*
 * Builds the version box and runs it modally; the call returns once the box is closed. The dialog
 * lives on the stack and owns its widgets as their Qt parent, so they go when it does.
 */
#include "app/about_dialog.h"

#include <QDialog>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "ui/dialog_frame.h"
#include "ui/qt_resources.h"
#include "version/version.h"

namespace vexlorm {

namespace {

constexpr char kMakerNotice[] = "Copyright (C) Vexlorm 開発チーム";

QLabel* RightAligned(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

void RunAboutDialog(QWidget* owner) {
  // Must precede the use of the ":/vexlorm/icon.png" resource path below.
  EnsureResources();
  QDialog dialog(owner);
  dialog.setObjectName(QStringLiteral("11000"));
  SetFixedDialogFrame(&dialog);
  dialog.setWindowTitle(QString::fromUtf8("バージョン情報"));

  auto* icon = new QLabel(&dialog);
  icon->setPixmap(QIcon(QStringLiteral(":/vexlorm/icon.png")).pixmap(32, 32));
  icon->setObjectName(QStringLiteral("icon"));

  auto* ok = new QPushButton(QString::fromUtf8("了解"), &dialog);
  ok->setObjectName(QStringLiteral("1"));
  ok->setDefault(true);
  // Any command ends the box with 1.
  QObject::connect(ok, &QPushButton::clicked, &dialog,
                   [&dialog] { dialog.done(1); });

  auto* layout = new QGridLayout(&dialog);
  // The icon spans the three text rows in column 0, and the button below spans both columns.
  layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
  layout->addWidget(RightAligned(QStringLiteral("Vexlorm"), &dialog), 0, 1);
  layout->addWidget(
      RightAligned(QStringLiteral("version ") + QLatin1String(kVersionNumber),
                   &dialog),
      1, 1);
  layout->addWidget(RightAligned(QString::fromUtf8(kMakerNotice), &dialog), 2,
                    1);
  layout->addWidget(ok, 3, 0, 1, 2, Qt::AlignHCenter);
  layout->setColumnStretch(1, 1);
  // Ties the dialog to the size its layout asks for, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  dialog.exec();
}

}  // namespace vexlorm
