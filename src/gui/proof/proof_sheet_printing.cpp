/*
 * Turns an HTML string into a QTextDocument and sends it to a QPrinter, either after the print
 * dialog is accepted or whenever the preview asks for a paint. Each call builds its own document,
 * printer and dialog, so no choice carries over here to the next call.
 */
#include "proof/proof_sheet_printing.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace vexlorm {

void PrintProofSheet(QWidget* owner, const std::string& html) {
  QTextDocument page;
  page.setHtml(QString::fromUtf8(html));
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, owner);
  dialog.setObjectName("print");
  dialog.setWindowTitle(QString::fromUtf8("印刷"));
  // Cancelling leaves before anything is sent to the printer.
  if (dialog.exec() != QDialog::Accepted) return;
  page.print(&printer);
}

void PreviewProofSheet(QWidget* owner, const std::string& html) {
  QTextDocument page;
  page.setHtml(QString::fromUtf8(html));
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog dialog(&printer, owner);
  dialog.setObjectName("printpreview");
  dialog.setWindowTitle(QString::fromUtf8("印刷プレビュー"));
  // The preview's own print button prints the same page.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&page](QPrinter* target) { page.print(target); });
  // exec() blocks until the preview closes, so `page`, which the lambda holds by reference, is
  // still alive at each paintRequested.
  dialog.exec();
}

}  // namespace vexlorm
