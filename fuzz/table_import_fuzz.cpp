// Import of a question table (CSV and TSV) of arbitrary bytes.
//
// Each input is imported as CSV and as TSV. One box is shown, the count
// ("インポート") or a failure ("エラー"); the count told is the count
// inserted, and the document is marked modified exactly when a question went
// in. Every imported question is a QuestionItem within the limits: six
// texts of 1..116 and 1..28 bytes, none holding CR or NUL, each valid code
// page 932. The imported set, exported as CSV (and as TSV when no text holds
// a tab), imports again to the same questions in the same genres, each
// character under its canonical code (a duplicate code comes back as its
// twin through Unicode).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/question_item.h"
#include "exchange/question_export.h"
#include "exchange/table_import.h"
#include "fuzz_support.h"
#include "platform/cp932_canonical.h"
#include "platform/cp932_convert.h"

using namespace vexlorm;

namespace {

using Genres = std::array<std::vector<std::string>, kGenreCount>;

struct Imported {
  TableImportResult result{TableImportStatus::kCancelled, 0};
  Genres genres;
  Document document;
  std::vector<MessageBoxRequest> messages;
};

void Import(const std::string& path, TableFormat format, Imported* imported) {
  ScriptedHost host;
  host.file_dialog_answers = {path};
  std::string import_path;
  TableImportOptions options;
  options.format = format;
  imported->result =
      ImportQuestionTable(imported->document, host, import_path, options);
  int total = 0;
  for (int g = 0; g < kGenreCount; ++g) {
    const ListTexts entries = imported->document.List(g).Entries();
    FUZZ_CHECK(entries.back() == kEndOfDataMarker);
    imported->genres[g].assign(entries.begin(), entries.end() - 1);
    total += static_cast<int>(imported->genres[g].size());
  }
  imported->messages = host.messages;
  FUZZ_CHECK(host.busy_depth == 0);
  FUZZ_CHECK(imported->result.count == total);
  FUZZ_CHECK(imported->document.modified() == (total > 0));
}

Genres Canonical(Genres genres) {
  for (std::vector<std::string>& items : genres) {
    for (std::string& item : items) CanonicalizeCodes(item);
  }
  return genres;
}

void Check(const std::string& bytes, TableFormat format) {
  const std::string path = fuzz::ScratchDir::File("in.table");
  fuzz::WriteFile(path, bytes);
  Imported first;
  Import(path, format, &first);

  FUZZ_CHECK(first.messages.size() == 1);
  const bool succeeded = first.messages.front().title == "インポート";
  FUZZ_CHECK(succeeded ==
             (first.result.status == TableImportStatus::kImported));
  FUZZ_CHECK(succeeded || first.result.status == TableImportStatus::kFailed);
  bool has_tab = false;
  for (const std::vector<std::string>& items : first.genres) {
    for (const std::string& item : items) {
      const ItemFields fields = SplitItem(item);
      FUZZ_CHECK(fields.count == kFieldCount);
      for (int f = 0; f < kFieldCount; ++f) {
        const std::string text(fields.texts[f]);
        FUZZ_CHECK(!text.empty() && text.size() <= FieldLimit(f));
        FUZZ_CHECK(text.find('\r') == std::string::npos &&
                   text.find('\0') == std::string::npos);
        FUZZ_CHECK(Cp932ToUtf8(text).has_value());
        has_tab = has_tab || text.find('\t') != std::string::npos;
      }
    }
  }

  // Out and in again.
  const Genres expected = Canonical(first.genres);
  for (ExportFormat out : {ExportFormat::kCsv, ExportFormat::kTsv}) {
    std::string table;
    const bool refused = RenderExport(first.document, out, &table).has_value();
    FUZZ_CHECK(refused == (out == ExportFormat::kTsv && has_tab));
    if (refused) continue;
    const std::string again_path = fuzz::ScratchDir::File("again.table");
    fuzz::WriteFile(again_path, table);
    Imported again;
    Import(again_path,
           out == ExportFormat::kCsv ? TableFormat::kCsv : TableFormat::kTsv,
           &again);
    FUZZ_CHECK(again.result.status == TableImportStatus::kImported);
    FUZZ_CHECK(Canonical(again.genres) == expected);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes, TableFormat::kCsv);
  Check(bytes, TableFormat::kTsv);
  return 0;
}
