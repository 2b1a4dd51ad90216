#include "question_text/question_text_decoding.h"

#include <algorithm>
#include <optional>

#include "lines/import_line_reader.h"
#include "platform/cp932.h"
#include "platform/cp932_convert.h"
#include "question_text/wide_unicode_text.h"

namespace vexlorm {

namespace {

// The offset of the first byte above 0x7F that is not half-width katakana
// (0xA1-0xDF), or raw.size(); `*high` tells whether any byte above 0x7F
// comes up to there (that one included). ASCII goes eight bytes at a time.
std::size_t FirstHighByteOutsideKatakana(std::string_view raw, bool* high) {
  *high = false;
  for (std::size_t i = 0; i < raw.size();) {
    if (i + 8 <= raw.size() && IsAsciiWord(raw.data() + i)) {
      i += 8;
      continue;
    }
    const auto b = static_cast<unsigned char>(raw[i]);
    if (b >= 0x80) {
      *high = true;
      if (b < 0xA1 || b > 0xDF) return i;
    }
    ++i;
  }
  return raw.size();
}

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Latin-1 characters that text uses on its own, between ASCII: symbols
// ("°", "±", "§", "£", "½") and the letters of western European languages.
// Left out are those that hardly stand alone in text (the currency sign,
// the broken bar, the soft hyphen, the spacing accents, the middle dot) and
// the letters ð, ý, þ, ÿ; each of these reads as a katakana pair that does
// ("ﾂｷ", "ﾃｽ").
bool IsLatin1UsedAlone(char32_t c) {
  switch (c) {
    case 0xA4:  // ¤
    case 0xA6:  // ¦
    case 0xA8:  // ¨
    case 0xAD:  // soft hyphen
    case 0xAF:  // ¯
    case 0xB4:  // ´
    case 0xB7:  // ·
    case 0xB8:  // ¸
    case 0xF0:  // ð
    case 0xFD:  // ý
    case 0xFE:  // þ
    case 0xFF:  // ÿ
      return false;
    default:
      return (c >= 0xA1 && c <= 0xBF) || (c >= 0xE1 && c <= 0xFF);
  }
}

// The vote over a valid UTF-8 file whose every byte from 0x80 up lies in
// 0xA1-0xDF: each of its runs of such bytes is a row of two-byte UTF-8
// characters (lead 0xC2-0xDF, trail 0xA1-0xBF).
TextEncoding VoteOnHalfWidthKatakana(std::string_view bytes) {
  int utf8_votes = 0;
  int katakana_votes = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (!IsHigh(bytes[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < bytes.size() && IsHigh(bytes[end])) ++end;
    const std::size_t characters = (end - i) / 2;
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const auto trail = static_cast<unsigned char>(bytes[i + 1]);
    const char32_t first = static_cast<char32_t>((lead & 0x1F) << 6) |
                           static_cast<char32_t>(trail & 0x3F);
    if (characters == 1 && IsLatin1UsedAlone(first)) {
      ++utf8_votes;
    } else {
      katakana_votes += static_cast<int>(characters);
    }
    i = end;
  }
  return katakana_votes > utf8_votes ? TextEncoding::kCp932
                                     : TextEncoding::kUtf8;
}

// The line holding byte `offset`, for the message: CR dropped, only its
// well-formed UTF-8 part (everything before `offset` is), at most as long as
// an import line, never cut inside a character.
std::string LineForDisplay(std::string_view text, std::size_t offset) {
  // The byte at `offset` is never an LF: an LF is always well-formed and
  // always has a code page 932 form.
  const std::size_t before = text.rfind('\n', offset);
  const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
  std::size_t end = text.find('\n', offset);
  if (end == std::string_view::npos) end = text.size();
  std::string_view line = text.substr(start, end - start);
  if (!IsValidUtf8(line)) line = line.substr(0, offset - start);
  std::string out;
  for (char c : line) {
    if (c != '\r') out.push_back(c);
  }
  if (out.size() > kImportLineTextLimit) {
    std::size_t cut = kImportLineTextLimit;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
      --cut;
    out.resize(cut);
  }
  return out;
}

}  // namespace

TextEncoding DetectQuestionTextEncoding(std::string_view raw) {
  if (raw.starts_with(kUtf8ByteOrderMark)) return TextEncoding::kUtf8;
  bool high = false;
  const bool outside_katakana =
      FirstHighByteOutsideKatakana(raw, &high) != raw.size();
  if (!high || !IsValidUtf8(raw)) return TextEncoding::kCp932;
  if (outside_katakana) return TextEncoding::kUtf8;
  return VoteOnHalfWidthKatakana(raw);
}

namespace {

// DetectQuestionTextEncoding's answer, or nullopt for "UTF-8 if it is valid
// UTF-8 throughout": the conversion finds that out on its way, so a file
// read as UTF-8 is not walked twice.
std::optional<TextEncoding> EncodingUnlessValidity(std::string_view raw) {
  if (raw.starts_with(kUtf8ByteOrderMark)) return TextEncoding::kUtf8;
  bool high;
  if (FirstHighByteOutsideKatakana(raw, &high) != raw.size())
    return std::nullopt;
  return DetectQuestionTextEncoding(raw);
}

// Whether the text is not valid UTF-8 within its first 64 KiB (cut back to
// where a character begins): a code page 932 file with any kanji is told at
// once, before the whole of it is tried as UTF-8.
bool IsInvalidUtf8NearItsStart(std::string_view raw) {
  constexpr std::size_t kLook = 64 * 1024;
  if (raw.size() <= kLook) return !IsValidUtf8(raw);
  std::size_t cut = kLook;
  // Past three continuation bytes the text is not UTF-8 anyway.
  while (cut > kLook - 3 &&
         (static_cast<unsigned char>(raw[cut]) & 0xC0) == 0x80)
    --cut;
  return !IsValidUtf8(raw.substr(0, cut));
}

}  // namespace

namespace {

bool DecodeUtf8OrCp932(std::string* text, TextEncoding encoding,
                       bool* read_as_utf8, TextDecodeError* error) {
  // Unknown: UTF-8 when it is valid UTF-8, which a failed conversion asks.
  std::optional<TextEncoding> known = encoding;
  if (encoding == TextEncoding::kAuto) {
    known = EncodingUnlessValidity(*text);
    if (!known && IsInvalidUtf8NearItsStart(*text))
      known = TextEncoding::kCp932;
  }
  if (known && *known != TextEncoding::kUtf8) {
    *read_as_utf8 = false;
    return true;
  }
  const std::size_t from =
      text->starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  ConversionError conversion;
  if (std::optional<std::string> cp932 =
          Utf8ToCp932(std::string_view(*text).substr(from), &conversion)) {
    *text = std::move(*cp932);
    *read_as_utf8 = true;
    return true;
  }
  // The text is as it was.
  if (!known && !IsValidUtf8(*text)) {
    *read_as_utf8 = false;
    return true;
  }
  *read_as_utf8 = true;
  const std::string_view raw = std::string_view(*text).substr(from);
  const std::size_t offset = std::min(conversion.offset, raw.size());
  error->line =
      1 + static_cast<int>(std::count(raw.begin(), raw.begin() + offset, '\n'));
  error->text = LineForDisplay(raw, offset);
  return false;
}

}  // namespace

bool DecodeQuestionText(std::string* text, TextEncoding encoding,
                        TextReading* reading, TextDecodeError* error) {
  const WideUnicodeMark mark = WideUnicodeMarkOf(*text);
  if (mark == WideUnicodeMark::kUtf32Le || mark == WideUnicodeMark::kUtf32Be) {
    *reading = TextReading::kCp932;
    error->message = kUtf32Error;
    error->line = 0;
    error->text.clear();
    return false;
  }
  if (mark == WideUnicodeMark::kNone) {
    bool read_as_utf8 = false;
    const bool decoded =
        DecodeUtf8OrCp932(text, encoding, &read_as_utf8, error);
    *reading = read_as_utf8 ? TextReading::kUtf8 : TextReading::kCp932;
    return decoded;
  }
  *reading = TextReading::kUtf16;
  std::string utf8;
  if (!Utf16ToUtf8(std::string_view(*text).substr(WideUnicodeMarkSize(mark)),
                   mark == WideUnicodeMark::kUtf16Be, &utf8)) {
    // Everything before the bad unit converted; it ends on that unit's line.
    error->message = kInvalidUtf16Error;
    error->line =
        1 + static_cast<int>(std::count(utf8.begin(), utf8.end(), '\n'));
    error->text = LineForDisplay(utf8, utf8.size());
    return false;
  }
  // On as a UTF-8 file; the old bytes go before the conversion needs room.
  *text = std::move(utf8);
  bool read_as_utf8 = false;
  return DecodeUtf8OrCp932(text, TextEncoding::kUtf8, &read_as_utf8, error);
}

}  // namespace vexlorm
