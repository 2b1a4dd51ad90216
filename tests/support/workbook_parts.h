// Workbooks made part by part for the tests: the parts a spreadsheet
// program writes, each given as XML text, put in a ZIP archive.
#ifndef VEXLORM_TESTS_SUPPORT_WORKBOOK_PARTS_H_
#define VEXLORM_TESTS_SUPPORT_WORKBOOK_PARTS_H_

#include <string>
#include <vector>

#include "support/zip_archive.h"

namespace vexlorm {

inline constexpr char kXmlHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
inline constexpr char kSheetNamespace[] =
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

inline std::string RelationshipsPart(const std::string& body) {
  return std::string(kXmlHead) +
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/"
         "2006/relationships\">" +
         body + "</Relationships>";
}

inline std::string Relationship(const std::string& id, const std::string& type,
                                const std::string& target) {
  return "<Relationship Id=\"" + id +
         "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/" +
         type + "\" Target=\"" + target + "\"/>";
}

inline std::string SheetPart(const std::string& rows) {
  return std::string(kXmlHead) + "<worksheet " + kSheetNamespace +
         "><sheetData>" + rows + "</sheetData></worksheet>";
}

// A row of inline string cells, from column A on; an empty text leaves its
// cell out, as a spreadsheet does.
inline std::string InlineRow(int number,
                             const std::vector<std::string>& texts) {
  std::string row = "<row r=\"" + std::to_string(number) + "\">";
  for (std::size_t c = 0; c < texts.size(); ++c) {
    if (texts[c].empty()) continue;
    row += "<c r=\"" + std::string(1, static_cast<char>('A' + c)) +
           std::to_string(number) + "\" t=\"inlineStr\"><is><t>" + texts[c] +
           "</t></is></c>";
  }
  return row + "</row>";
}

// The parts of a workbook of the sheets "First" and "Second" with these
// parts as sheets, and the shared strings given.
inline ZipEntries TwoSheetWorkbookParts(const std::string& first_sheet,
                                        const std::string& shared_strings,
                                        const std::string& second_sheet) {
  return {
      {"_rels/.rels", RelationshipsPart(Relationship("rId1", "officeDocument",
                                                     "xl/workbook.xml"))},
      {"xl/workbook.xml",
       std::string(kXmlHead) + "<workbook " + kSheetNamespace +
           " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/"
           "2006/relationships\"><sheets>"
           "<sheet name=\"First\" sheetId=\"1\" r:id=\"rId1\"/>"
           "<sheet name=\"Second\" sheetId=\"2\" r:id=\"rId2\"/></sheets>"
           "</workbook>"},
      {"xl/_rels/workbook.xml.rels",
       RelationshipsPart(
           Relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
           Relationship("rId2", "worksheet", "/xl/worksheets/other.xml") +
           Relationship("rId3", "sharedStrings", "sharedStrings.xml"))},
      {"xl/worksheets/sheet1.xml", first_sheet},
      {"xl/worksheets/other.xml", second_sheet},
      {"xl/sharedStrings.xml", std::string(kXmlHead) + "<sst " +
                                   kSheetNamespace + ">" + shared_strings +
                                   "</sst>"},
  };
}

inline std::string TwoSheetWorkbook(const std::string& first_sheet,
                                    const std::string& shared_strings,
                                    const std::string& second_sheet) {
  return MakeZip(
      TwoSheetWorkbookParts(first_sheet, shared_strings, second_sheet));
}

// A workbook whose first sheet holds these rows, without shared strings.
inline std::string OneSheetWorkbook(const std::string& rows) {
  return TwoSheetWorkbook(SheetPart(rows), "", SheetPart(""));
}

}  // namespace vexlorm

#endif  // VEXLORM_TESTS_SUPPORT_WORKBOOK_PARTS_H_
