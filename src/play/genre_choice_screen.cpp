/*
 * Builds the start screen of a quiz round from the question counts: genre buttons, a row for
 * changing the round length, and a line of key hints. The quiz is read only during construction,
 * so the buttons do not follow later changes to it. Clicks leave as signals carrying a genre or a
 * step of one; the length and note shown come back in through the two setters.
 */
#include "genre_choice_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "play/quiz.h"
#include "screen_parts.h"

namespace vexlorm {

GenreChoiceScreen::GenreChoiceScreen(const Quiz& quiz, QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  QLabel* title = MakeLabel(this, "title", 1.4);
  title->setText(QStringLiteral("ジャンルを選んでください"));
  layout->addWidget(title);
  note_ = MakeLabel(this, "note", 1.0);
  note_->hide();
  layout->addWidget(note_);
  layout->addSpacing(title->fontMetrics().lineSpacing() / 2);

  // Only the genres with questions, in two columns read downwards, then
  // "全ジャンル" across the bottom.
  std::vector<int> shown;
  for (int genre = 0; genre < kGenreCount; ++genre)
    if (quiz.QuestionCount(genre) > 0) shown.push_back(genre);
  shown.push_back(kAllGenres);
  const int genres = static_cast<int>(shown.size()) - 1;
  // Rounded up, so the left column takes the odd one: 5 genres give 3 rows, and the fourth (i = 3)
  // lands in row 0, column 1. With no genres this is 0, but only the kAllGenres entry remains, and
  // it never reaches the division by `rows`.
  const int rows = (genres + 1) / 2;
  auto* grid = new QGridLayout();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const int genre = shown[i];
    // The number follows the genre, not its place in the grid: if only genres 0 and 2 have
    // questions, their buttons read 1 and 3.
    const int key = genre == kAllGenres ? 0 : genre + 1;
    QPushButton* button = MakeButton(this, QStringLiteral("genre%1").arg(key));
    const QString name = genre == kAllGenres
                             ? QStringLiteral("全ジャンル")
                             : QuizText(quiz.genre_names[genre]);
    const int count = quiz.QuestionCount(genre);
    SetButtonText(
        button,
        QStringLiteral("%1   %2   (%3問)").arg(key).arg(name).arg(count));
    // Matters only for kAllGenres, since the others were listed for having questions.
    button->setEnabled(count > 0);
    SetTypeScale(button, 1.0);
    button->setStyleSheet(
        QStringLiteral("text-align: left; padding: 0.3em 1em;"));
    connect(button, &QPushButton::clicked, this,
            [this, genre] { emit GenreChosen(genre); });
    if (genre == kAllGenres)
      grid->addWidget(button, rows, 0, 1, 2);
    else
      grid->addWidget(button, static_cast<int>(i) % rows,
                      static_cast<int>(i) / rows);
  }
  layout->addLayout(grid);

  auto* length_row = new QHBoxLayout();
  QPushButton* fewer = MakeButton(this, QStringLiteral("fewer"));
  fewer->setText(QStringLiteral("−"));
  QPushButton* more = MakeButton(this, QStringLiteral("more"));
  more->setText(QStringLiteral("+"));
  SetTypeScale(fewer, 1.0);
  SetTypeScale(more, 1.0);
  length_ = MakeLabel(this, "length", 1.0, false);
  length_->setAlignment(Qt::AlignCenter);
  // Only asks for a change; the label keeps its text until SetRoundLength is called.
  connect(fewer, &QPushButton::clicked, this, [this] { emit LengthStep(-1); });
  connect(more, &QPushButton::clicked, this, [this] { emit LengthStep(1); });
  length_row->addStretch();
  length_row->addWidget(fewer);
  length_row->addWidget(length_);
  length_row->addWidget(more);
  length_row->addStretch();
  layout->addSpacing(title->fontMetrics().lineSpacing());
  layout->addLayout(length_row);
  layout->addStretch();

  QLabel* keys = MakeLabel(this, "keys", 0.8);
  keys->setText(QStringLiteral(
      "1～8: ジャンル　0: 全ジャンル　+/−, ←/→: 問題数　Ctrl+Q: 終了"));
  keys->setAlignment(Qt::AlignCenter);
  layout->addWidget(keys);
}

void GenreChoiceScreen::SetRoundLength(int length) {
  length_->setText(QStringLiteral("1回の問題数: %1問").arg(length));
}

void GenreChoiceScreen::SetNote(const QString& note) {
  note_->setText(note);
  // An empty note is hidden, so it takes no room in the layout.
  note_->setVisible(!note.isEmpty());
}

}  // namespace vexlorm
