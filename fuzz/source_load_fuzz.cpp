// Loading a question source file (.KZX) of arbitrary bytes.
//
// A file that is refused was reported and leaves the document cleared. A
// file that loads saves to bytes that load to the same document, and those
// bytes are a fixed point: saving that document again writes them again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/document.h"
#include "document_snapshot.h"
#include "fuzz_support.h"
#include "source/source_file.h"

using namespace vexlorm;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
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
