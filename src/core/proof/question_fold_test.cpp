#include "proof/question_fold.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp932_convert.h"

namespace vexlorm {
namespace {

std::string Sjis(const char* utf8) { return Utf8ToCp932(utf8).value(); }

struct FoldCase {
  const char* name;
  std::string a, b;  // code page 932
  bool same;
};

TEST(QuestionFoldTest, FoldsWhatAnAuthorCallsTheSame) {
  const FoldCase cases[] = {
      {"full-width letters", Sjis("ＡＢＣ"), "ABC", true},
      {"full-width digits and signs", Sjis("１２３！？（）＋"), "123!?()+",
       true},
      {"Latin case", "Mount FUJI", "mount fuji", true},
      {"full-width lower against ASCII upper", Sjis("ｑｕｉｚ"), "QUIZ", true},
      {"half-width katakana", Sjis("ｱｲｳｰ｢｣｡"), Sjis("アイウー「」。"), true},
      {"voiced mark", Sjis("ｶﾞ"), Sjis("ガ"), true},
      {"semi-voiced mark", Sjis("ﾊﾟ"), Sjis("パ"), true},
      {"voiced u", Sjis("ｳﾞｧｲｵﾘﾝ"), Sjis("ヴァイオリン"), true},
      {"a mark that composes with nothing", Sjis("ﾜﾞﾟ"), Sjis("ワ゛゜"), true},
      {"double spaces", "a  b", "a b", true},
      {"full-width space", Sjis("問題　です"), Sjis("問題 です"), true},
      {"a run of both widths", Sjis("a 　 b"), "a b", true},
      {"leading and trailing spaces", Sjis("　 first  "), "first", true},
      {"the two codes of one character", "\x87\x90", "\x81\xE0", true},
      {"a space is not nothing", "a b", "ab", false},
      {"voiced and plain kana", Sjis("ガ"), Sjis("カ"), false},
      {"hiragana and katakana", Sjis("あ"), Sjis("ア"), false},
      {"other compatibility forms", Sjis("①"), "1", false},
      {"different letters", Sjis("Ａ"), "B", false},
      {"a mark apart from its kana", Sjis("ｶ ﾞ"), Sjis("ガ"), false},
  };
  for (const FoldCase& c : cases) {
    EXPECT_EQ(FoldedText(c.a) == FoldedText(c.b), c.same) << c.name;
  }
}

TEST(QuestionFoldTest, GivesLowerCaseAsciiAndFullWidthKana) {
  EXPECT_EQ(FoldedText(Sjis("　 ＡＢｃ  ﾃﾞｽ？　")), Sjis("abc デス?"));
  EXPECT_EQ(FoldedText(Sjis("　　")), "");
  EXPECT_EQ(FoldedText(""), "");
  // Appending folds only the new text.
  std::string out = "x  ";
  AppendFoldedText(" Y", out);
  EXPECT_EQ(out, "x  y");
}

TEST(QuestionFoldTest, KeepsBytesThatAreNoCharacter) {
  // A lead byte at the end, a code without a mapping, an unmapped single
  // byte: all as they stand, the text around them folded.
  EXPECT_EQ(FoldedText("A\x81"), "a\x81");
  EXPECT_EQ(FoldedText("\x85\x40Z"), "\x85\x40z");
  EXPECT_EQ(FoldedText("\x80\xA0\xFD"), "\x80\xA0\xFD");
  // A half-width kana at the end, with no mark after it.
  EXPECT_EQ(FoldedText(Sjis("ｶ")), Sjis("カ"));
}

}  // namespace
}  // namespace vexlorm
