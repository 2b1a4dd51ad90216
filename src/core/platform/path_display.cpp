/*
 * Settles on the first reading that fits all of a name's bytes, and patches them only when none
 * does.
 */
#include "platform/path_display.h"

#include <unicode/utf8.h>

#include <cstdint>
#include <optional>

#include "platform/cp932_convert.h"

namespace vexlorm {

namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// UTF-8 with each ill-formed sequence (its maximal part, as Unicode
// recommends) replaced by U+FFFD.
std::string Utf8WithReplacements(std::string_view bytes) {
  std::string out;
  // A replacement takes three bytes, so a name with lone bad bytes can outgrow this.
  out.reserve(bytes.size());
  const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto length = static_cast<std::int32_t>(bytes.size());
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t start = i;
    UChar32 c;
    // Moves i past one character or one ill-formed sequence, at least a byte either way, so the
    // loop ends; c is negative for the latter.
    U8_NEXT(s, i, length, c);
    if (c < 0) {
      out += kReplacementUtf8;
    } else {
      out.append(bytes.substr(static_cast<std::size_t>(start),
                              static_cast<std::size_t>(i - start)));
    }
  }
  return out;
}

}  // namespace

std::string PathForDisplay(std::string_view path) {
  if (IsValidUtf8(path)) return std::string(path);
  if (std::optional<std::string> utf8 = Cp932ToUtf8(path)) return *utf8;
  return Utf8WithReplacements(path);
}

bool HoldsReplacementCharacter(std::string_view path) {
  return path.find(kReplacementUtf8) != std::string_view::npos;
}

}  // namespace vexlorm
