/*
 * Checks the Moodle XML export in two ways: against exact expected output for small sets, and by
 * parsing the output of randomly filled sets with expat and comparing each text element with what
 * the document holds. The second way undoes the layers in turn: the parser removes the XML
 * quoting, then UnescapeHtml removes the HTML escapes from question and answer texts. Category
 * paths and question names carry no HTML layer and are compared as parsed. The last test covers
 * control characters, which must end the export with a problem.
 */
#include "exchange/moodle_writer.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "exchange/question_export.h"
#include "platform/cp932_convert.h"
#include "support/random_document.h"

namespace vexlorm {
namespace {

// The document's lists and genre names hold code page 932 bytes, while the literals here are
// UTF-8, so Japanese texts pass through this first.
std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

// A text with neither & nor < stays outside CDATA, where escaping > is enough to break up a "]]>".
// Inside CDATA nothing can be escaped, so the section is closed after "]]" and a new one opens
// before ">". In "&]]]>" the match starts at index 2, so the first section holds "&]]]" and the
// second ">".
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
  // The question already contains an entity, so its ampersand must be escaped again: "&amp;"
  // becomes "&amp;amp;" and a reader sees the text as typed. The last choice turns into "]]&gt;"
  // before it enters CDATA, so that section needs no split.
  document.List(1).InsertStrings(
      0, {Sjis("<b>&amp;</b>\n正解\n誤1\n誤2\n誤3\n]]>")});
  // Index 1 is the genre of the question above, shown as G2 in its name. The slash must come out
  // doubled, or Moodle would read it as one more category level.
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

  // With no source path the set takes its untitled name, and the category path, now without an
  // ampersand, is written outside CDATA.
  document.source_path.clear();
  ASSERT_FALSE(RenderExport(document, ExportFormat::kMoodle, &out));
  EXPECT_NE(out.find("<text>$course$/無題</text>"), std::string::npos);
}

// The character data of every <text> element, in file order, as an XML
// parser reads it; false when the file is not well-formed.
bool ReadTexts(const std::string& xml, std::vector<std::string>* texts) {
  struct State {
    std::vector<std::string>* texts;
    bool in_text = false;
  } state{texts};
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char**) {
        auto* s = static_cast<State*>(data);
        // Any element that opens or closes sets this again, so the indentation between elements is
        // not collected. That works because text elements have no child elements.
        s->in_text = std::string(name) == "text";
        // The entry is added at the opening tag, so an empty text still counts and later entries
        // keep their positions.
        if (s->in_text) s->texts->emplace_back();
      },
      [](void* data, const XML_Char*) {
        static_cast<State*>(data)->in_text = false;
      });
  XML_SetCharacterDataHandler(
      parser, [](void* data, const XML_Char* chars, int length) {
        // Expat may deliver the data of one element in several pieces, as around a CDATA boundary,
        // so each piece is appended. The characters have no terminating null; the length bounds
        // them.
        auto* s = static_cast<State*>(data);
        if (s->in_text) s->texts->back().append(chars, length);
      });
  // XML_TRUE marks this buffer as the last one, so a document that ends with an element still open
  // is an error.
  const bool ok = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()),
                            XML_TRUE) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return ok;
}

std::string UnescapeHtml(std::string text) {
  // The ampersand comes last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand
  // first would turn it into "<".
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},
                                                          {"&gt;", ">"},
                                                          {"&quot;", "\""},
                                                          {"&#39;", "'"},
                                                          {"&amp;", "&"}};
  for (const auto& [entity, c] : entities) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, std::string(entity).size(), c);
  }
  return text;
}

// Whatever the texts hold, an XML parser reads back the categories and,
// through the HTML, every text as it was.
TEST(MoodleWriterTest, RandomSetsReadBackThroughAnXmlParser) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    Document document;
    RandomCp932(seed).Fill(document, 300);
    // The set name and the first genre's name hold "]]>" together with & and <, which forces CDATA
    // and a split inside it. The slash ending the genre name also needs doubling.
    document.source_path = "/sets/a]]>b&<c>.KZX";
    std::array<std::string, kGenreCount> names = document.GenreNames();
    names[0] = "]]>&</";
    document.SetGenreNames(names);
    std::string xml;
    ASSERT_FALSE(RenderExport(document, ExportFormat::kMoodle, &xml));
    std::vector<std::string> texts;
    ASSERT_TRUE(ReadTexts(xml, &texts));

    // Category paths and question names are plain text, the question and
    // answer texts HTML.
    struct Expected {
      std::string text;
      bool html;
    };
    const std::string top = "$course$/a]]>b&<c>";
    std::vector<Expected> expected = {{top, false}};
    for (int g = 0; g < kGenreCount; ++g) {
      const int count = document.QuestionCount(g);
      if (count == 0) continue;
      std::string name = *Cp932ToUtf8(document.GenreName(g));
      // Stepping by two passes both the inserted slash and the one found; a smaller step would
      // find the same slash again without end.
      for (std::size_t at = 0; (at = name.find('/', at)) != std::string::npos;
           at += 2)
        name.insert(at, "/");
      expected.push_back({top + "/" + name, false});
      const ListTexts entries = document.List(g).Entries();
      for (int i = 0; i < count; ++i) {
        expected.push_back(
            {"G" + std::to_string(g + 1) + "-" + std::to_string(i + 1), false});
        for (std::string_view field : SplitItem(entries[i]).texts)
          expected.push_back({*Cp932ToUtf8(field), true});
      }
    }
    // The loop below indexes both vectors by the same position, so a differing count has to stop
    // the test here.
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(expected[i].html ? UnescapeHtml(texts[i]) : texts[i],
                expected[i].text)
          << i;
    }
  }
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
    // An empty name in a case means the genre keeps its default name, which the first two messages
    // quote.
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
