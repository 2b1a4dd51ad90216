#include "files/question_text_decoding.h"

#include <algorithm>
#include <optional>

#include "files/import_line_reader.h"
#include "platform/cp932_convert.h"

namespace vexlorm {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool HasNonAscii(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x80;
  });
}

// A code page 932 file written in half-width katakana alone ("ﾃｽﾄ") can
// happen to be valid UTF-8 too (C3 BD is "ý" there). Japanese UTF-8 text
// always has bytes outside 0xA1-0xDF (its three-byte characters begin with
// 0xE3 or so), so a file whose every non-ASCII byte lies in that range is
// taken for the half-width katakana it looks like.
bool OnlyHalfWidthKatakana(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x80 || (b >= 0xA1 && b <= 0xDF);
  });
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

bool DecodeQuestionText(std::string_view raw, std::string* cp932,
                        TextDecodeError* error) {
  const bool marked =
      raw.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark;
  if (marked) {
    raw.remove_prefix(kUtf8ByteOrderMark.size());
  } else if (!HasNonAscii(raw) || OnlyHalfWidthKatakana(raw) || !IsValidUtf8(raw)) {
    cp932->assign(raw);
    return true;
  }
  ConversionError conversion;
  std::optional<std::string> converted = Utf8ToCp932(raw, &conversion);
  if (converted) {
    *cp932 = std::move(*converted);
    return true;
  }
  const std::size_t offset = std::min(conversion.offset, raw.size());
  error->line =
      1 + static_cast<int>(std::count(raw.begin(), raw.begin() + offset, '\n'));
  error->text = LineForDisplay(raw, offset);
  return false;
}

}  // namespace vexlorm
