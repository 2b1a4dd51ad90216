// The workbook reader over archives made part by part: what each kind of
// cell gives, which sheet is read, and the workbooks it refuses, the ZIP
// bombs among them.
#include "exchange/workbook_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/workbook_parts.h"

namespace vexlorm {
namespace {

// Only the first sheet varies between the tests; this one stays fixed, and its single cell says
// "second" so that reading the wrong sheet shows in the text as well as in the name.
constexpr char kSecondSheet[] =
    "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>"
    "<t>second</t></is></c></row></sheetData></worksheet>";

// Rich text runs, a phonetic guide that is not part of the text, a CR
// written as Office escapes it, an empty string.
constexpr char kSharedStrings[] =
    "<si><r><rPr><b/></rPr><t>鎌倉</t></r><r><t>幕府</t></r>"
    "<rPh sb=\"0\" eb=\"2\"><t>ばくふ</t></rPh></si>"
    "<si><t xml:space=\"preserve\"> a_x000D_b </t></si>"
    "<si><t></t></si>";

// The input mixes cells with references and cells without. A reference sets the column, so gaps
// stay gaps; without one, rows and cells are numbered on from the one before.
TEST(WorkbookReaderTest, EachKindOfCellGivesItsText) {
  const std::string sheet = SheetPart(
      "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
      "<c r=\"B1\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r>"
      "</is></c><c r=\"C1\"><v>1</v></c><c r=\"D1\" t=\"n\"><v>0.5</v></c>"
      "</row>"
      "<row r=\"3\"><c r=\"A3\" t=\"b\"><v>1</v></c>"
      "<c r=\"C3\" t=\"str\"><f>1+1</f><v>2</v></c>"
      "<c r=\"D3\" t=\"s\"><v>1</v></c><c r=\"E3\" t=\"e\"><v>#N/A</v></c>"
      "</row>"
      "<row><c t=\"inlineStr\"><is><t>x</t></is></c><c t=\"b\"><v>0</v></c>"
      "</row>"
      "<row r=\"9\"><c r=\"A9\" t=\"s\"><v>2</v></c><c r=\"B9\"/></row>");
  const WorkbookSheet read = ReadWorkbookSheet(
      TwoSheetWorkbook(sheet, kSharedStrings, kSecondSheet), "");
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(read.sheet_name, "First");
  // Row 9 points at shared string 2, which is empty, and B9 has no value at all: both count as no
  // value.
  ASSERT_EQ(read.rows.size(), 3u);  // the row of empty cells is left out
  using Cells = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(read.rows[0].line, 1);
  EXPECT_EQ(read.rows[0].cells,
            (Cells{{0, "鎌倉幕府"}, {1, "inline"}, {2, "1"}, {3, "0.5"}}));
  EXPECT_EQ(read.rows[1].line, 3);
  // B3 is not in the sheet, so column 1 is skipped rather than stored empty. C3 gives its stored
  // result 2, not the formula 1+1, and in D3 the escape _x000D_ becomes one CR while the outer
  // spaces stay.
  EXPECT_EQ(read.rows[1].cells,
            (Cells{{0, "TRUE"}, {2, "2"}, {3, " a\rb "}, {4, "#N/A"}}));
  // This row has no number of its own and follows row 3, hence 4; its two cells take columns 0 and
  // 1 the same way.
  EXPECT_EQ(read.rows[2].line, 4);
  EXPECT_EQ(read.rows[2].cells, (Cells{{0, "x"}, {1, "FALSE"}}));
  EXPECT_EQ(
      SheetRowFields(read.rows[1], 7),
      (std::vector<std::string>{"TRUE", "", "2", " a\rb ", "#N/A", "", ""}));
  // The width is a minimum and never cuts: the last cell is in column 4, so five fields come back
  // though two were asked for.
  EXPECT_EQ(SheetRowFields(read.rows[1], 2).size(), 5u);
}

TEST(WorkbookReaderTest, TheSheetIsChosenByName) {
  const std::string bytes = TwoSheetWorkbook(
      SheetPart("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>first</t>"
                "</is></c></row>"),
      kSharedStrings, kSecondSheet);
  struct Case {
    const char* asked;
    const char* name;  // of the sheet read; nullptr when refused
  };
  for (const Case& c : {Case{"", "First"}, Case{"Second", "Second"},
                        Case{"sECOND", "Second"}, Case{"Third", nullptr}}) {
    SCOPED_TRACE(c.asked);
    const WorkbookSheet read = ReadWorkbookSheet(bytes, c.asked);
    // The expected message spells out the name Third, so another refused name would need its own
    // text here.
    if (!c.name) {
      EXPECT_EQ(read.error, "シート「Third」がありません");
      EXPECT_TRUE(read.rows.empty());
      continue;
    }
    ASSERT_EQ(read.error, "");
    // The name comes back as the workbook spells it, not as it was asked: "sECOND" gives "Second".
    EXPECT_EQ(read.sheet_name, c.name);
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].cells[0].second,
              std::string(c.name) == "First" ? "first" : "second");
  }
}

TEST(WorkbookReaderTest, BrokenAndOversizedWorkbooksAreRefused) {
  const std::string one_row =
      SheetPart("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>");
  ZipEntries many =
      TwoSheetWorkbookParts(one_row, kSharedStrings, kSecondSheet);
  // These 20 come on top of the workbook's own parts, so the count passes 20 while the bytes stay
  // tiny.
  for (int i = 0; i < 20; ++i)
    many.emplace_back("xl/media/" + std::to_string(i) + ".bin", "x");
  ZipEntries no_workbook =
      TwoSheetWorkbookParts(one_row, kSharedStrings, kSecondSheet);
  // This drops the entry by position, so the case depends on the order in which
  // TwoSheetWorkbookParts lists its parts.
  no_workbook.erase(no_workbook.begin() + 1);
  // Eight MiB of spaces in a well-formed sheet: a few KiB packed.
  const std::string bomb =
      SheetPart("<row r=\"1\">" + std::string(8 << 20, ' ') + "</row>");
  // One shared string of 64 KiB in every one of 64 cells: 4 MiB of text
  // out of less than 70 KiB unpacked.
  std::string cells;
  for (int i = 0; i < 64; ++i) cells += "<c t=\"s\"><v>0</v></c>";
  const std::string big_string =
      "<si><t>" + std::string(64 << 10, 'x') + "</t></si>";
  // Both numbers appear in the expected messages ("20個まで", "1 MiBまで") and must change with them.
  const WorkbookLimits small{.entries = 20, .unpacked_bytes = 1 << 20};
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  // Shared strings run from 0 to 2, so index 3 is the first one past the end. The entity is
  // declared but never used, so that refusal does not depend on any expansion. In the last case
  // the text copied into cells has to count against the limit: 16 copies of 64 KiB already make 1
  // MiB.
  const Case cases[] = {
      {"not an archive", "PK\x03\x04 not really",
       "Excelブック(.xlsx)として読めません"},
      {"an archive without a workbook", MakeZip(no_workbook),
       "Excelブック(.xlsx)として読めません"},
      {"a sheet that is not XML",
       TwoSheetWorkbook("<worksheet><sheetData><row>", kSharedStrings,
                        kSecondSheet),
       "ブックのxl/worksheets/sheet1.xmlが壊れています"},
      {"a shared string that is not there",
       TwoSheetWorkbook(
           SheetPart("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>"),
           kSharedStrings, kSecondSheet),
       "ブックのxl/worksheets/sheet1.xmlが壊れています"},
      {"a cell outside its row",
       TwoSheetWorkbook(
           SheetPart("<row r=\"1\"><c r=\"A2\" t=\"s\"><v>0</v></c></row>"),
           kSharedStrings, kSecondSheet),
       "ブックのxl/worksheets/sheet1.xmlが壊れています"},
      {"a document type with entities",
       TwoSheetWorkbook(
           std::string(kXmlHead) +
               "<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\">]><worksheet/>",
           kSharedStrings, kSecondSheet),
       "ブックのxl/worksheets/sheet1.xmlが壊れています"},
      {"too many entries", MakeZip(many),
       "ブックの中のファイルが多すぎます（20個まで）"},
      {"a bomb", TwoSheetWorkbook(bomb, kSharedStrings, kSecondSheet),
       "ブックを展開すると大きすぎます（1 MiBまで）"},
      {"one string in many cells",
       TwoSheetWorkbook(SheetPart("<row r=\"1\">" + cells + "</row>"),
                        big_string, kSecondSheet),
       "ブックを展開すると大きすぎます（1 MiBまで）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    // The empty name picks the first sheet, which is where the cases put their broken content.
    const WorkbookSheet read = ReadWorkbookSheet(c.bytes, "", small);
    EXPECT_EQ(read.error, c.error);
    // A refusal hands back no partial rows, even when it comes midway through a sheet.
    EXPECT_TRUE(read.rows.empty());
  }
}

}  // namespace
}  // namespace vexlorm
