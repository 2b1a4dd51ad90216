// Paste of whatever another program put on the clipboard under the
// question format, checked as the editor checks it.
//
// The pieces are the clipboard text's (split at runs of CR, empty pieces
// dropped). When every one is a question text and five choices within the
// source file's line limits, they are inserted in order before the caret
// entry; the entries around them are untouched and the caret stays on its
// entry, and a save afterwards writes a file that loads back the same.
// Otherwise nothing is inserted, one message is shown and the document is
// not modified. Cutting the pasted block puts the same pieces back on the
// clipboard and restores the list.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/clipboard_commands.h"
#include "document/document.h"
#include "fuzz_support.h"
#include "source/source_file.h"

namespace {

// The pieces, found without the program's splitter.
std::vector<std::string> ExpectedPieces(const std::string& clipboard) {
  std::string text = clipboard.substr(0, clipboard.find('\0'));
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == '\r') {
      if (!pieces.back().empty()) pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  if (pieces.back().empty()) pieces.pop_back();
  return pieces;
}

// Whether the save keeps `piece` as it stands, found without the program's
// check: six texts between five LFs, the question at most 299 bytes and
// each choice at most 129.
bool Storable(const std::string& piece) {
  std::vector<std::size_t> lengths(1, 0);
  for (char c : piece) {
    if (c == '\n') {
      lengths.push_back(0);
    } else {
      ++lengths.back();
    }
  }
  if (lengths.size() != 6) return false;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    if (lengths[i] > (i == 0 ? 299u : 129u)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider input(data, size);
  vexlorm::Document document;
  vexlorm::ListBox& list = document.List(0);
  const int questions = input.ConsumeIntegralInRange<int>(0, 3);
  for (int i = 0; i < questions; ++i) {
    list.InsertString(i, "Q" + std::to_string(i) + "\na\nb\nc\nd\ne");
  }
  const int caret = input.ConsumeIntegralInRange<int>(0, list.Count() - 1);
  list.SetCaret(caret);
  const bool present = input.ConsumeBool();
  const std::vector<std::string> before = list.Entries().Strings();

  vexlorm::ScriptedHost host;
  host.clipboard_ends_at_nul = true;
  if (present) host.clipboard = input.ConsumeRemainingBytesAsString();
  vexlorm::PasteItems(document, host, list, [](int at, std::string_view piece) {
    return vexlorm::UnsavableQuestionMessage(piece, 0, at);
  });

  if (!present) {
    FUZZ_CHECK(list.Entries() == before);
    FUZZ_CHECK(!document.modified());
    return 0;
  }
  const std::vector<std::string> pieces = ExpectedPieces(*host.clipboard);
  const int n = static_cast<int>(pieces.size());
  bool storable = true;
  for (const std::string& piece : pieces)
    storable = storable && Storable(piece);
  if (!storable) {
    FUZZ_CHECK(list.Entries() == before);
    FUZZ_CHECK(!document.modified());
    FUZZ_CHECK(host.messages.size() == 1);
    return 0;
  }
  FUZZ_CHECK(document.modified());
  FUZZ_CHECK(list.Count() == static_cast<int>(before.size()) + n);
  for (int i = 0; i < list.Count(); ++i) {
    const std::string_view entry = list.Text(i);
    if (i < caret) {
      FUZZ_CHECK(entry == before[i]);
    } else if (i < caret + n) {
      FUZZ_CHECK(!entry.empty() && entry.find('\r') == std::string::npos);
      FUZZ_CHECK(entry == pieces[i - caret]);
    } else {
      FUZZ_CHECK(entry == before[i - n]);
    }
  }
  FUZZ_CHECK(list.Text(list.Count() - 1) == vexlorm::kEndOfDataMarker);
  FUZZ_CHECK(list.Caret() == caret + n);

  // Whatever was pasted, a save either writes a file that loads back to the
  // same list, or is refused, told, and leaves the old file.
  const std::string path = vexlorm::fuzz::ScratchDir::File("pasted.KZX");
  vexlorm::fuzz::WriteFile(path, "old");
  document.quiz_data_path = "SET.KZQ";
  FUZZ_CHECK(vexlorm::SaveSource(document, host, path) ==
             vexlorm::SaveResult::kSaved);
  vexlorm::Document loaded;
  FUZZ_CHECK(vexlorm::LoadSource(loaded, host, path) ==
             vexlorm::SourceLoadResult::kLoaded);
  FUZZ_CHECK(loaded.List(0).Entries() == list.Entries());
  FUZZ_CHECK(host.messages.empty());

  // Cut the pasted block: the clipboard gets the same pieces back.
  list.SetAllSelected(false);
  if (n > 0) list.SetSelectedRange(caret, caret + n - 1, true);
  host.clipboard.reset();
  vexlorm::CutSelection(document, host, list);
  std::string expected_clipboard;
  for (const std::string& piece : pieces) expected_clipboard += piece + '\r';
  FUZZ_CHECK(host.clipboard == expected_clipboard);
  FUZZ_CHECK(list.Entries() == before);
  return 0;
}
