#include "ui/selector_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QPalette>

#include "ui/paint_bar.h"
#include "ui/text_font.h"

namespace vexlorm {

SelectorGeometry ComputeSelectorGeometry(const SelectorMetrics& m) {
  SelectorGeometry g;
  const int c = m.char_height;
  g.bar_height = 8 * m.border_height + c + 2;
  const int combo_width =
      m.scroll_bar_width + 16 * m.average_char_width + 4 * m.border_width;
  g.combo = QRect(2, 1, combo_width, 8 * m.border_height + 9 * c);
  g.status = QRect(combo_width + 8, (g.bar_height - c) / 2,
                   80 * m.average_char_width, c);
  return g;
}

SelectorBar::SelectorBar(const SelectorMetrics& metrics, QWidget* parent)
    : QWidget(parent), geometry_(ComputeSelectorGeometry(metrics)) {
  setObjectName("SELECTOR");
  setAttribute(Qt::WA_OpaquePaintEvent);
  combo_ = new QComboBox(this);
  combo_->setObjectName("1");
  combo_->setEditable(false);
  combo_->setMaxVisibleItems(8);
  combo_->setFocusPolicy(Qt::ClickFocus);
  // The closed box fits inside the bar; the dropped list takes the rest of
  // the height that the geometry allows.
  const QRect& cr = geometry_.combo;
  combo_->setGeometry(
      cr.x(), cr.y(), cr.width(),
      std::min(combo_->sizeHint().height(), geometry_.bar_height - 2));
  status_ = new QLabel(this);
  status_->setObjectName("2");
  status_->setFont(JapaneseTextFont());
  status_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  status_->setGeometry(geometry_.status);
  // Black on the bar's light grey whatever the desktop's colours: a sheet of
  // its own, since a dark desktop theme's palette for labels wins over one
  // set on the widget.
  status_->setStyleSheet(QStringLiteral("color: #000000; background-color: %1;")
                             .arg(kBarLightGrey.name()));
  status_->setAutoFillBackground(true);
  connect(combo_, &QComboBox::activated, this, &SelectorBar::GenreChosen);
  resize(0, geometry_.bar_height);
}

void SelectorBar::SetStatusText(const QString& text, bool now) {
  status_->setText(text);
  if (now) status_->repaint();
}

void SelectorBar::paintEvent(QPaintEvent*) { PaintBarBackground(this); }

}  // namespace vexlorm
