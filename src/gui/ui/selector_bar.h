// The genre selector bar (object name "SELECTOR"): the combo box of genre
// names (object name "1") and the status line (object name "2").
#ifndef VEXLORM_UI_SELECTOR_BAR_H_
#define VEXLORM_UI_SELECTOR_BAR_H_

#include <QWidget>

class QComboBox;
class QLabel;

namespace vexlorm {

// The measures the bar's geometry is made of, in pixels: character height
// C, average character width A, vertical scroll bar width V, border width
// BX and border height BY.
struct SelectorMetrics {
  int char_height = 16;
  int average_char_width = 8;
  int scroll_bar_width = 17;
  int border_width = 1;
  int border_height = 1;
};

struct SelectorGeometry {
  int bar_height;  // 8 BY + C + 2
  QRect combo;   // (2, 1), V + 16 A + 4 BX wide, 8 BY + 9 C high with its list
  QRect status;  // six pixels right of the combo box, vertically centred
};
SelectorGeometry ComputeSelectorGeometry(const SelectorMetrics& m);

class SelectorBar : public QWidget {
  Q_OBJECT
 public:
  SelectorBar(const SelectorMetrics& metrics, QWidget* parent);

  QComboBox* combo() const { return combo_; }
  QLabel* status() const { return status_; }
  int BarHeight() const { return geometry_.bar_height; }
  // Sets the status text and, when `now`, repaints it at once.
  void SetStatusText(const QString& text, bool now);

 signals:
  // The author picked a genre in the combo box.
  void GenreChosen(int genre);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SelectorGeometry geometry_;
  QComboBox* combo_;
  QLabel* status_;
};

}  // namespace vexlorm

#endif  // VEXLORM_UI_SELECTOR_BAR_H_
