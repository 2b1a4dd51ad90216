// Tables and question texts saved as UTF-16 ("Unicode text") come in; UTF-32
// files are refused and change nothing. The fixtures are files as programs
// write them: tests/fixtures/unicode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "exchange/table_import.h"
#include "platform/cp932_convert.h"
#include "platform/path_display.h"
#include "question_text/text_import.h"
#include "support/scripted_host.h"

namespace vexlorm {
namespace {

// The directory comes from a macro that the build defines, so the tests do not depend on where
// they are started.
std::string Fixture(const std::string& name) {
  return std::string(VEXLORM_FIXTURE_DIR) + "/unicode/" + name;
}
std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

// Each question is compared as the document holds it: six texts in CP932 with line feeds between
// them, whatever encoding the file had.
TEST(WideUnicodeImportTest, ASpreadsheetsUnicodeTextImports) {
  Document document;
  ScriptedHost host;
  const TableImportResult result = ImportQuestionTableFile(
      document, host, Fixture("unicode-text-utf16le.tsv"),
      {.format = TableFormat::kTsv});
  ASSERT_EQ(result.status, TableImportStatus::kImported)
      << host.LastMessageText();
  // The message names the encoding found, which shows that the file was taken as UTF-16 and not
  // decoded by luck as something else.
  EXPECT_EQ(host.LastMessageText(), "2問読み込みました（UTF-16）");
  EXPECT_EQ(document.List(0).Text(0),
            Sjis("鎌倉幕府を開いたのは？\n源頼朝\n足利尊氏\n徳川家康\n平清盛\n"
                 "織田信長"));
  // The formula guard comes off after the decoding.
  EXPECT_EQ(document.List(1).Text(0),
            Sjis("-1の絶対値は？\n1\n-1\n0\n2\n=ABS(-1)"));
}

TEST(WideUnicodeImportTest, AQuestionTextInUtf16Imports) {
  Document document;
  ScriptedHost host;
  // The return value is the number of questions read; the host's last message is printed if it
  // differs.
  EXPECT_EQ(
      ImportQuestionFile(document, host, Fixture("questions-utf16be.QT1"), 0),
      1)
      << host.LastMessageText();
  EXPECT_EQ(host.LastMessageText(), "1問読み込みました（UTF-16）");
  EXPECT_EQ(
      document.List(0).Text(0),
      Sjis("日本で一番高い山は？\n富士山\n北岳\n奥穂高岳\n間ノ岳\n槍ヶ岳"));
}

TEST(WideUnicodeImportTest, Utf32IsRefusedWithThePathAndChangesNothing) {
  const std::string table = Fixture("table-utf32le.csv");
  const std::string text = Fixture("questions-utf32be.QT1");
  // Both importers must give the same message: the common error text, then a line with the file's
  // path in its display form.
  const std::string refusal = std::string(kUtf32Error) + "\nファイル名:";
  Document document;
  ScriptedHost host;
  EXPECT_EQ(ImportQuestionTableFile(document, host, table).status,
            TableImportStatus::kFailed);
  EXPECT_EQ(host.LastMessageText(), refusal + PathForDisplay(table));
  EXPECT_EQ(ImportQuestionFile(document, host, text, 0), 0);
  EXPECT_EQ(host.LastMessageText(), refusal + PathForDisplay(text));
  // Neither refusal may leave a question behind or mark the document as modified.
  EXPECT_EQ(document.TotalQuestionCount(), 0);
  EXPECT_FALSE(document.modified());
}

}  // namespace
}  // namespace vexlorm
