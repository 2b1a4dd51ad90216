// The proof sheet's pages as a PDF document, with Qt's PDF writer: A4,
// margins of 15 mm, fonts embedded. Needs a QGuiApplication (the offscreen
// platform will do, so it runs with no display).
#ifndef VEXLORM_PROOF_PROOF_PDF_H_
#define VEXLORM_PROOF_PROOF_PDF_H_

#include <functional>

#include "proof/proof_sheet_items.h"

class QIODevice;

namespace vexlorm {

// Writes every page into `out`; the number of pages, or -1 when the writer
// failed. `progress` (may be empty) is told the questions laid out and
// then the pages painted, each against its whole.
int WriteProofPdf(const ProofSheetItems& items, QIODevice& out,
                  const std::function<void(int done, int whole)>& progress);

}  // namespace vexlorm

#endif  // VEXLORM_PROOF_PROOF_PDF_H_
