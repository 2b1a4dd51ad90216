// The one font of the texts the author writes: the genre lists, the text
// boxes of the dialogs, the genre combo box and the status line. It holds
// Japanese glyphs itself, so a row's kana, kanji, digits and Latin letters
// come from one font and read as one text, and its metrics are those of the
// glyphs actually drawn.
#ifndef VEXLORM_GUI_UI_TEXT_FONT_H_
#define VEXLORM_GUI_UI_TEXT_FONT_H_

#include <QFont>
#include <QString>

class QWidget;

namespace vexlorm {

// A family that writes Japanese: one made for Japanese (or a pan-CJK
// family's Japanese cut) before others, fixed-pitch ones first among those
// (a full-width character is then as wide as two single-byte ones, as the
// byte counts suggest), else in the font database's order; empty when none
// is installed.
QString JapaneseTextFamily();

// The application's font with that family (the application's font alone
// when there is none, leaving Japanese glyphs to Qt's fallback fonts).
QFont JapaneseTextFont();

// Makes it the font of every list, combo box and text box of the program;
// the status line is given it by the selector bar.
void UseJapaneseTextFont();

// Height of `lines` lines of Japanese text in `font` as a text box lays
// them out, fallback glyphs included.
int JapaneseLinesHeight(const QFont& font, int lines);

// Average width of a single-byte character for the width formulas that
// count bytes: a digit's width, but at least half of a full-width
// character, so that N bytes of full-width text fit in N of them.
int ByteCharWidth(const QFont& font);

}  // namespace vexlorm

#endif  // VEXLORM_GUI_UI_TEXT_FONT_H_
