#include "exchange/utf8_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexlorm {
namespace {

// SplitUtf8Item steps over eight bytes at a time where none is ASCII; it
// must split and see every ASCII character as a byte-by-byte split does,
// wherever the texts and their ASCII fall against those eight bytes.
TEST(Utf8TextsTest, SplitsAndSeesAsciiAsAPlainSplitDoes) {
  const std::vector<std::string> pieces = {"",    "あ", "富士山", ":",
                                           "a,b", "\"", "\t",     "漢字\\"};
  for (std::size_t shift = 0; shift < 8; ++shift) {
    for (std::size_t a = 0; a < pieces.size(); ++a) {
      for (std::size_t b = 0; b < pieces.size(); ++b) {
        // Six texts, each a different mix, the first moved along by `shift`
        // bytes of kana (a kana is three bytes, so every offset is met).
        std::string item;
        for (std::size_t s = 0; s < shift; ++s) item += "か";
        for (int f = 0; f < kFieldCount; ++f) {
          if (f > 0) item += kFieldSeparator;
          item += pieces[(a + f) % pieces.size()] + "のうち" +
                  pieces[(b + 2 * f) % pieces.size()];
        }
        Utf8Texts texts;
        ASSERT_TRUE(SplitUtf8Item(item, &texts)) << item;
        const ItemFields plain = SplitItem(item);
        for (int f = 0; f < kFieldCount; ++f) {
          EXPECT_EQ(texts[f], plain.texts[f]) << item;
          for (int c = 0; c < 0x80; ++c) {
            const bool in = plain.texts[f].find(static_cast<char>(c)) !=
                            std::string_view::npos;
            EXPECT_EQ(texts.ascii[f].Has(static_cast<char>(c)), in)
                << item << " text " << f << " character " << c;
          }
        }
      }
    }
  }
}

TEST(Utf8TextsTest, RefusesAnItemOfOtherThanSixTexts) {
  const std::string long_text(20, 'x');
  for (const std::string& item : {std::string(), std::string("a\nb\nc\nd\ne"),
                                  std::string("a\nb\nc\nd\ne\nf\ng"),
                                  long_text + "\n\n\n\n\n\n" + long_text}) {
    Utf8Texts texts;
    EXPECT_FALSE(SplitUtf8Item(item, &texts)) << item;
  }
  Utf8Texts texts;
  ASSERT_TRUE(SplitUtf8Item("\n\n\n\n\n", &texts));
  for (std::string_view text : texts) EXPECT_EQ(text, "");
}

// A byte above ASCII, as the continuation bytes of UTF-8 are, is never
// taken for the ASCII character of its low seven bits.
TEST(Utf8TextsTest, ABytePastAsciiIsNoAsciiCharacter) {
  const AsciiSet colon(":");
  EXPECT_TRUE(colon.Has(':'));
  EXPECT_FALSE(colon.Has(static_cast<char>(0xBA)));       // 0x3A | 0x80
  EXPECT_FALSE(AsciiIn("\xE3\x81\xBA").HasAnyOf(colon));  // ぺ
  EXPECT_TRUE(AsciiIn("x:y").HasAnyOf(AsciiSet("#:")));
}

}  // namespace
}  // namespace vexlorm
