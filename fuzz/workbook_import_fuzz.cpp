// Reading and importing an Excel workbook of arbitrary bytes.
//
// An input that begins with "PK" is the archive itself. Any other input is
// the XML of a sheet and of its shared strings (split at the first NUL),
// stored uncompressed in an archive around a fixed workbook part, so that
// the fuzzer reaches the part readers rather than the archive's checksums.
//
// The reader gives rows or an error, never both; a row holds only cells
// with text, in columns and at a row number a sheet can have, and the text
// it keeps stays within the bound of unpacked bytes. The import of the
// same bytes tells one box and inserts the questions it counts, each
// within the limits of a question item.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/document.h"
#include "document/question_item.h"
#include "exchange/table_import.h"
#include "exchange/workbook_reader.h"
#include "fuzz_support.h"

using namespace vexlorm;

namespace {

constexpr char kWorkbook[] =
    "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/"
    "2006/relationships\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets>"
    "</workbook>";
constexpr char kRelationships[] =
    "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" "
    "Target=\"s.xml\"/><Relationship Id=\"rId2\" Type=\"x/sharedStrings\" "
    "Target=\"t.xml\"/></Relationships>";

// The parts in an archive of stored entries.
std::string ArchiveAround(std::string_view sheet, std::string_view strings) {
  const std::string path = fuzz::ScratchDir::File("book.xlsx");
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  FUZZ_CHECK(zip != nullptr);
  const std::pair<const char*, std::string_view> parts[] = {
      {"xl/workbook.xml", kWorkbook},
      {"xl/_rels/workbook.xml.rels", kRelationships},
      {"xl/s.xml", sheet},
      {"xl/t.xml", strings}};
  for (const auto& [name, content] : parts) {
    zip_source_t* source =
        zip_source_buffer(zip, content.data(), content.size(), 0);
    FUZZ_CHECK(source != nullptr);
    const zip_int64_t index = zip_file_add(zip, name, source, 0);
    FUZZ_CHECK(index >= 0);
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                             ZIP_CM_STORE, 0);
  }
  FUZZ_CHECK(zip_close(zip) == 0);
  return fuzz::ReadFile(path);
}

void CheckRead(const std::string& bytes) {
  const WorkbookLimits limits{.entries = 64, .unpacked_bytes = 1 << 20};
  const WorkbookSheet sheet = ReadWorkbookSheet(bytes, "", limits);
  FUZZ_CHECK(sheet.error.empty() || sheet.rows.empty());
  std::size_t kept = 0;
  for (const SheetRow& row : sheet.rows) {
    FUZZ_CHECK(row.line >= 1 && row.line <= 1048576);
    FUZZ_CHECK(!row.cells.empty());
    for (const auto& [column, text] : row.cells) {
      FUZZ_CHECK(column >= 0 && column < kSheetColumnLimit);
      FUZZ_CHECK(!text.empty());
      kept += text.size();
    }
  }
  FUZZ_CHECK(kept <= limits.unpacked_bytes);
}

void CheckImport(const std::string& bytes) {
  const std::string path = fuzz::ScratchDir::File("in.xlsx");
  fuzz::WriteFile(path, bytes);
  Document document;
  ScriptedHost host;
  const TableImportResult result =
      ImportQuestionTableFile(document, host, path);
  FUZZ_CHECK(host.messages.size() == 1);
  FUZZ_CHECK(host.busy_depth == 0);
  int total = 0;
  for (int g = 0; g < kGenreCount; ++g) {
    const ListTexts entries = document.List(g).Entries();
    FUZZ_CHECK(entries.back() == kEndOfDataMarker);
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
      const ItemFields fields = SplitItem(entries[i]);
      FUZZ_CHECK(fields.count == kFieldCount);
      for (int f = 0; f < kFieldCount; ++f) {
        FUZZ_CHECK(!fields.texts[f].empty() &&
                   fields.texts[f].size() <= FieldLimit(f));
      }
      ++total;
    }
  }
  FUZZ_CHECK(result.count == total);
  FUZZ_CHECK(document.modified() == (total > 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string bytes;
  if (input.substr(0, 2) == "PK") {
    bytes = input;
  } else {
    const std::size_t nul = input.find('\0');
    bytes = nul == std::string_view::npos
                ? ArchiveAround(input, "")
                : ArchiveAround(input.substr(0, nul), input.substr(nul + 1));
  }
  CheckRead(bytes);
  CheckImport(bytes);
  return 0;
}
