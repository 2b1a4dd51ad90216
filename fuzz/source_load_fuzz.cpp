// Loading a question source file (.KZX) of arbitrary bytes.
//
// A file that is refused was reported and leaves the document cleared. A
// file that loads saves to bytes that load to the same document, and those
// bytes are a fixed point: saving that document again writes them again.
//
// The genres read in pieces, as a large file's are, are those the line reader
// reads, whenever the pieces take them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document_snapshot.h"
#include "files/source_content.h"
#include "files/source_file.h"
#include "files/source_format.h"
#include "files/source_genres_in_pieces.h"
#include "fuzz_support.h"
#include "platform/byte_file.h"

using namespace vexlorm;

namespace {

struct Genres {
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> items;
  bool operator==(const Genres&) const = default;
};

Genres GenresOf(const SourceContent& content) {
  Genres genres;
  for (int g = 0; g < kGenreCount; ++g) {
    genres.names.push_back(content.genre_names[g]);
    genres.items.emplace_back(content.items[g].texts.begin(),
                              content.items[g].texts.end());
  }
  return genres;
}

// `genres` (the bytes from the first genre's name line on) read in pieces
// and, when they take them, line by line after header lines of its own.
void CheckGenresInPieces(std::string_view genres, unsigned pieces) {
  const TextBlock block = TextBlockOf(std::string(genres));
  SourceContent in_pieces;
  const std::optional<std::size_t> taken = ReadPlainGenresInPieces(
      std::string_view(block.get(), genres.size()), block, pieces, &in_pieces);
  if (!taken) {
    FUZZ_CHECK(GenresOf(in_pieces) == GenresOf(SourceContent{}));
    return;
  }
  FUZZ_CHECK(*taken <= genres.size());
  const std::string path = fuzz::ScratchDir::File("genres.KZX");
  fuzz::WriteFile(path,
                  std::string(kSourceHeader) + "\n\n\n" + std::string(genres));
  InputFile file;
  FUZZ_CHECK(file.Open(path) == FileStatus::kOk);
  SourceContent by_lines;
  FUZZ_CHECK(ReadSourceContent(file, std::nullopt, &by_lines) ==
             SourceReadResult::kOk);
  FUZZ_CHECK(GenresOf(in_pieces) == GenresOf(by_lines));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // A source file's genres begin after its three header lines; other bytes
  // are taken as genres from their start.
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  std::size_t genres = 0;
  if (raw.starts_with(kSourceHeader)) {
    for (int line = 0; line < 3 && genres != std::string_view::npos; ++line) {
      genres = raw.find('\n', genres);
      if (genres != std::string_view::npos) ++genres;
    }
  }
  if (genres != std::string_view::npos)
    CheckGenresInPieces(raw.substr(genres), 2 + (size > 1 ? data[1] % 15 : 0));

  const std::string in = fuzz::ScratchDir::File("in.KZX");
  const std::string out = fuzz::ScratchDir::File("out.KZX");
  fuzz::WriteFile(in,
                  std::string_view(reinterpret_cast<const char*>(data), size));

  Document document;
  document.SetModified(true);
  ScriptedHost host;
  if (LoadSource(document, host, in) != SourceLoadResult::kLoaded) {
    FUZZ_CHECK(host.messages.size() == 1);
    FUZZ_CHECK(fuzz::IsCleared(document));
    return 0;
  }
  FUZZ_CHECK(host.messages.empty());
  FUZZ_CHECK(!document.modified());
  FUZZ_CHECK(host.busy_depth == 0);
  for (int g = 0; g < kGenreCount; ++g) {
    const ListBox& list = document.List(g);
    FUZZ_CHECK(list.Text(list.Count() - 1) == kEndOfDataMarker);
    for (int i = 0; i + 1 < list.Count(); ++i)
      FUZZ_CHECK(SplitItem(list.Text(i)).count == kFieldCount);
  }

  // The save may first derive the data file names from its own path.
  document.SetModified(true);
  FUZZ_CHECK(SaveSource(document, host, out) == SaveResult::kSaved);
  FUZZ_CHECK(host.messages.empty() && !document.modified());
  const fuzz::DocumentSnapshot saved = fuzz::Snapshot(document);
  const std::string bytes = fuzz::ReadFile(out);

  Document reloaded;
  FUZZ_CHECK(LoadSource(reloaded, host, out) == SourceLoadResult::kLoaded);
  FUZZ_CHECK(fuzz::Snapshot(reloaded) == saved);
  FUZZ_CHECK(SaveSource(reloaded, host, out) == SaveResult::kSaved);
  FUZZ_CHECK(fuzz::ReadFile(out) == bytes);
  return 0;
}
