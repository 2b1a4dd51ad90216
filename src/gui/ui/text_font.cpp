#include "ui/text_font.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace vexlorm {

namespace {

// A line of the widest and tallest glyphs a question holds.
const char kJapaneseSample[] = "漢字かなカナ０１ＡＢ";

// Whether `family` is made for Japanese, as the font database tells without
// opening it: a family that writes Chinese or Korean too is a pan-CJK one,
// whose Japanese cut carries "JP" in its name; the others draw some kanji
// in another country's forms.
bool IsMadeForJapanese(const QString& family) {
  const QList<QFontDatabase::WritingSystem> systems =
      QFontDatabase::writingSystems(family);
  const bool pan_cjk = systems.contains(QFontDatabase::SimplifiedChinese) ||
                       systems.contains(QFontDatabase::TraditionalChinese) ||
                       systems.contains(QFontDatabase::Korean);
  return !pan_cjk || family.contains(QStringLiteral(" JP")) ||
         family.contains(QStringLiteral("Japanese"));
}

// Whether `family` is fixed pitch, measured, since a CJK font has two widths
// and does not call itself fixed. Measuring opens the font, which takes
// milliseconds for a large CJK one.
bool IsFixedPitchForJapanese(const QString& family) {
  const QFontMetrics metrics{QFont(family)};
  return metrics.horizontalAdvance(QChar(u'i')) ==
             metrics.horizontalAdvance(QChar(u'M')) &&
         metrics.horizontalAdvance(QString::fromUtf8("あ")) ==
             2 * metrics.horizontalAdvance(QChar(u'M'));
}

}  // namespace

QString JapaneseTextFamily() {
  static const QString family = [] {
    // The first family, in the database's order, among those made for
    // Japanese (all others when there are none) that is fixed pitch, else
    // the first of them: being fixed pitch never makes up for not being
    // made for Japanese, so only those families are opened, and only until
    // one is fixed pitch.
    QStringList made_for_japanese;
    QStringList others;
    for (const QString& f : QFontDatabase::families(QFontDatabase::Japanese)) {
      if (QFontDatabase::isPrivateFamily(f)) continue;
      (IsMadeForJapanese(f) ? made_for_japanese : others).append(f);
    }
    const QStringList& candidates =
        made_for_japanese.isEmpty() ? others : made_for_japanese;
    for (const QString& f : candidates) {
      if (IsFixedPitchForJapanese(f)) return f;
    }
    return candidates.isEmpty() ? QString() : candidates.front();
  }();
  return family;
}

QFont JapaneseTextFont() {
  QFont font = QApplication::font();
  const QString family = JapaneseTextFamily();
  if (!family.isEmpty()) font.setFamilies({family});
  return font;
}

void UseJapaneseTextFont() {
  if (JapaneseTextFamily().isEmpty()) return;
  const QFont font = JapaneseTextFont();
  for (const char* kind :
       {"QAbstractItemView", "QComboBox", "QLineEdit", "QPlainTextEdit"})
    QApplication::setFont(font, kind);
}

int JapaneseLinesHeight(const QFont& font, int lines) {
  QString text = QString::fromUtf8(kJapaneseSample);
  for (int i = 1; i < lines; ++i)
    text += QChar(u'\n') + QString::fromUtf8(kJapaneseSample);
  QTextDocument document;
  document.setDefaultFont(font);
  document.setDocumentMargin(0);
  document.setPlainText(text);
  return static_cast<int>(
      std::ceil(document.documentLayout()->documentSize().height()));
}

int ByteCharWidth(const QFont& font) {
  // Not the font's own average: a CJK font gives the average of its
  // full-width glyphs, twice what a byte takes.
  const QFontMetrics metrics(font);
  const int full = metrics.horizontalAdvance(QString::fromUtf8("あ"));
  return std::max(metrics.horizontalAdvance(QChar(u'0')), (full + 1) / 2);
}

}  // namespace vexlorm
