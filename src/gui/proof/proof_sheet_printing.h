// The proof sheet on paper: the pages ProofPages lays out, through the
// print dialog (which also prints to PDF) or in the print preview. Both lay
// the pages out in steps under a progress dialog with a cancel button, so
// that the window keeps answering for a set of any size, and a preview
// paints only the page on screen.
#ifndef VEXLORM_PROOF_PROOF_SHEET_PRINTING_H_
#define VEXLORM_PROOF_PROOF_SHEET_PRINTING_H_

#include "proof/proof_sheet_items.h"

class QPrinter;
class QWidget;

namespace vexlorm {

// Modal over `owner`; return when done or closed.
void PrintProofSheet(QWidget* owner, const ProofSheetItems& items);
void PreviewProofSheet(QWidget* owner, const ProofSheetItems& items);

enum class PrintOutcome { kPrinted, kCancelled, kFailed };

// Lays out and prints every page on `printer` (already set up), with the
// progress dialog over `owner`. A cancel or a printer that cannot be
// opened is told in a message box; nothing is left half-printed without a
// word. `pages` (may be null) gets the number printed.
PrintOutcome PrintPages(QWidget* owner, const ProofSheetItems& items,
                        QPrinter& printer, int* pages = nullptr);

}  // namespace vexlorm

#endif  // VEXLORM_PROOF_PROOF_SHEET_PRINTING_H_
