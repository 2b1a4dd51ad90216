// A file name's bytes decoded for display, over arbitrary bytes (names come
// from the command line and from directories written by anyone).
//
// The result is always valid UTF-8: the bytes themselves when they are
// UTF-8, else their code page 932 reading when there is one, else a UTF-8
// text in which every byte that was not UTF-8 became U+FFFD and every valid
// sequence stayed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/cp932_convert.h"
#include "platform/path_display.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string shown = vexlorm::PathForDisplay(bytes);
  FUZZ_CHECK(vexlorm::IsValidUtf8(shown));
  if (vexlorm::IsValidUtf8(bytes)) {
    FUZZ_CHECK(shown == bytes);
    return 0;
  }
  if (std::optional<std::string> cp932 = vexlorm::Cp932ToUtf8(bytes)) {
    FUZZ_CHECK(shown == *cp932);
    return 0;
  }
  FUZZ_CHECK(vexlorm::HoldsReplacementCharacter(shown));
  // Every ASCII byte of the name survives in order.
  std::string ascii_in, ascii_out;
  for (char c : bytes)
    if (static_cast<unsigned char>(c) < 0x80) ascii_in += c;
  for (char c : shown)
    if (static_cast<unsigned char>(c) < 0x80) ascii_out += c;
  FUZZ_CHECK(ascii_in == ascii_out);
  return 0;
}
