/*
 * Shows one page of a finished layout at a time, drawn from the layout whenever the view repaints.
 * Buttons and keys go through ShowPage, which settles the page number, updates the label and
 * buttons and asks the view to repaint; the view then calls RenderPage for an image of the size it
 * needs. The dialog borrows the layout and the device it was measured on, and only announces a
 * wish to print through PrintAsked.
 */
#include "proof/proof_preview_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "proof/proof_pages.h"

namespace vexlorm {

// Paints the dialog's current page, white on grey, as large as fits.
class ProofPreviewDialog::PageView : public QWidget {
 public:
  explicit PageView(ProofPreviewDialog* dialog)
      : QWidget(dialog), dialog_(dialog) {
    setObjectName(QStringLiteral("page"));
    setMinimumSize(fontMetrics().averageCharWidth() * 30,
                   fontMetrics().lineSpacing() * 16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    const QSizeF page(dialog_->device_.width(), dialog_->device_.height());
    const int margin = fontMetrics().lineSpacing() / 2;
    // The largest size with the page's proportions that leaves half a text line free on each side.
    QSizeF fit =
        page.scaled(QSizeF(width() - 2 * margin, height() - 2 * margin),
                    Qt::KeepAspectRatio);
    const qreal ratio = devicePixelRatioF();
    // Rendered in physical pixels for a sharp page on a scaled screen: a fit 400 wide at ratio 2
    // gives an image 800 pixels wide, drawn into a target of 400.
    const QImage image = dialog_->RenderPage(
        dialog_->page_, static_cast<int>(fit.width() * ratio));
    const QRectF target(
        QPointF((width() - fit.width()) / 2, (height() - fit.height()) / 2),
        fit);
    painter.drawImage(target, image);
  }

 private:
  ProofPreviewDialog* dialog_;
};

ProofPreviewDialog::ProofPreviewDialog(const ProofPages& pages,
                                       const QPaintDevice& device,
                                       QWidget* owner)
    : QDialog(owner), pages_(pages), device_(device) {
  setObjectName(QStringLiteral("printpreview"));
  setWindowTitle(QStringLiteral("印刷プレビュー"));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  previous_ = new QPushButton(QStringLiteral("前のページ"), this);
  previous_->setObjectName(QStringLiteral("previous"));
  next_ = new QPushButton(QStringLiteral("次のページ"), this);
  next_->setObjectName(QStringLiteral("next"));
  where_ = new QLabel(this);
  where_->setObjectName(QStringLiteral("where"));
  auto* print = new QPushButton(QStringLiteral("印刷..."), this);
  print->setObjectName(QStringLiteral("printbutton"));
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("close"));
  bar->addWidget(previous_);
  bar->addWidget(next_);
  bar->addWidget(where_);
  bar->addStretch();
  bar->addWidget(print);
  bar->addWidget(close);
  layout->addLayout(bar);
  view_ = new PageView(this);
  layout->addWidget(view_, 1);
  connect(previous_, &QPushButton::clicked, this,
          [this] { ShowPage(page_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
  connect(print, &QPushButton::clicked, this, &ProofPreviewDialog::PrintAsked);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  const QFontMetrics metrics = fontMetrics();
  resize(metrics.averageCharWidth() * 80, metrics.lineSpacing() * 40);
  // Comes last, since it uses the label, both buttons and the view.
  ShowPage(0);
}

void ProofPreviewDialog::ShowPage(int page) {
  // Any number is accepted and brought into range, so callers may pass page_ - 1 or page_ + 1
  // unchecked; with no pages the result is 0.
  page_ = std::clamp(page, 0, std::max(0, pages_.page_count() - 1));
  where_->setText(
      QStringLiteral("%1 / %2 ページ").arg(page_ + 1).arg(pages_.page_count()));
  previous_->setEnabled(page_ > 0);
  next_->setEnabled(page_ + 1 < pages_.page_count());
  view_->update();
}

QImage ProofPreviewDialog::RenderPage(int page, int width) const {
  // Maps device units to image pixels, and sets the height too: for a device 4000 by 6000, a width
  // of 800 gives a scale of 0.2 and an image 1200 high.
  const double scale = static_cast<double>(width) / device_.width();
  QImage image(width, std::max(1, static_cast<int>(device_.height() * scale)),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  // The image counts as the printer's resolution, so the type takes the
  // sizes the layout measured; the painter's scale then brings the page
  // down to the screen.
  image.setDotsPerMeterX(qRound(device_.logicalDpiX() / 0.0254));
  // At 0.0254 metres to the inch, 600 dpi becomes 23622 dots per metre.
  image.setDotsPerMeterY(qRound(device_.logicalDpiY() / 0.0254));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(scale, scale);
  pages_.PaintPage(painter, page);
  return image;
}

void ProofPreviewDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown:
      ShowPage(page_ + 1);
      return;
    case Qt::Key_PageUp:
      ShowPage(page_ - 1);
      return;
    case Qt::Key_Home:
      ShowPage(0);
      return;
    case Qt::Key_End:
      ShowPage(pages_.page_count() - 1);
      return;
    default:
      // Keys not handled here go to QDialog, which closes the dialog on Escape.
      QDialog::keyPressEvent(event);
  }
}

}  // namespace vexlorm
