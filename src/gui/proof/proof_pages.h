// The proof sheet laid out on pages for a printer or a PDF writer, with
// Qt's painter: per page a header line (the set's name, the date, the page
// number), each genre's heading kept with its first question, and per
// question its number and text, then its choices in columns that stand at
// the same places on every page whatever the texts' lengths, "○" beside
// the correct answer. A question never runs over two pages. The layout is
// made in steps, so that a caller can show progress and stay answering,
// and a page is painted only when it is asked for.
#ifndef VEXLORM_PROOF_PROOF_PAGES_H_
#define VEXLORM_PROOF_PROOF_PAGES_H_

#include <QFont>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <vector>

#include "proof/proof_sheet_items.h"

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;

namespace vexlorm {

// The type the sheet is set in by default.
inline constexpr double kProofPointSize = 10.0;

class ProofPages {
 public:
  // Lays out for `device`'s page (its paint rectangle, in its own units).
  // `items` must outlive the pages.
  ProofPages(const ProofSheetItems& items, QPaintDevice& device,
             double point_size = kProofPointSize);

  // Lays out the next `count` questions at most; true once every question
  // has its place.
  bool LayOutSome(int count);
  bool finished() const { return next_genre_ >= genre_count(); }
  // Questions laid out so far, of items.question_count.
  int laid_out() const { return laid_out_; }
  int page_count() const { return static_cast<int>(pages_.size()); }

  // Paints page `page` (from 0) of a finished layout onto `painter`, whose
  // device has the layout's page size.
  void PaintPage(QPainter& painter, int page) const;

  // Where a question stands: its page and its block on it.
  struct Placed {
    int genre;
    int question;  // index in the genre
    int page;
    QRectF block;  // the question's whole block, device units
    // Left edge of each choice's text (correct answer first), device units.
    std::vector<double> choice_x;
    double mark_x;  // where "○" stands
  };
  // Every question laid out so far, in order (for tests and checks).
  const std::vector<Placed>& placed() const { return placed_; }
  QRectF page_rect() const { return page_; }

 private:
  struct Block {
    enum Kind { kHeading, kQuestion } kind;
    int genre;
    int question;  // -1 for a heading
    double top;
    double height;
  };
  struct Page {
    std::vector<Block> blocks;
  };
  int genre_count() const { return static_cast<int>(items_.genres.size()); }
  double QuestionHeight(const ProofSheetQuestion& question) const;
  // The choice columns a question takes: 5, 3, 2 or 1.
  int ColumnsFor(const ProofSheetQuestion& question) const;
  void NewPage();
  double TextHeight(const QString& text, double width) const;
  void PaintQuestion(QPainter& painter, const ProofSheetQuestion& question,
                     double top) const;

  const ProofSheetItems& items_;
  QPaintDevice& device_;
  QFont font_, bold_, small_, heading_font_;
  QRectF page_;  // the paintable rectangle, origin at its top left
  double line_ = 0, small_line_ = 0, heading_line_ = 0;
  double number_width_ = 0, note_width_ = 0, mark_width_ = 0, gap_ = 0;
  double body_top_ = 0;  // below the header line

  std::vector<Page> pages_;
  double y_ = 0;  // where the next block goes on the last page
  int next_genre_ = 0, next_question_ = -1;  // -1: the genre's heading next
  int laid_out_ = 0;
  std::vector<Placed> placed_;
};

}  // namespace vexlorm

#endif  // VEXLORM_PROOF_PROOF_PAGES_H_
