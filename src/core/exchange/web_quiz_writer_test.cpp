/*
 * Tests the web quiz export, partly through JsonStringForHtml alone but mostly through
 * RenderExport with whole documents. Page renders a document and Data cuts the JSON out of the
 * page, so that the tests compare the data as a browser would get it. The cases cover the
 * escaping, the layout of the genres, what the key depends on and which texts stop the export.
 */
#include "exchange/web_quiz_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "document/document.h"
#include "exchange/question_export.h"
#include "platform/cp932_convert.h"

namespace vexlorm {
namespace {

std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

// The search goes on one byte after each hit, so overlapping hits would count as well.
int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1))
    ++n;
  return n;
}

std::string Page(const Document& document) {
  std::string out;
  const std::optional<ExportProblem> problem =
      RenderExport(document, ExportFormat::kWeb, &out);
  // The message is evaluated only when the check fails, and then `problem` holds a value to
  // dereference.
  EXPECT_FALSE(problem) << ExportProblemText(document, *problem);
  return out;
}

// The data between the page's JSON script element's tags.
std::string Data(const std::string& page) {
  const std::string open =
      "<script id=\"quiz-data\" type=\"application/json\">";
  const std::size_t start = page.find(open);
  if (start == std::string::npos) return "";
  const std::size_t end = page.find("</script>", start);
  // `end` is the first closing tag after the opening one. This relies on the data holding no
  // "</script>" of its own, which the escaping of '<' ensures.
  return page.substr(start + open.size(), end - start - open.size());
}

TEST(JsonStringForHtmlTest, EscapesWhatJsonAndTheScriptElementNeed) {
  const struct {
    const char* text;
    const char* json;
  } cases[] = {
      {"富士山", "\"富士山\""},
      {"</script><img src=x onerror=alert(1)>",
       "\"\\u003c/script\\u003e\\u003cimg src=x onerror=alert(1)\\u003e\""},
      {"&amp; <!--", "\"\\u0026amp; \\u003c!--\""},
      {"say \"hi\" \\ ok", "\"say \\\"hi\\\" \\\\ ok\""},
      {"a\tb\x01\r", "\"a\\u0009b\\u0001\\u000d\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JsonStringForHtml(c.text), c.json) << c.text;
}

TEST(WebQuizWriterTest, PutsTheSetIntoThePageAsData) {
  Document document;
  document.source_path = "/sets/spring.KZX";
  document.List(0).InsertStrings(
      0, {Sjis("</script><img src=x onerror=alert(1)>\n&amp;\nB\nC\nD\nE")});
  document.List(2).InsertStrings(0, {"Q\nA\nB\nC\nD\nE"});
  // The names are set as a whole, so the test changes one in a copy. Its two trailing spaces must
  // be gone in the data expected below.
  std::array<std::string, kGenreCount> names = document.GenreNames();
  names[2] = Sjis("理科  ");
  document.SetGenreNames(names);
  const std::string page = Page(document);
  // rfind with position 0 can match only at the start, so this asks whether the page begins with
  // the text.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  // The data element and the script: no text can add or close one.
  EXPECT_EQ(Occurrences(page, "<script"), 2);
  EXPECT_EQ(Occurrences(page, "</script>"), 2);
  const std::string data = Data(page);
  EXPECT_EQ(data.rfind("{\"name\":\"spring\",\"key\":\"", 0), 0u) << data;
  EXPECT_NE(
      data.find(
          "\"genres\":[{\"name\":\"ジャンル1\",\"questions\":[[\"\\u003c/"
          "script\\u003e\\u003cimg src=x onerror=alert(1)\\u003e\","
          "\"\\u0026amp;\",\"B\",\"C\",\"D\",\"E\"]]},"
          "{\"name\":\"ジャンル2\",\"questions\":[]},"
          "{\"name\":\"理科\",\"questions\":[[\"Q\",\"A\",\"B\",\"C\",\"D\","
          "\"E\"]]},"),
      std::string::npos)
      << data;
}

// The key tells the browser's stored best scores of one set from another's:
// it follows the questions and their genres, not where the file lies.
TEST(WebQuizWriterTest, KeyFollowsTheQuestions) {
  // The seven characters of "key":" are skipped and the 16 digits after them taken.
  const auto key = [](const Document& document) {
    const std::string data = Data(Page(document));
    const std::size_t at = data.find("\"key\":\"");
    return at == std::string::npos ? std::string() : data.substr(at + 7, 16);
  };
  Document document;
  document.source_path = "/a/set.KZX";
  document.List(0).InsertStrings(0, {"Q\nA\nB\nC\nD\nE", "R\nA\nB\nC\nD\nE"});
  const std::string first = key(document);
  ASSERT_EQ(first.size(), 16u);
  document.source_path = "/b/set.KZX";
  EXPECT_EQ(key(document), first);

  // The same two questions, the second one now in another genre: the hash runs over the genres'
  // brackets and names too, not just the texts.
  Document moved;
  moved.List(0).InsertStrings(0, {"Q\nA\nB\nC\nD\nE"});
  moved.List(1).InsertStrings(0, {"R\nA\nB\nC\nD\nE"});
  EXPECT_NE(key(moved), first);
  Document edited;
  edited.List(0).InsertStrings(0, {"Q\nA\nB\nC\nD\nE", "R\nA\nB\nC\nD\nF"});
  EXPECT_NE(key(edited), first);
}

// Browsers keep a set's best scores under its key, so a set exported again
// by a later version must get the key it got before.
TEST(WebQuizWriterTest, KeyStaysWhatEarlierExportsGave) {
  Document document;
  document.List(0).InsertStrings(0, {"Q\nA\nB\nC\nD\nE"});
  document.List(3).InsertStrings(0, {"R<\"\\\nA\nB\nC\nD\nE"});
  EXPECT_EQ(Data(Page(document))
                .rfind("{\"name\":\"無題\",\"key\":\"ac8e2cd9bc849b0d\"", 0),
            0u);
}

TEST(WebQuizWriterTest, RefusesTextsWithoutUnicodeButNotAnEmptyGenresName) {
  Document document;
  document.List(0).InsertStrings(0, {"Q\nA\nB\nC\nD\nE"});
  std::array<std::string, kGenreCount> names = document.GenreNames();
  names[5] = "\x80";
  document.SetGenreNames(names);
  // Genre 5 has no questions yet, so its name is written as an empty string instead of stopping
  // the export.
  EXPECT_NE(Data(Page(document)).find("{\"name\":\"\",\"questions\":[]}"),
            std::string::npos);

  document.List(5).InsertStrings(0, {"Q\nA\nB\nC\nD\nE"});
  std::string out;
  std::optional<ExportProblem> problem =
      RenderExport(document, ExportFormat::kWeb, &out);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, ExportProblem::Kind::kGenreNameNotUnicode);
  // 0x82 followed by the line feed is no CP932 character. The genre name is still bad, but
  // WriteWebQuiz returns it only after all questions have been written, so the text is the problem
  // reported.
  document.List(0).InsertStrings(0, {"Q\x82\nA\nB\nC\nD\nE"});
  problem = RenderExport(document, ExportFormat::kWeb, &out);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, ExportProblem::Kind::kTextNotUnicode);
}

}  // namespace
}  // namespace vexlorm
