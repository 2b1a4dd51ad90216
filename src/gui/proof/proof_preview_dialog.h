// The print preview of laid-out proof pages: one page at a time, fitted to
// the window and painted only when shown, with buttons (and PageUp,
// PageDown, Home, End) to turn the pages and one to print.
#ifndef VEXLORM_PROOF_PROOF_PREVIEW_DIALOG_H_
#define VEXLORM_PROOF_PROOF_PREVIEW_DIALOG_H_

#include <QDialog>
#include <QImage>

class QLabel;
class QPaintDevice;
class QPushButton;

namespace vexlorm {

class ProofPages;

class ProofPreviewDialog : public QDialog {
  Q_OBJECT
 public:
  // `pages`, finished, and `device`, the one they were laid out for, must
  // outlive the dialog.
  ProofPreviewDialog(const ProofPages& pages, const QPaintDevice& device,
                     QWidget* owner);

  int page() const { return page_; }
  void ShowPage(int page);
  // The page as painted on screen at `width` pixels (for tests, and the
  // view).
  QImage RenderPage(int page, int width) const;

 signals:
  void PrintAsked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class PageView;
  const ProofPages& pages_;
  const QPaintDevice& device_;
  int page_ = 0;
  PageView* view_ = nullptr;
  QLabel* where_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
};

}  // namespace vexlorm

#endif  // VEXLORM_PROOF_PROOF_PREVIEW_DIALOG_H_
