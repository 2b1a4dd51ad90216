#include "platform/path_display.h"

#include <gtest/gtest.h>

#include <string>

namespace vexlorm {
namespace {

TEST(PathDisplayTest, DecodesUtf8ThenCodePage932ThenReplaces) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"ASCII", "/q/SPRING.KZX", "/q/SPRING.KZX"},
      // Its UTF-8 bytes are valid code page 932 too; UTF-8 comes first.
      {"UTF-8 name", "/q/\xE3\x82\xAF\xE3\x82\xA4\xE3\x82\xBA.KZX",
       "/q/クイズ.KZX"},
      {"code page 932 name", "/q/\x96\xE2\x91\xE8.KZX", "/q/問題.KZX"},
      {"code page 932 half-width katakana", "\xB8\xB2\xBD\xDE.KZX", "ｸｲｽﾞ.KZX"},
      // 0xE9 leads a double-byte character in code page 932, and '/' cannot
      // follow it; in UTF-8 it is a lone byte.
      {"neither: one bad byte", "/caf\xE9/\xE3\x82\xAF.KZX",
       "/caf\xEF\xBF\xBD/ク.KZX"},
      {"neither: bytes without a mapping", "\x80\xFF.KZX",
       "\xEF\xBF\xBD\xEF\xBF\xBD.KZX"},
      // One U+FFFD for the cut sequence, one for the byte after it.
      {"neither: a cut UTF-8 sequence", "a\xE3\x82\xFF",
       "a\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PathForDisplay(c.bytes), c.shown) << c.what;
}

TEST(PathDisplayTest, ReplacementCharacterMarksALostName) {
  EXPECT_TRUE(HoldsReplacementCharacter("/q/\xEF\xBF\xBD\xEF\xBF\xBD.KZX"));
  EXPECT_FALSE(HoldsReplacementCharacter("/q/\x96\xE2\x91\xE8.KZX"));
  EXPECT_FALSE(HoldsReplacementCharacter("/q/クイズ.KZX"));
}

}  // namespace
}  // namespace vexlorm
