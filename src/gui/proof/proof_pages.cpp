/*
 * Lays a question set out on pages by a device's font metrics, then paints single pages on
 * request. The constructor fixes fonts and measures and opens the first page; LayOutSome, called
 * until it returns true, turns genres and questions into blocks with a top and a height, and
 * PaintPage replays those blocks. Blocks hold only indices and positions, so painting reads the
 * texts again and works out wrapping and columns a second time. Measuring and painting therefore
 * have to use the same fonts, widths and formulas, or text would leave its block.
 */
#include "proof/proof_pages.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vexlorm {

namespace {

// Shared by TextHeight and PaintQuestion, so that a text wraps in painting exactly where it was
// measured to.
constexpr int kWrap = Qt::TextWordWrap | Qt::TextWrapAnywhere;
constexpr int kColumnChoices[] = {5, 3, 2, 1};

QString U(const std::string& utf8) { return QString::fromUtf8(utf8); }

}  // namespace

ProofPages::ProofPages(const ProofSheetItems& items, QPaintDevice& device,
                       double point_size)
    : items_(items), device_(device) {
  font_.setFamilies(
      {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("sans-serif")});
  font_.setStyleHint(QFont::SansSerif);
  font_.setPointSizeF(point_size);
  bold_ = font_;
  bold_.setBold(true);
  small_ = font_;
  small_.setPointSizeF(point_size * 0.75);
  heading_font_ = bold_;
  heading_font_.setPointSizeF(point_size * 1.2);

  page_ = QRectF(0, 0, device.width(), device.height());
  // Metrics are taken against the device, so the lengths below are in its units; the painter must
  // work in the same units.
  const QFontMetricsF metrics(font_, &device_);
  const QFontMetricsF small(small_, &device_);
  line_ = metrics.lineSpacing();
  small_line_ = small.lineSpacing();
  heading_line_ = QFontMetricsF(heading_font_, &device_).lineSpacing();
  gap_ = line_ * 0.3;
  // Room for a bold number of four digits; question text and choices both start to the right of
  // it, whatever the number's real width.
  number_width_ = QFontMetricsF(bold_, &device_)
                      .horizontalAdvance(QStringLiteral("問0000")) +
                  gap_ * 2;
  note_width_ =
      small.horizontalAdvance(QStringLiteral("116/116バイト")) + gap_ * 2;
  mark_width_ =
      QFontMetricsF(bold_, &device_).horizontalAdvance(QStringLiteral("○")) +
      gap_;
  body_top_ = small_line_ + gap_ * 2;

  // The first page begins with the set's name and the date.
  NewPage();
  // Genre -1 tells PaintPage that this block is the title, not a genre's heading. The height
  // covers the title in 1.3 heading lines, the subtitle in one line, and two gaps below.
  pages_.back().blocks.push_back(
      {Block::kHeading, -1, -1, y_, heading_line_ * 1.3 + line_ + gap_ * 2});
  y_ += pages_.back().blocks.back().height;
}

// Starts below the header line; y_ == body_top_ thus means that nothing stands on the page yet, a
// test LayOutSome relies on.
void ProofPages::NewPage() {
  pages_.emplace_back();
  y_ = body_top_;
}

// Gives whole lines, never less than one, so an empty text still takes a line. With a line of 100
// units, bounds 215 high give round(2.15) = 2 lines, that is 200.
double ProofPages::TextHeight(const QString& text, double width) const {
  const QFontMetricsF metrics(font_, &device_);
  if (metrics.horizontalAdvance(text) <= width) return line_;
  const QRectF bounds =
      metrics.boundingRect(QRectF(0, 0, width, 1e9), kWrap, text);
  // The bounds of n wrapped lines run a little past n line spacings (the
  // last line's full height), so the lines are counted to the nearest.
  return std::max(line_, std::round(bounds.height() / line_) * line_);
}

// One count holds for all the question's choices, set by the widest with its mark and byte note.
// If that takes 300 units and the room is 1000, five columns (200 each) are too narrow and three
// (333) fit, so the result is 3.
int ProofPages::ColumnsFor(const ProofSheetQuestion& question) const {
  const QFontMetricsF plain(font_, &device_);
  const QFontMetricsF bold(bold_, &device_);
  const QFontMetricsF small(small_, &device_);
  double widest = 0;
  for (int c = 1; c < kFieldCount; ++c) {
    const QString text = U(question.texts[c]);
    // Field 1 is the correct answer, which is painted in bold and so has to be measured in bold.
    double width =
        c == 1 ? bold.horizontalAdvance(text) : plain.horizontalAdvance(text);
    if (!question.byte_notes[c].empty())
      width += gap_ + small.horizontalAdvance(U(question.byte_notes[c]));
    widest = std::max(widest, width);
  }
  const double room = page_.width() - number_width_;
  for (int columns : kColumnChoices) {
    if (mark_width_ + widest + gap_ * 2 <= room / columns) return columns;
  }
  return 1;
}

double ProofPages::QuestionHeight(const ProofSheetQuestion& question) const {
  const double text_width = page_.width() - number_width_ - note_width_;
  const int columns = ColumnsFor(question);
  // Rounded up: five choices in three columns give (5 + 3 - 1) / 3 = 2 rows, in two columns 3.
  const int rows = (kFieldCount - 1 + columns - 1) / columns;
  return TextHeight(U(question.texts[0]), text_width) + rows * line_ + gap_;
}

// Each turn of the loop places a heading, places a question or steps past a finished genre; only a
// question uses up `count`. If the last question takes the last of `count`, the result is still
// false, and the next call moves on and returns true. A caller looping until true must pass a
// positive count, or no progress is made.
bool ProofPages::LayOutSome(int count) {
  const double bottom = page_.height();
  while (!finished() && count > 0) {
    const ProofSheetGenre& genre = items_.genres[next_genre_];
    if (next_question_ < 0) {
      // The heading goes with the genre's first question.
      const double height = heading_line_ + gap_;
      const double first =
          genre.questions.empty() ? 0 : QuestionHeight(genre.questions[0]);
      // On a page with nothing on it yet a block is placed even when it is too tall, as a further
      // new page would give it no more room.
      if (y_ + height + first > bottom && y_ > body_top_) NewPage();
      pages_.back().blocks.push_back(
          {Block::kHeading, next_genre_, -1, y_, height});
      y_ += height;
      next_question_ = 0;
      continue;
    }
    if (next_question_ >= static_cast<int>(genre.questions.size())) {
      ++next_genre_;
      next_question_ = -1;
      continue;
    }
    const ProofSheetQuestion& question = genre.questions[next_question_];
    const double height = QuestionHeight(question);
    if (y_ + height > bottom && y_ > body_top_) NewPage();
    pages_.back().blocks.push_back(
        {Block::kQuestion, next_genre_, next_question_, y_, height});

    Placed placed{next_genre_,
                  next_question_,
                  page_count() - 1,
                  QRectF(0, y_, page_.width(), height),
                  {},
                  number_width_};
    const int columns = ColumnsFor(question);
    const double column = (page_.width() - number_width_) / columns;
    // These are the x positions PaintQuestion works out for itself; a change to the column formula
    // belongs in both.
    for (int c = 0; c + 1 < kFieldCount; ++c)
      placed.choice_x.push_back(number_width_ + (c % columns) * column +
                                mark_width_);
    placed_.push_back(std::move(placed));
    y_ += height;
    ++next_question_;
    ++laid_out_;
    --count;
  }
  return finished();
}

void ProofPages::PaintQuestion(QPainter& painter,
                               const ProofSheetQuestion& question,
                               double top) const {
  const QFontMetricsF plain(font_, &device_);
  const QFontMetricsF bold(bold_, &device_);
  const QFontMetricsF small(small_, &device_);
  painter.setFont(bold_);
  painter.drawText(QRectF(0, top, number_width_, line_), Qt::AlignLeft,
                   QStringLiteral("問%1").arg(question.number));
  const double text_width = page_.width() - number_width_ - note_width_;
  const QString text = U(question.texts[0]);
  const double text_height = TextHeight(text, text_width);
  painter.setFont(font_);
  painter.drawText(QRectF(number_width_, top, text_width, text_height), kWrap,
                   text);
  if (!question.byte_notes[0].empty()) {
    painter.setFont(small_);
    painter.drawText(
        QRectF(page_.width() - note_width_, top, note_width_, line_),
        Qt::AlignRight | Qt::AlignVCenter, U(question.byte_notes[0]));
  }

  const int columns = ColumnsFor(question);
  const double column = (page_.width() - number_width_) / columns;
  for (int c = 0; c + 1 < kFieldCount; ++c) {
    const double x = number_width_ + (c % columns) * column;
    const double y = top + text_height + (c / columns) * line_;
    // Drawing at a point sets the baseline there, so regular, bold and small type in a row line
    // up.
    const double baseline = y + plain.ascent();
    const QString choice = U(question.texts[c + 1]);
    double end = x + mark_width_;
    if (c == 0) {
      painter.setFont(bold_);
      painter.drawText(QPointF(x, baseline), QStringLiteral("○"));
      painter.drawText(QPointF(x + mark_width_, baseline), choice);
      end += bold.horizontalAdvance(choice);
    } else {
      painter.setFont(font_);
      painter.drawText(QPointF(x + mark_width_, baseline), choice);
      end += plain.horizontalAdvance(choice);
    }
    if (!question.byte_notes[c + 1].empty()) {
      painter.setFont(small_);
      painter.drawText(QPointF(end + gap_, baseline),
                       U(question.byte_notes[c + 1]));
    }
  }
}

void ProofPages::PaintPage(QPainter& painter, int page) const {
  if (page < 0 || page >= page_count()) return;
  painter.save();
  painter.setPen(Qt::black);
  // The header line: the set and the date at the left, the page at the
  // right, a rule under them.
  painter.setFont(small_);
  const QRectF header(0, 0, page_.width(), small_line_);
  painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter,
                   U(items_.title) + QStringLiteral("　") + U(items_.subtitle));
  // The total is right only once the layout is finished.
  painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1 / %2").arg(page + 1).arg(page_count()));
  painter.drawLine(QPointF(0, small_line_ + gap_ / 2),
                   QPointF(page_.width(), small_line_ + gap_ / 2));

  for (const Block& block : pages_[page].blocks) {
    if (block.kind == Block::kQuestion) {
      PaintQuestion(painter,
                    items_.genres[block.genre].questions[block.question],
                    block.top);
      continue;
    }
    if (block.genre < 0) {
      painter.setFont(heading_font_);
      painter.drawText(QRectF(0, block.top, page_.width(), heading_line_ * 1.3),
                       Qt::AlignLeft | Qt::AlignVCenter, U(items_.title));
      painter.setFont(font_);
      painter.drawText(
          QRectF(0, block.top + heading_line_ * 1.3, page_.width(), line_),
          Qt::AlignLeft | Qt::AlignVCenter, U(items_.subtitle));
      continue;
    }
    painter.setFont(heading_font_);
    painter.drawText(QRectF(0, block.top, page_.width(), heading_line_),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     U(items_.genres[block.genre].heading));
  }
  painter.restore();
}

}  // namespace vexlorm
