// The proof sheet on paper: the page the core lays out, rendered by Qt's
// rich-text document, through the print dialog (which also prints to PDF)
// or in the print preview.
#ifndef VEXLORM_PROOF_PROOF_SHEET_PRINTING_H_
#define VEXLORM_PROOF_PROOF_SHEET_PRINTING_H_

#include <string>

class QWidget;

namespace vexlorm {

// `html` is the proof sheet (UTF-8). Modal over `owner`; returns when the
// dialog is closed.
void PrintProofSheet(QWidget* owner, const std::string& html);
void PreviewProofSheet(QWidget* owner, const std::string& html);

}  // namespace vexlorm

#endif  // VEXLORM_PROOF_PROOF_SHEET_PRINTING_H_
