/*
 * Writes the set as an A4 PDF: all questions are laid out first, then the pages are painted one by
 * one into the same writer, with progress reported in both phases.
 */
#include "proof/proof_pdf.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "proof/proof_pages.h"

namespace vexlorm {

namespace {

constexpr int kStep = 500;  // questions laid out between progress reports

}  // namespace

int WriteProofPdf(const ProofSheetItems& items, QIODevice& out,
                  const std::function<void(int done, int whole)>& progress) {
  QPdfWriter writer(&out);
  writer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                  QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
  writer.setResolution(600);
  writer.setTitle(QString::fromUtf8(items.title));
  writer.setCreator(QStringLiteral("Vexlorm"));
  // The page layout and resolution have to be set before this, as the constructor reads the
  // writer's size and metrics.
  ProofPages pages(items, writer);
  while (!pages.LayOutSome(kStep)) {
    if (progress) progress(pages.laid_out(), items.question_count);
  }
  QPainter painter;
  if (!painter.begin(&writer)) return -1;
  for (int page = 0; page < pages.page_count(); ++page) {
    // Beginning the painter opens the first page, so only later pages ask for a new one.
    if (page > 0 && !writer.newPage()) return -1;
    pages.PaintPage(painter, page);
    if (progress && page % 50 == 0) progress(page, pages.page_count());
  }
  return painter.end() ? pages.page_count() : -1;
}

}  // namespace vexlorm
