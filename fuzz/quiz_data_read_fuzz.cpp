// Reading a quiz data file (.KZQ) of arbitrary bytes.
//
// A file that reads is one the generator could have made: its document
// passes the generator's checks, regenerates to records that read back to
// the same content, and the regenerated file is a fixed point. The headers
// come back as they stand (names with their pad spaces, the counts), and
// loading the file into a document gives the same lists, which a source
// file then keeps as they are (or its save says why not); a file that does
// not read is reported and leaves the document untouched.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/document.h"
#include "document_snapshot.h"
#include "fuzz_support.h"
#include "quiz_data/quiz_data_check.h"
#include "quiz_data/quiz_data_format.h"
#include "quiz_data/quiz_data_parse.h"
#include "quiz_data/quiz_data_writer.h"
#include "source/source_file.h"

using namespace vexlorm;

namespace {

void Fill(Document& document, const QuizDataContent& content) {
  document.SetGenreNames(content.genre_names);
  document.player_data_file_name = content.player_data_file_name;
  for (int g = 0; g < kGenreCount; ++g) {
    const std::vector<std::string_view>& items = content.items[g].texts;
    document.List(g).InsertStrings(
        0, std::vector<std::string>(items.begin(), items.end()));
  }
}

bool SameContent(const QuizDataContent& a, const QuizDataContent& b) {
  return a.genre_names == b.genre_names &&
         a.player_data_file_name == b.player_data_file_name &&
         std::equal(a.items.begin(), a.items.end(), b.items.begin(),
                    [](const ArenaTexts& x, const ArenaTexts& y) {
                      return x.texts == y.texts;
                    });
}

int Int16At(std::string_view bytes, std::size_t offset) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[offset]) |
                                   static_cast<unsigned char>(bytes[offset + 1])
                                       << 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<QuizDataContent> content = ParseQuizData(bytes);

  const std::string path = fuzz::ScratchDir::File("in.KZQ");
  fuzz::WriteFile(path, bytes);
  Document loaded;
  loaded.List(0).InsertString(0, "before\na\nb\nc\nd\ne");
  loaded.SetModified(true);
  const fuzz::DocumentSnapshot before = fuzz::Snapshot(loaded);
  ScriptedHost host;
  const QuizDataLoadResult result =
      LoadQuizDataFile(loaded, host, path, "in.KZQ");
  if (!content) {
    FUZZ_CHECK(result == QuizDataLoadResult::kBadFormat);
    FUZZ_CHECK(host.messages.size() == 1);
    FUZZ_CHECK(fuzz::Snapshot(loaded) == before && loaded.modified());
    return 0;
  }
  FUZZ_CHECK(result == QuizDataLoadResult::kLoaded && host.messages.empty());
  FUZZ_CHECK(!loaded.modified());

  for (int g = 0; g < kGenreCount; ++g) {
    const std::size_t header = g * kRecordSize;
    FUZZ_CHECK(content->genre_names[g] ==
               bytes.substr(header + kGenreNameOffset, kGenreNameWidth));
    const int count = Int16At(bytes, header + kQuestionCountOffset);
    FUZZ_CHECK(content->items[g].texts.size() ==
               static_cast<std::size_t>(count > 0 ? count : 0));
  }
  FUZZ_CHECK(content->player_data_file_name ==
             bytes.substr(kPlayerDataFileNameOffset, kPlayerDataFileNameWidth));

  // Kept as a source file, the loaded set loads back the same, or the save
  // says why it cannot be written.
  const std::string source = fuzz::ScratchDir::File("loaded.KZX");
  if (SaveSource(loaded, host, source) == SaveResult::kSaved) {
    Document reloaded;
    FUZZ_CHECK(LoadSource(reloaded, host, source) == SourceLoadResult::kLoaded);
    FUZZ_CHECK(fuzz::Snapshot(reloaded).entries ==
               fuzz::Snapshot(loaded).entries);
    FUZZ_CHECK(reloaded.GenreNames() == loaded.GenreNames());
    FUZZ_CHECK(reloaded.player_data_file_name == loaded.player_data_file_name);
    FUZZ_CHECK(host.messages.empty());
  } else {
    FUZZ_CHECK(host.messages.size() == 1);
  }

  Document document;
  Fill(document, *content);
  FUZZ_CHECK(fuzz::Snapshot(loaded).entries ==
             fuzz::Snapshot(document).entries);
  FUZZ_CHECK(loaded.GenreNames() == document.GenreNames());
  FUZZ_CHECK(FindQuizDataProblems(document, true).empty());
  const std::string rebuilt =
      BuildQuizData(document, ScanQuizDataType(document));
  FUZZ_CHECK(rebuilt.size() == kRecordSize * (kHeaderRecordCount +
                                              document.TotalQuestionCount()));
  const std::optional<QuizDataContent> again = ParseQuizData(rebuilt);
  FUZZ_CHECK(again && SameContent(*again, *content));
  Document second;
  Fill(second, *again);
  FUZZ_CHECK(BuildQuizData(second, ScanQuizDataType(second)) == rebuilt);
  return 0;
}
