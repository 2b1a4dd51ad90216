#include "ui/text_font.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QList>
#include <QStringList>

namespace vexlorm {
namespace {

// Every installed Japanese family, scored in full: made for Japanese (2)
// and fixed pitch as measured (1). The choice must be the first family of
// the best score, though it opens only the families that can still win.
TEST(TextFontTest, ChoosesTheFirstBestJapaneseFamily) {
  QString best;
  int best_score = -1;
  int families = 0;
  for (const QString& f : QFontDatabase::families(QFontDatabase::Japanese)) {
    if (QFontDatabase::isPrivateFamily(f)) continue;
    ++families;
    const QList<QFontDatabase::WritingSystem> systems =
        QFontDatabase::writingSystems(f);
    const bool pan_cjk = systems.contains(QFontDatabase::SimplifiedChinese) ||
                         systems.contains(QFontDatabase::TraditionalChinese) ||
                         systems.contains(QFontDatabase::Korean);
    int score = !pan_cjk || f.contains(" JP") || f.contains("Japanese") ? 2 : 0;
    const QFontMetrics metrics{QFont(f)};
    if (metrics.horizontalAdvance(QChar(u'i')) ==
            metrics.horizontalAdvance(QChar(u'M')) &&
        metrics.horizontalAdvance(QString::fromUtf8("あ")) ==
            2 * metrics.horizontalAdvance(QChar(u'M')))
      score += 1;
    if (score > best_score) {
      best = f;
      best_score = score;
    }
  }
  EXPECT_EQ(JapaneseTextFamily().toStdString(), best.toStdString())
      << families << " families, best score " << best_score;
}

}  // namespace
}  // namespace vexlorm
