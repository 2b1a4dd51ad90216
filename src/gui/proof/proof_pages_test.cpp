// The proof pages as a PDF writer lays them out at the default type: how
// many pages a set of ordinary questions takes, no question over two pages,
// the choices in the same columns whatever the texts' lengths.
#include "proof/proof_pages.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <set>

#include "document/document.h"
#include "platform/cp932_convert.h"
#include "proof/proof_pdf.h"
#include "proof/proof_sheet_items.h"

namespace vexlorm {
namespace {

std::string Sjis(const std::string& utf8) { return *Utf8ToCp932(utf8); }

// `count` questions spread over the eight genres; question k's text is
// `text(k)` and its choices `choices(k)`.
Document MakeSet(
    int count, const std::function<std::string(int)>& text,
    const std::function<std::array<std::string, 5>(int)>& choices) {
  Document document;
  for (int k = 0; k < count; ++k) {
    std::string item = Sjis(text(k));
    for (const std::string& choice : choices(k)) item += "\n" + Sjis(choice);
    const int genre = k % kGenreCount;
    document.List(genre).InsertStrings(document.QuestionCount(genre), {item});
  }
  return document;
}

std::array<std::string, 5> Rivers(int) {
  return {"信濃川", "利根川", "石狩川", "北上川", "天塩川"};
}

struct A4Pdf {
  QBuffer buffer;
  QPdfWriter writer{&buffer};
  A4Pdf() {
    buffer.open(QIODevice::WriteOnly);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    writer.setResolution(600);
  }
};

ProofPages LayOut(const ProofSheetItems& items, QPdfWriter& writer) {
  ProofPages pages(items, writer);
  while (!pages.LayOutSome(37)) {
  }
  return pages;
}

TEST(ProofPagesTest, OrdinaryQuestionsFitFewPagesAndNoneIsSplit) {
  const Document document = MakeSet(
      206,
      [](int k) {
        return "問題" + std::to_string(k) +
               "：日本で一番長い川はどれでしょう？";
      },
      Rivers);
  const ProofSheetItems items =
      MakeProofSheetItems(document, "SET.KZX", "2027-01-02");
  A4Pdf pdf;
  ProofPages pages = LayOut(items, pdf.writer);
  EXPECT_LE(pages.page_count(), 16);
  EXPECT_GE(pages.page_count(), 2);
  ASSERT_EQ(pages.placed().size(), 206u);
  for (const ProofPages::Placed& placed : pages.placed()) {
    EXPECT_GE(placed.block.top(), 0);
    EXPECT_LE(placed.block.bottom(), pages.page_rect().height() + 0.5)
        << "genre " << placed.genre << " question " << placed.question;
  }
  // The whole file writes the same number of pages.
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  EXPECT_EQ(WriteProofPdf(items, out, {}), pages.page_count());
  EXPECT_TRUE(out.data().startsWith("%PDF-"));
}

// Short and long question texts, short and long choices: the choices of
// every question stand on one grid of columns, "○" just before the correct
// answer, and the columns never hang on the question's length.
TEST(ProofPagesTest, ChoicesStandInAlignedColumns) {
  const Document document = MakeSet(
      40,
      [](int k) {
        return k % 2 ? std::string("短い？")
                     : "とても長い問題文で、二行にわたるほどの長さを持つ問題文"
                       "の例です。折り返しても選択肢の列は動きません";
      },
      [](int k) -> std::array<std::string, 5> {
        if (k % 4 < 2) return Rivers(k);
        // 28 bytes: the longest a choice may be.
        return {"ああああああああああああああ", "い", "う", "え", "お"};
      });
  const ProofSheetItems items =
      MakeProofSheetItems(document, "SET.KZX", "2027-01-02");
  A4Pdf pdf;
  ProofPages pages = LayOut(items, pdf.writer);
  ASSERT_EQ(pages.placed().size(), 40u);
  std::set<std::vector<double>> grids;
  for (const ProofPages::Placed& placed : pages.placed()) {
    ASSERT_EQ(placed.choice_x.size(), 5u);
    EXPECT_LT(placed.mark_x, placed.choice_x[0]);
    EXPECT_LT(placed.choice_x[0] - placed.mark_x,
              pages.page_rect().width() / 20);
    grids.insert(placed.choice_x);
  }
  // One grid for the short choices, one for the longest, whatever the
  // question's length.
  EXPECT_EQ(grids.size(), 2u);
  for (const std::vector<double>& grid : grids) {
    for (double x : grid) EXPECT_LT(x, pages.page_rect().width());
  }
}

// A question text that wraps onto a second line takes one line more than a
// one-line text, never an empty line between the text and its choices.
TEST(ProofPagesTest, WrappedTextAddsOneLine) {
  const std::string long_text =
      "「吾輩は猫である」の作者は？長い問題文の例として、ここにさらに文字を"
      "足して折り返しを確かめます。";
  const Document document = MakeSet(
      16, [&](int k) { return k < 8 ? std::string("短い？") : long_text; },
      Rivers);
  const ProofSheetItems items =
      MakeProofSheetItems(document, "SET.KZX", "2027-01-02");
  A4Pdf pdf;
  ProofPages pages = LayOut(items, pdf.writer);
  ASSERT_EQ(pages.placed().size(), 16u);
  QFont font;
  font.setFamilies(
      {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("sans-serif")});
  font.setPointSizeF(kProofPointSize);
  const double line = QFontMetricsF(font, &pdf.writer).lineSpacing();
  const double short_height = pages.placed()[0].block.height();
  for (const ProofPages::Placed& placed : pages.placed()) {
    const bool wrapped = placed.question == 1;
    EXPECT_NEAR(placed.block.height(), short_height + (wrapped ? line : 0), 1.0)
        << "genre " << placed.genre << " question " << placed.question;
  }
}

}  // namespace
}  // namespace vexlorm
