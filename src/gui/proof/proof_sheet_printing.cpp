/*
 * Runs printing and preview from the user's side: dialogs, progress, cancelling and messages. A
 * sheet is first laid out in steps for one particular printer; printing then paints its pages onto
 * that printer in order, while the preview hands the layout to a dialog. Layout and printing let
 * waiting events run between steps, so that the cancel button works although everything happens in
 * one call.
 */
#include "proof/proof_sheet_printing.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <algorithm>
#include <memory>

#include "proof/proof_pages.h"
#include "proof/proof_preview_dialog.h"

namespace vexlorm {

namespace {

constexpr int kLayoutStep = 200;  // questions between two looks at the events

void Tell(QWidget* owner, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok,
                  owner);
  box.setObjectName(QStringLiteral("printmessage"));
  box.exec();
}

// Null means the user cancelled, and the unfinished layout is dropped. The result keeps references
// to `items` and `device`, so both must outlive it.
std::unique_ptr<ProofPages> LayOutWithProgress(QWidget* owner,
                                               const ProofSheetItems& items,
                                               QPaintDevice& device) {
  auto pages = std::make_unique<ProofPages>(items, device);
  // The maximum is at least 1 because QProgressDialog shows a mere busy indicator when both ends
  // are 0.
  QProgressDialog progress(QStringLiteral("ページを組んでいます..."),
                           QStringLiteral("中止"), 0,
                           std::max(1, items.question_count), owner);
  progress.setObjectName(QStringLiteral("printprogress"));
  progress.setWindowTitle(QStringLiteral("印刷"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(300);
  while (!pages->LayOutSome(kLayoutStep)) {
    progress.setValue(pages->laid_out());
    // Lets a click on the cancel button arrive before wasCanceled is read.
    QCoreApplication::processEvents();
    if (progress.wasCanceled()) return nullptr;
  }
  return pages;
}

}  // namespace

// `printed`, if given, stays 0 unless the whole job succeeds, even when some pages were already
// painted.
PrintOutcome PrintPages(QWidget* owner, const ProofSheetItems& items,
                        QPrinter& printer, int* printed) {
  if (printed) *printed = 0;
  const QString title = QStringLiteral("印刷");
  // Laid out before the painter begins, so a cancel at this point starts no print job.
  std::unique_ptr<ProofPages> pages = LayOutWithProgress(owner, items, printer);
  if (!pages) {
    Tell(owner, title, QStringLiteral("印刷を中止しました"));
    return PrintOutcome::kCancelled;
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    Tell(owner, title,
         QStringLiteral("プリンタを開けません\n%1").arg(printer.printerName()));
    return PrintOutcome::kFailed;
  }
  QProgressDialog progress(QStringLiteral("印刷しています..."),
                           QStringLiteral("中止"), 0, pages->page_count(),
                           owner);
  progress.setObjectName(QStringLiteral("printprogress"));
  progress.setWindowTitle(title);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(300);
  for (int page = 0; page < pages->page_count(); ++page) {
    if (page > 0 && !printer.newPage()) {
      painter.end();
      Tell(owner, title, QStringLiteral("印刷できませんでした"));
      return PrintOutcome::kFailed;
    }
    pages->PaintPage(painter, page);
    progress.setValue(page + 1);
    progress.setLabelText(QStringLiteral("印刷しています... %1 / %2 ページ")
                              .arg(page + 1)
                              .arg(pages->page_count()));
    QCoreApplication::processEvents();
    if (progress.wasCanceled()) {
      // Called while the painter is still active, to ask for the job to be dropped rather than
      // finished with the pages painted so far.
      printer.abort();
      painter.end();
      Tell(owner, title,
           QStringLiteral("印刷を中止しました (%1 / %2 ページ)")
               .arg(page + 1)
               .arg(pages->page_count()));
      return PrintOutcome::kCancelled;
    }
  }
  // The job is completed here, so a failure can still turn up after the last page.
  if (!painter.end()) {
    Tell(owner, title, QStringLiteral("印刷できませんでした"));
    return PrintOutcome::kFailed;
  }
  if (printed) *printed = pages->page_count();
  return PrintOutcome::kPrinted;
}

void PrintProofSheet(QWidget* owner, const ProofSheetItems& items) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, owner);
  dialog.setObjectName("print");
  dialog.setWindowTitle(QString::fromUtf8("印刷"));
  if (dialog.exec() != QDialog::Accepted) return;
  PrintPages(owner, items, printer);
}

void PreviewProofSheet(QWidget* owner, const ProofSheetItems& items) {
  // With no printer chosen yet, the preview is measured on a default QPrinter.
  QPrinter printer(QPrinter::HighResolution);
  std::unique_ptr<ProofPages> pages = LayOutWithProgress(owner, items, printer);
  if (!pages) return;
  ProofPreviewDialog dialog(*pages, printer, owner);
  // The preview's own print button prints the same pages on the printer
  // chosen there.
  QObject::connect(&dialog, &ProofPreviewDialog::PrintAsked, &dialog,
                   [&dialog, &items] {
                     // PrintPages lays the sheet out again for this printer, since the preview's
                     // layout fits only the page size and resolution it was measured with.
                     QPrinter target(QPrinter::HighResolution);
                     QPrintDialog choose(&target, &dialog);
                     choose.setObjectName("print");
                     choose.setWindowTitle(QString::fromUtf8("印刷"));
                     if (choose.exec() == QDialog::Accepted)
                       PrintPages(&dialog, items, target);
                   });
  dialog.exec();
}

}  // namespace vexlorm
