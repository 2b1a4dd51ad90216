// The reading of UTF-16 files (tables and question texts with a UTF-16
// byte-order mark), over arbitrary code units.
//
// The first byte picks the byte order, the rest are the units behind the
// mark (a first unit 0000 behind FF FE makes it the UTF-32 mark, refused). The
// decoding either gives code page 932 text whose every byte is a character,
// with as many line feeds as the file had units 0x000A, or names one of its own
// messages with a line that exists and a UTF-8 text. A text that decoded,
// written out again as UTF-16, decodes to itself; the table reader takes any
// decoded text without failing on its bytes.
#include <unicode/ustring.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "exchange/table_reader.h"
#include "fuzz_support.h"
#include "platform/cp932_convert.h"
#include "question_text/question_text_decoding.h"
#include "question_text/wide_unicode_text.h"

using namespace vexlorm;

namespace {

std::string AsUtf16File(const std::string& utf8, bool big_endian) {
  std::u16string units(utf8.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(units.data(), static_cast<int32_t>(units.size()), &length,
                utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  FUZZ_CHECK(U_SUCCESS(status));
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (int32_t i = 0; i < length; ++i) {
    const char high = static_cast<char>(units[i] >> 8);
    const char low = static_cast<char>(units[i]);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const bool big_endian = data[0] & 1;
  std::string file = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  file.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t line_feeds = 0;
  for (std::size_t i = 2; i + 1 < file.size(); i += 2) {
    const auto first = static_cast<unsigned char>(file[i]);
    const auto second = static_cast<unsigned char>(file[i + 1]);
    const unsigned unit =
        big_endian ? (first << 8) | second : (second << 8) | first;
    if (unit == 0x0A) ++line_feeds;
  }

  std::string text = file;
  TextReading reading = TextReading::kCp932;
  TextDecodeError error;
  const bool decoded =
      DecodeQuestionText(&text, TextEncoding::kAuto, &reading, &error);
  // FF FE and a first unit 0000 are the UTF-32 mark.
  if (WideUnicodeMarkOf(file) == WideUnicodeMark::kUtf32Le) {
    FUZZ_CHECK(!decoded && std::strcmp(error.message, kUtf32Error) == 0 &&
               error.line == 0);
    return 0;
  }
  FUZZ_CHECK(reading == TextReading::kUtf16);
  if (!decoded) {
    FUZZ_CHECK(std::strcmp(error.message, kInvalidUtf16Error) == 0 ||
               std::strcmp(error.message, kNoCp932FormError) == 0);
    FUZZ_CHECK(error.line >= 1 &&
               static_cast<std::size_t>(error.line) <= line_feeds + 1);
    FUZZ_CHECK(IsValidUtf8(error.text));
    return 0;
  }
  FUZZ_CHECK(static_cast<std::size_t>(
                 std::count(text.begin(), text.end(), '\n')) == line_feeds);
  const std::optional<std::string> utf8 = Cp932ToUtf8(text);
  FUZZ_CHECK(utf8.has_value());

  // Out as UTF-16 in the other byte order, and in again (big-endian for a
  // text that begins with a NUL, which would make FF FE the UTF-32 mark).
  std::string again =
      AsUtf16File(*utf8, !big_endian || utf8->starts_with('\0'));
  TextReading again_reading = TextReading::kCp932;
  FUZZ_CHECK(
      DecodeQuestionText(&again, TextEncoding::kUtf8, &again_reading, &error));
  FUZZ_CHECK(again_reading == TextReading::kUtf16);
  // A code page 932 character with a twin code comes back under one code.
  FUZZ_CHECK(Cp932ToUtf8(again) == utf8);

  const QuestionTable table = ReadQuestionTable(text, TableFormat::kCsv);
  FUZZ_CHECK(!table.error ||
             std::strcmp(table.error->message, kTableInvalidCp932Error) != 0);
  return 0;
}
