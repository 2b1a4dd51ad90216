#include "question_text/wide_unicode_text.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cstdint>
#include <vector>

namespace vexlorm {

WideUnicodeMark WideUnicodeMarkOf(std::string_view bytes) {
  using namespace std::string_view_literals;
  if (bytes.starts_with("\xFF\xFE\0\0"sv)) return WideUnicodeMark::kUtf32Le;
  if (bytes.starts_with("\0\0\xFE\xFF"sv)) return WideUnicodeMark::kUtf32Be;
  if (bytes.starts_with("\xFF\xFE"sv)) return WideUnicodeMark::kUtf16Le;
  if (bytes.starts_with("\xFE\xFF"sv)) return WideUnicodeMark::kUtf16Be;
  return WideUnicodeMark::kNone;
}

std::size_t WideUnicodeMarkSize(WideUnicodeMark mark) {
  switch (mark) {
    case WideUnicodeMark::kNone:
      return 0;
    case WideUnicodeMark::kUtf16Le:
    case WideUnicodeMark::kUtf16Be:
      return 2;
    case WideUnicodeMark::kUtf32Le:
    case WideUnicodeMark::kUtf32Be:
      return 4;
  }
  return 0;
}

bool Utf16ToUtf8(std::string_view bytes, bool big_endian, std::string* utf8) {
  std::vector<UChar> units(bytes.size() / 2);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    units[i] = static_cast<UChar>(big_endian ? (first << 8) | second
                                             : (second << 8) | first);
  }
  // ICU refuses a lone surrogate without saying where; the walk finds it,
  // so that the text before it converts.
  std::size_t good = 0;
  while (good < units.size()) {
    if (!U16_IS_SURROGATE(units[good])) {
      ++good;
    } else if (U16_IS_LEAD(units[good]) && good + 1 < units.size() &&
               U16_IS_TRAIL(units[good + 1])) {
      good += 2;
    } else {
      break;
    }
  }
  const bool whole = good == units.size() && bytes.size() % 2 == 0;
  // At most three UTF-8 bytes for each unit (a pair of four bytes is two
  // units); a text of at most 64 MiB stays within ICU's int32_t lengths.
  utf8->resize(good * 3);
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(utf8->data(), static_cast<int32_t>(utf8->size()), &length,
              units.data(), static_cast<int32_t>(good), &status);
  if (U_FAILURE(status)) {
    utf8->clear();
    return false;
  }
  utf8->resize(static_cast<std::size_t>(length));
  return whole;
}

}  // namespace vexlorm
