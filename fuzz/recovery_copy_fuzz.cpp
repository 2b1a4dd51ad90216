// Reading a recovery copy of arbitrary bytes.
//
// A copy is either read or refused with a line (0 to 8) and a reason. When
// the first byte is odd, the length and check lines are first made to fit
// whatever follows the header, so the fuzzer gets past the hash to the
// header's other lines and the source file. A copy that is read is written
// again from the document it gives; that copy reads back to the same, and
// writing it once more gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "document/document.h"
#include "document_snapshot.h"
#include "fuzz_support.h"
#include "recovery/recovery_copy.h"

using namespace vexlorm;

namespace {

// Lines 6 and 7 replaced by the true length and hash of what follows line 7.
std::string FitLengthAndCheck(std::string copy) {
  std::size_t starts[8];
  std::size_t at = 0;
  for (int line = 0; line < 7; ++line) {
    starts[line] = at;
    at = copy.find('\n', at);
    if (at == std::string::npos) return copy;
    ++at;
  }
  starts[7] = at;
  const std::string body = copy.substr(at);
  char check[17];
  std::snprintf(check, sizeof check, "%016llx",
                static_cast<unsigned long long>(Fnv1a64(body)));
  return copy.substr(0, starts[5]) + "length " + std::to_string(body.size()) +
         "\ncheck " + check + "\n" + body;
}

struct Restored {
  Document document;
  explicit Restored(RecoveredCopy&& copy) {
    ApplySourceContent(std::move(copy.content), document);
    document.source_path = copy.info.source_path;
    document.source_stamp = copy.info.source_stamp;
    document.SwitchGenre(copy.info.genre);
    document.SetModified(true);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) bytes = FitLengthAndCheck(std::move(bytes));
  const std::string path = fuzz::ScratchDir::File("copy");
  fuzz::WriteFile(path, bytes);

  RecoveryReadResult read = ReadRecoveryCopy(path);
  if (!read.copy) {
    FUZZ_CHECK(read.damage.line >= 0 && read.damage.line <= 8);
    FUZZ_CHECK(!read.damage.reason.empty());
    return 0;
  }
  FUZZ_CHECK(read.copy->info.genre >= 0 && read.copy->info.genre < kGenreCount);
  const std::int64_t time = read.copy->info.time;
  Restored first(std::move(*read.copy));
  const std::optional<std::string> again =
      RecoveryCopyBytes(first.document, time);
  FUZZ_CHECK(again.has_value());
  fuzz::WriteFile(path, *again);
  RecoveryReadResult reread = ReadRecoveryCopy(path);
  FUZZ_CHECK(reread.copy.has_value());
  Restored second(std::move(*reread.copy));
  FUZZ_CHECK(fuzz::Snapshot(second.document) == fuzz::Snapshot(first.document));
  if (first.document.source_path.empty() ||
      first.document.source_path[0] == '/')
    FUZZ_CHECK(second.document.source_path == first.document.source_path);
  FUZZ_CHECK(second.document.current_genre() == first.document.current_genre());
  const std::optional<std::string> third =
      RecoveryCopyBytes(second.document, time);
  FUZZ_CHECK(third.has_value());
  // A relative source path becomes absolute on the first rewrite; from then
  // on the bytes stay.
  fuzz::WriteFile(path, *third);
  RecoveryReadResult last = ReadRecoveryCopy(path);
  FUZZ_CHECK(last.copy.has_value());
  Restored third_doc(std::move(*last.copy));
  FUZZ_CHECK(RecoveryCopyBytes(third_doc.document, time) == third);
  return 0;
}
