#include "exchange/moodle_writer.h"

#include <gtest/gtest.h>

#include "document/document.h"
#include "exchange/question_export.h"
#include "platform/cp932_convert.h"

namespace vexlorm {
namespace {

std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

TEST(XmlCharacterDataTest, QuotesOnlyWhatNeedsIt) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"", ""},
      {"鎌倉幕府", "鎌倉幕府"},
      {"a > b", "a &gt; b"},
      {"]]>", "]]&gt;"},
      {"1 < 2 & 3", "<![CDATA[1 < 2 & 3]]>"},
      // A "]]>" inside would close the section: it is split across two.
      {"<]]>", "<![CDATA[<]]]]><![CDATA[>]]>"},
      {"&]]>]]>x", "<![CDATA[&]]]]><![CDATA[>]]]]><![CDATA[>x]]>"},
      {"&]]]>", "<![CDATA[&]]]]]><![CDATA[>]]>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(XmlCharacterData(c.text), c.written) << c.text;
}

TEST(MoodleWriterTest, WritesCategoriesAndOneMultichoicePerQuestion) {
  Document document;
  document.source_path = "/sets/理科&社会.KZX";
  document.List(1).InsertStrings(
      0, {Sjis("<b>&amp;</b>\n正解\n誤1\n誤2\n誤3\n]]>")});
  std::array<std::string, kGenreCount> names = document.GenreNames();
  names[1] = Sjis("歴史/地理");
  document.SetGenreNames(names);
  std::string out;
  ASSERT_FALSE(RenderExport(document, ExportFormat::kMoodle, &out));
  EXPECT_EQ(out,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
            "  <question type=\"category\">\n"
            "    <category><text><![CDATA[$course$/理科&社会]]></text>"
            "</category>\n  </question>\n"
            "  <question type=\"category\">\n"
            "    <category><text><![CDATA[$course$/理科&社会/歴史//地理]]>"
            "</text></category>\n  </question>\n"
            "  <question type=\"multichoice\">\n"
            "    <name><text>G2-1</text></name>\n"
            "    <questiontext format=\"html\">\n"
            "      <text><![CDATA[&lt;b&gt;&amp;amp;&lt;/b&gt;]]></text>\n"
            "    </questiontext>\n"
            "    <defaultgrade>1</defaultgrade>\n"
            "    <penalty>0.3333333</penalty>\n"
            "    <hidden>0</hidden>\n"
            "    <single>true</single>\n"
            "    <shuffleanswers>true</shuffleanswers>\n"
            "    <answernumbering>abc</answernumbering>\n"
            "    <answer fraction=\"100\" format=\"html\">\n"
            "      <text>正解</text>\n    </answer>\n"
            "    <answer fraction=\"0\" format=\"html\">\n"
            "      <text>誤1</text>\n    </answer>\n"
            "    <answer fraction=\"0\" format=\"html\">\n"
            "      <text>誤2</text>\n    </answer>\n"
            "    <answer fraction=\"0\" format=\"html\">\n"
            "      <text>誤3</text>\n    </answer>\n"
            "    <answer fraction=\"0\" format=\"html\">\n"
            "      <text><![CDATA[]]&gt;]]></text>\n    </answer>\n"
            "  </question>\n"
            "</quiz>\n");

  document.source_path.clear();
  ASSERT_FALSE(RenderExport(document, ExportFormat::kMoodle, &out));
  EXPECT_NE(out.find("<text>$course$/無題</text>"), std::string::npos);
}

TEST(MoodleWriterTest, RefusesControlCharactersXmlCannotHold) {
  const struct {
    const char* name;
    std::string item;
    std::string genre_name;
    std::string message;
  } cases[] = {
      {"a CR in a choice", "Q\nA\nB\r\nC\nD\nE", "",
       "ジャンル1「ジャンル1」の1問目: 選択肢2に制御文字があるためMoodle "
       "XMLには書き出せません"},
      {"a control in the question", "Q\x01\nA\nB\nC\nD\nE", "",
       "ジャンル1「ジャンル1」の1問目: 問題文に制御文字があるためMoodle "
       "XMLには書き出せません"},
      {"a control in the genre name", "Q\nA\nB\nC\nD\nE", "G\x1B",
       "ジャンル1「G\x1B」: ジャンル名に制御文字があるためMoodle "
       "XMLには書き出せません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document document;
    document.List(0).InsertStrings(0, {c.item});
    if (!c.genre_name.empty()) {
      std::array<std::string, kGenreCount> names = document.GenreNames();
      names[0] = c.genre_name;
      document.SetGenreNames(names);
    }
    std::string out;
    const std::optional<ExportProblem> problem =
        RenderExport(document, ExportFormat::kMoodle, &out);
    ASSERT_TRUE(problem);
    EXPECT_EQ(ExportProblemText(document, *problem), c.message);
  }
  // A tab is character data like any other.
  Document tabbed;
  tabbed.List(0).InsertStrings(0, {"Q\tR\nA\nB\nC\nD\nE"});
  std::string out;
  EXPECT_FALSE(RenderExport(tabbed, ExportFormat::kMoodle, &out));
}

}  // namespace
}  // namespace vexlorm
