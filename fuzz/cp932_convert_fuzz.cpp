// Code page 932 <-> UTF-8 conversion over arbitrary bytes, both ways.
//
// As code page 932: the conversion gives what ICU's own gives, and refuses
// where ICU does; bytes that convert to UTF-8 convert back to the same
// bytes, character by character, except the duplicate codes (the same
// character under two codes), which come back as the one canonical code;
// and the canonical form is a fixed point. As UTF-8: invalid UTF-8 never
// converts; a text that converts gives one character per code point, each
// converting back to that code point (but for the eight characters code
// page 932 writes under a look-alike's code), and a fixed point.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/cp932.h"
#include "platform/cp932_convert.h"

using vexlorm::AnsiNext;

namespace {

std::size_t Utf8Length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// The characters whose code page 932 code decodes to another code point:
// the JIS-style ¢ £ ¬ — ‖ − 〜, and one private-use code point.
bool IsOneWayToCp932(std::string_view utf8) {
  static const char* const kOneWay[] = {"\u00A2", "\u00A3", "\u00AC", "\u2014",
                                        "\u2016", "\u2212", "\u301C", "\uF86F"};
  for (const char* c : kOneWay)
    if (utf8 == c) return true;
  return false;
}

void CheckCp932Direction(std::string_view bytes) {
  std::string display = vexlorm::Cp932ToDisplay(bytes);
  FUZZ_CHECK(vexlorm::IsValidUtf8(display));
  // The decode table gives what ICU gives, and refuses where ICU does.
  vexlorm::ConversionError error, icu_error;
  std::optional<std::string> utf8 = vexlorm::Cp932ToUtf8(bytes, &error);
  FUZZ_CHECK(utf8 == vexlorm::Cp932ToUtf8ThroughIcu(bytes, &icu_error));
  if (!utf8) {
    FUZZ_CHECK(error.offset == icu_error.offset);
    return;
  }
  FUZZ_CHECK(display == *utf8);
  std::optional<std::string> back = vexlorm::Utf8ToCp932(*utf8);
  FUZZ_CHECK(back.has_value());
  if (*back != bytes) {
    // Walk both texts character by character: every difference must be a
    // double-byte code that means the same character as its replacement.
    std::size_t i = 0, j = 0;
    while (i < bytes.size() && j < back->size()) {
      std::size_t ni = AnsiNext(bytes, i), nj = AnsiNext(*back, j);
      std::string_view a = bytes.substr(i, ni - i),
                       b = std::string_view(*back).substr(j, nj - j);
      if (a != b) {
        FUZZ_CHECK(a.size() == 2 && b.size() == 2);
        FUZZ_CHECK(vexlorm::Cp932ToUtf8(a) == vexlorm::Cp932ToUtf8(b));
      }
      i = ni;
      j = nj;
    }
    FUZZ_CHECK(i == bytes.size() && j == back->size());
  }
  // The canonical form converts to the same text and back to itself.
  FUZZ_CHECK(vexlorm::Cp932ToUtf8(*back) == utf8);
  FUZZ_CHECK(vexlorm::Utf8ToCp932(*utf8) == back);
}

void CheckUtf8Direction(std::string_view bytes) {
  vexlorm::ConversionError error;
  std::optional<std::string> cp932 = vexlorm::Utf8ToCp932(bytes, &error);
  if (!cp932) {
    FUZZ_CHECK(error.offset <= bytes.size());
    return;
  }
  FUZZ_CHECK(vexlorm::IsValidUtf8(bytes));
  FUZZ_CHECK(vexlorm::EndsOnCharBoundary(*cp932));
  // One code page 932 character per code point, each meaning that code
  // point, except the few characters that code page 932 writes under the
  // code of a look-alike it keeps (WAVE DASH as FULLWIDTH TILDE, ...).
  std::size_t j = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t n = Utf8Length(static_cast<unsigned char>(bytes[i]));
    FUZZ_CHECK(j < cp932->size());
    std::size_t nj = AnsiNext(*cp932, j);
    std::optional<std::string> one =
        vexlorm::Cp932ToUtf8(cp932->substr(j, nj - j));
    FUZZ_CHECK(one.has_value());
    if (*one != bytes.substr(i, n))
      FUZZ_CHECK(IsOneWayToCp932(bytes.substr(i, n)));
    i += n;
    j = nj;
  }
  FUZZ_CHECK(j == cp932->size());
  // The converted form is a fixed point.
  std::optional<std::string> utf8 = vexlorm::Cp932ToUtf8(*cp932);
  FUZZ_CHECK(utf8.has_value() && vexlorm::Utf8ToCp932(*utf8) == cp932);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckCp932Direction(bytes);
  CheckUtf8Direction(bytes);
  return 0;
}
