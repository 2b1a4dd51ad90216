// The workbook export: what a spreadsheet finds in it, cell by cell and in
// the parts that say how it is shown.
#include "exchange/workbook_writer.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "document/document.h"
#include "exchange/question_export.h"
#include "exchange/workbook_reader.h"
#include "platform/cp932_convert.h"
#include "support/zip_archive.h"

namespace vexlorm {
namespace {

std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

class WorkbookWriterTest : public ::testing::Test {
 protected:
  WorkbookWriterTest() {
    doc_.source_path = "/work/sets/春の問題.KZX";
    // Texts a spreadsheet would take for numbers, dates or formulas, and
    // texts at their byte limits.
    doc_.List(1).InsertStrings(
        0, {"001\n3/4\n=1+1\n1e3\n_x0041_\n@x",
            std::string(116, 'Q') + "\n" + std::string(14, 'a') + "\n" +
                Sjis("あいうえおかきくけこさしすせ") + "\nb\nc\nd"});
    doc_.List(6).InsertStrings(0, {Sjis(" 前後に空白 \nア\nｲ\nう\nえ\nお")});
    std::array<std::string, kGenreCount> names = doc_.GenreNames();
    names[6] = Sjis("=七");
    doc_.SetGenreNames(names);
  }

  std::string Render() {
    std::string out;
    const std::optional<ExportProblem> problem =
        RenderExport(doc_, ExportFormat::kXlsx, &out);
    EXPECT_FALSE(problem) << ExportProblemText(doc_, *problem);
    return out;
  }

  Document doc_;
};

TEST_F(WorkbookWriterTest, EveryTextComesBackAsTyped) {
  const WorkbookSheet read = ReadWorkbookSheet(Render(), "");
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(read.sheet_name, kWorkbookSheetName);
  std::vector<std::vector<std::string>> rows;
  for (const SheetRow& row : read.rows) rows.push_back(SheetRowFields(row, 8));
  const std::vector<std::vector<std::string>> expected = {
      {"genre", "question", "answer", "choice2", "choice3", "choice4",
       "choice5", "genre_name"},
      {"2", "001", "3/4", "=1+1", "1e3", "_x0041_", "@x", "ジャンル2"},
      {"2", std::string(116, 'Q'), std::string(14, 'a'),
       "あいうえおかきくけこさしすせ", "b", "c", "d", "ジャンル2"},
      {"7", " 前後に空白 ", "ア", "ｲ", "う", "え", "お", "=七"},
  };
  EXPECT_EQ(rows, expected);
  for (std::size_t r = 0; r < read.rows.size(); ++r)
    EXPECT_EQ(read.rows[r].line, static_cast<int>(r) + 1);
}

TEST_F(WorkbookWriterTest, CellsAreTextTheHeaderIsFrozenAndColumnsFit) {
  const std::string bytes = Render();
  const std::string sheet = ZipEntry(bytes, "xl/worksheets/sheet1.xml").value();
  // Every cell is a shared string: none is a number, a date or a formula.
  const std::regex cell("<c r=\"[A-Z]+[0-9]+\"[^>]*>");
  int cells = 0;
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), cell);
       it != std::sregex_iterator(); ++it) {
    ++cells;
    EXPECT_NE(it->str().find("t=\"s\""), std::string::npos) << it->str();
  }
  EXPECT_EQ(cells, 4 * 8);
  EXPECT_EQ(sheet.find("<f>"), std::string::npos);
  EXPECT_NE(sheet.find("ySplit=\"1\""), std::string::npos);
  EXPECT_NE(sheet.find("state=\"frozen\""), std::string::npos);
  // Column B holds the 116-byte question: as wide as it, and the genre
  // column as narrow as the narrowest.
  const std::regex column(
      "<col min=\"([0-9]+)\" max=\"[0-9]+\" width=\"([0-9.]+)\"");
  std::vector<double> widths;
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), column);
       it != std::sregex_iterator(); ++it)
    widths.push_back(std::stod((*it)[2]));
  ASSERT_EQ(widths.size(), 8u) << sheet;
  EXPECT_GE(widths[1], 116);
  EXPECT_LT(widths[1], 125);
  EXPECT_LT(widths[0], 10);
  // choice2: fourteen full-width characters, two widths each.
  EXPECT_GE(widths[3], 28);
  EXPECT_LT(widths[3], 32);

  const std::string core = ZipEntry(bytes, "docProps/core.xml").value();
  EXPECT_NE(core.find("<dc:title>春の問題.KZX</dc:title>"), std::string::npos)
      << core;
}

TEST_F(WorkbookWriterTest, AnUntitledSetAndAnEmptySetStillMakeAWorkbook) {
  Document empty;
  std::string out;
  ASSERT_FALSE(RenderExport(empty, ExportFormat::kXlsx, &out));
  const WorkbookSheet read = ReadWorkbookSheet(out, "");
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.rows.size(), 1u);  // the header row alone
  EXPECT_EQ(ZipEntry(out, "docProps/core.xml")->find("<dc:title>"),
            std::string::npos);
}

}  // namespace
}  // namespace vexlorm
