#include "question_text/question_text_decoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/cp932_convert.h"

namespace vexlorm {
namespace {

std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

struct DecodeCase {
  const char* name;
  std::string file;
  bool valid_utf8;  // what the fixture is, checked so the case stays honest
  TextEncoding reading;
  std::string cp932;            // the text afterwards, when it converts
  int error_line = 0;           // else the line of the character without a form
  std::string error_text = {};  // and that line, UTF-8
  TextEncoding forced = TextEncoding::kAuto;
};

// Which reading a question text file gets, and what it becomes.
TEST(QuestionTextDecodingTest, ReadingIsDecidedByEvidence) {
  const std::string katakana_words = Sjis("ﾃｽﾃｽ\nﾋｰﾛｰ\nﾏｲﾅｽ\nﾊｲﾃｸ\n");
  // The first 64 KiB are looked at before the whole file: a character that
  // crosses that mark, and kanji that come only after it.
  const std::string across_mark = std::string(64 * 1024 - 1, 'a') + "日本\n";
  const std::string kanji_after_mark =
      std::string(70000, 'a') + Sjis("\n日本\n");
  const DecodeCase cases[] = {
      {"pure ASCII", "title\nWhat is 2+2?\n4\n", true, TextEncoding::kCp932,
       "title\nWhat is 2+2?\n4\n"},
      {"Japanese in UTF-8", "日本の首都は？\n東京\n", true, TextEncoding::kUtf8,
       Sjis("日本の首都は？\n東京\n")},
      {"kanji in code page 932", Sjis("日本の首都は？\n東京\n"), false,
       TextEncoding::kCp932, Sjis("日本の首都は？\n東京\n")},
      {"UTF-8 with a character across the first 64 KiB", across_mark, true,
       TextEncoding::kUtf8, Sjis(across_mark)},
      {"kanji in code page 932 after the first 64 KiB", kanji_after_mark, false,
       TextEncoding::kCp932, kanji_after_mark},
      {"half-width katakana in code page 932", Sjis("ｶﾀｶﾅ\nﾃｽﾄ\nｸｲｽﾞ\n"), false,
       TextEncoding::kCp932, Sjis("ｶﾀｶﾅ\nﾃｽﾄ\nｸｲｽﾞ\n")},
      // ﾃｽﾃｽ is "ýý" in UTF-8, ﾋｰﾛｰ "˰۰", ﾏｲﾅｽ "ϲŽ", ﾊｲﾃｸ "Ȳø".
      {"katakana words that are valid UTF-8 too", katakana_words, true,
       TextEncoding::kCp932, katakana_words},
      {"a kana pair alone whose UTF-8 reading is a rare letter (ý)",
       Sjis("ﾃｽ\n"), true, TextEncoding::kCp932, Sjis("ﾃｽ\n")},
      {"a kana pair alone whose UTF-8 reading lies above U+00FF (Ȳ)",
       Sjis("ﾊｲ\nﾎｼ\n"), true, TextEncoding::kCp932, Sjis("ﾊｲ\nﾎｼ\n")},
      {"a kana pair alone whose UTF-8 reading is the middle dot", Sjis("ﾂｷ\n"),
       true, TextEncoding::kCp932, Sjis("ﾂｷ\n")},
      // ﾃｷ alone reads as "÷", but the word beside it outweighs it.
      {"katakana words outvote a pair that reads as a symbol",
       Sjis("ﾋｰﾛｰ\nﾃｷ\n"), true, TextEncoding::kCp932, Sjis("ﾋｰﾛｰ\nﾃｷ\n")},
      {"degrees in UTF-8", "Water boils at\n100°C\n", true, TextEncoding::kUtf8,
       Sjis("Water boils at\n100°C\n")},
      {"plus-minus in UTF-8", "±0\n", true, TextEncoding::kUtf8, Sjis("±0\n")},
      {"division in UTF-8", "8÷2=4\n", true, TextEncoding::kUtf8,
       Sjis("8÷2=4\n")},
      {"multiplication in UTF-8 (C3 97 is no katakana)", "3×4\n", true,
       TextEncoding::kUtf8, Sjis("3×4\n")},
      {"Japanese with degrees in UTF-8", "気温は30°C\n", true,
       TextEncoding::kUtf8, Sjis("気温は30°C\n")},
      {"section and pound in UTF-8", "title\n§5 £3\n", true,
       TextEncoding::kUtf8, Sjis("title\n§5 £3\n")},
      // A letter with no code page 932 form is reported, not read as "ﾃｩ".
      {"an accented letter in UTF-8", "title\nQ\ncafé\n", true,
       TextEncoding::kUtf8, "", 3, "café"},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "100°C\n",
       true, TextEncoding::kUtf8, Sjis("100°C\n")},
      {"code page 932 forced on UTF-8", "100°C\n", true, TextEncoding::kCp932,
       "100°C\n", 0, "", TextEncoding::kCp932},
      // Only the well-formed start of the line can be shown.
      {"UTF-8 forced on code page 932", Sjis("title\nQ ｶﾀｶﾅ\n"), false,
       TextEncoding::kUtf8, "", 2, "Q ", TextEncoding::kUtf8},
      {"UTF-8 forced on a byte-order mark and Japanese", "\xEF\xBB\xBF日本\n",
       true, TextEncoding::kUtf8, Sjis("日本\n"), 0, "", TextEncoding::kUtf8},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(IsValidUtf8(c.file), c.valid_utf8);
    if (c.forced == TextEncoding::kAuto)
      EXPECT_EQ(DetectQuestionTextEncoding(c.file), c.reading);
    std::string text = c.file;
    TextReading reading = TextReading::kCp932;
    TextDecodeError error;
    const bool converted =
        DecodeQuestionText(&text, c.forced, &reading, &error);
    EXPECT_EQ(reading == TextReading::kUtf8, c.reading == TextEncoding::kUtf8);
    EXPECT_EQ(converted, c.error_line == 0);
    if (converted) {
      EXPECT_EQ(text, c.cp932);
    } else {
      EXPECT_EQ(error.line, c.error_line);
      EXPECT_EQ(error.text, c.error_text);
    }
  }
}

// UTF-16 code units as a file holds them, behind the byte-order mark.
std::string Utf16File(std::u16string_view units, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : units) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

struct WideCase {
  const char* name;
  std::string file;
  TextReading reading;
  std::string cp932;              // the text afterwards, when it converts
  const char* message = nullptr;  // else the message
  int error_line = 0;             // its line (0: the whole file)
  std::string error_text = {};    // and that line, UTF-8
  TextEncoding forced = TextEncoding::kAuto;
};

TEST(QuestionTextDecodingTest, Utf16IsReadAndUtf32Refused) {
  const WideCase cases[] = {
      {"UTF-16 LE, CR LF kept for the readers",
       Utf16File(u"春\r\nQ ｶﾅ\n", false), TextReading::kUtf16,
       Sjis("春\r\nQ ｶﾅ\n")},
      {"UTF-16 BE, a pair of surrogates is one character (Shift-JIS lacks it)",
       Utf16File(u"𠀋?\n", true), TextReading::kUtf16, "", kNoCp932FormError, 1,
       "𠀋?"},
      {"UTF-16 BE whatever --encoding says", Utf16File(u"日本\n", true),
       TextReading::kUtf16, Sjis("日本\n"), nullptr, 0, "",
       TextEncoding::kCp932},
      {"only the mark", "\xFF\xFE", TextReading::kUtf16, ""},
      {"a character Shift-JIS lacks, on line 2", Utf16File(u"a\nb😀c\n", false),
       TextReading::kUtf16, "", kNoCp932FormError, 2, "b😀c"},
      {"a lone surrogate, on line 2",
       Utf16File(u"a\r\nbc\xDC00"
                 u"d\n",
                 false),
       TextReading::kUtf16, "", kInvalidUtf16Error, 2, "bc"},
      {"a lead surrogate at the end", Utf16File(u"a\n\xD800", true),
       TextReading::kUtf16, "", kInvalidUtf16Error, 2, ""},
      {"an odd last byte", Utf16File(u"ab\nc", false) + "x",
       TextReading::kUtf16, "", kInvalidUtf16Error, 2, "c"},
      {"UTF-32 LE", std::string("\xFF\xFE\0\0a\0\0\0", 8), TextReading::kCp932,
       "", kUtf32Error},
      {"UTF-32 BE", std::string("\0\0\xFE\xFF\0\0\0a", 8), TextReading::kCp932,
       "", kUtf32Error, 0, "", TextEncoding::kUtf8},
  };
  for (const WideCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.file;
    TextReading reading = TextReading::kCp932;
    TextDecodeError error;
    const bool converted =
        DecodeQuestionText(&text, c.forced, &reading, &error);
    EXPECT_EQ(reading, c.reading);
    EXPECT_EQ(converted, c.message == nullptr);
    if (converted) {
      EXPECT_EQ(text, c.cp932);
    } else {
      EXPECT_STREQ(error.message, c.message);
      EXPECT_EQ(error.line, c.error_line);
      EXPECT_EQ(error.text, c.error_text);
    }
  }
}

}  // namespace
}  // namespace vexlorm
