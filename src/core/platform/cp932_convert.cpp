#include "platform/cp932_convert.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/cp932.h"
#include "platform/cp932_decode_table.h"

namespace vexlorm {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// One "windows-31j" converter per thread, opened on first use, with both
// callbacks set to stop so that nothing is ever substituted behind our back.
// Fallback mappings stay off: ICU's fallbacks drop invisible characters and
// swap kanji for look-alikes, which would change what the author wrote.
class ThreadConverter {
 public:
  ThreadConverter() {
    UErrorCode status = U_ZERO_ERROR;
    converter_ = ucnv_open("windows-31j", &status);
    if (U_FAILURE(status)) {
      converter_ = nullptr;
      return;
    }
    ucnv_setToUCallBack(converter_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr,
                        nullptr, &status);
    ucnv_setFromUCallBack(converter_, UCNV_FROM_U_CALLBACK_STOP, nullptr,
                          nullptr, nullptr, &status);
    ucnv_setFallback(converter_, false);
    if (U_FAILURE(status)) {
      ucnv_close(converter_);
      converter_ = nullptr;
    }
  }
  ~ThreadConverter() {
    if (converter_) ucnv_close(converter_);
  }
  ThreadConverter(const ThreadConverter&) = delete;
  ThreadConverter& operator=(const ThreadConverter&) = delete;

  // Reset for a new text; null when ICU has no such converter.
  UConverter* Get() {
    if (converter_) ucnv_reset(converter_);
    return converter_;
  }

 private:
  UConverter* converter_ = nullptr;
};

UConverter* Converter() {
  thread_local ThreadConverter converter;
  return converter.Get();
}

void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Appends UTF-16 units as UTF-8. Code page 932 decodes to well-formed
// UTF-16, but a lone surrogate would still come out as U+FFFD.
void AppendUtf16AsUtf8(const UChar* units, std::size_t count,
                       std::string* out) {
  for (std::size_t i = 0; i < count; ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacementCharacter;
    }
    AppendUtf8(c, out);
  }
}

// Decodes one UTF-8 sequence at `pos`. Returns its length (1-4) and the code
// point, or 0 when the bytes there are not a well-formed sequence (overlong
// forms, surrogates and values past U+10FFFF included).
std::size_t DecodeUtf8(std::string_view s, std::size_t pos, char32_t* out) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(pos);
  if (b0 < 0x80) {
    *out = b0;
    return 1;
  }
  std::size_t length;
  char32_t c;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    c = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;   // no overlong forms
    if (b0 == 0xED) high = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    c = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;   // no overlong forms
    if (b0 == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (pos + length > s.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char b = byte(pos + i);
    if (i == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  *out = c;
  return length;
}

// Offset of the first byte that is not part of well-formed UTF-8, or
// npos when every byte is.
std::size_t FirstInvalidUtf8(std::string_view s) {
  char32_t c;
  for (std::size_t pos = 0; pos < s.size();) {
    // ASCII, eight bytes at a time.
    if (pos + 8 <= s.size() && IsAsciiWord(s.data() + pos)) {
      pos += 8;
      continue;
    }
    std::size_t length = DecodeUtf8(s, pos, &c);
    if (length == 0) return pos;
    pos += length;
  }
  return std::string_view::npos;
}

// JIS X 0208 characters that Unicode spells two ways. Input methods on
// Linux type the JIS spelling (WAVE DASH for 〜, MINUS SIGN for －, ...);
// code page 932 has the same character under its own spelling. Taking them
// for each other is what every Japanese Windows program does, and refusing
// "〜" would stop an author typing an ordinary question.
char32_t Cp932Spelling(char32_t c) {
  switch (c) {
    case 0x301C:
      return 0xFF5E;  // WAVE DASH -> FULLWIDTH TILDE (0x8160)
    case 0x2016:
      return 0x2225;  // DOUBLE VERTICAL LINE -> PARALLEL TO (0x8161)
    case 0x2212:
      return 0xFF0D;  // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS (0x817C)
    case 0x2014:
      return 0x2015;  // EM DASH -> HORIZONTAL BAR (0x815C)
    case 0x00A2:
      return 0xFFE0;  // CENT SIGN -> FULLWIDTH CENT SIGN (0x8191)
    case 0x00A3:
      return 0xFFE1;  // POUND SIGN -> FULLWIDTH POUND SIGN (0x8192)
    case 0x00AC:
      return 0xFFE2;  // NOT SIGN -> FULLWIDTH NOT SIGN (0x81CA)
    default:
      return c;
  }
}

// Decodes code page 932 into `out` as UTF-8. With `replace`, each bad
// sequence becomes U+FFFD and decoding goes on; without it, decoding stops
// at the first one and its offset is returned. Returns npos when every byte
// decoded.
std::size_t DecodeCp932(std::string_view cp932, bool replace,
                        std::string* out) {
  out->clear();
  out->reserve(cp932.size() + cp932.size() / 2);
  UConverter* converter = Converter();
  if (converter == nullptr) return 0;
  const char* const begin = cp932.data();
  const char* source = begin;
  const char* const end = begin + cp932.size();
  UChar units[4096];
  for (;;) {
    UChar* target = units;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter, &target, units + std::size(units), &source, end,
                   nullptr, /*flush=*/true, &status);
    AppendUtf16AsUtf8(units, static_cast<std::size_t>(target - units), out);
    if (status == U_BUFFER_OVERFLOW_ERROR) continue;
    if (U_SUCCESS(status)) return std::string_view::npos;
    // The stop callback leaves `source` just after the bad bytes, which the
    // converter keeps as its "invalid characters".
    char invalid[32];
    int8_t invalid_length = static_cast<int8_t>(sizeof invalid);
    UErrorCode ignored = U_ZERO_ERROR;
    ucnv_getInvalidChars(converter, invalid, &invalid_length, &ignored);
    if (U_FAILURE(ignored)) invalid_length = 0;
    std::size_t bad = static_cast<std::size_t>(source - begin) -
                      static_cast<std::size_t>(invalid_length);
    if (!replace) return bad;
    AppendUtf8(kReplacementCharacter, out);
    // A bad sequence is at least one byte; never loop without progress.
    if (invalid_length == 0 && source < end) ++source;
    if (source >= end) return std::string_view::npos;
  }
}

}  // namespace

std::optional<std::string> Utf8ToCp932ThroughIcu(std::string_view utf8,
                                                 ConversionError* error) {
  // UTF-8 -> UTF-16, keeping for each unit the UTF-8 offset it came from so
  // that a character without a code page 932 form is reported where it is.
  // Scratch buffers kept per thread: a view converts one short text after
  // another.
  thread_local std::vector<UChar> units;
  thread_local std::vector<std::uint32_t> unit_offsets;
  thread_local std::vector<int32_t> offsets;
  units.clear();
  unit_offsets.clear();
  // A long text's buffers are not kept for the rest of the thread's life.
  struct ReleaseLarge {
    ~ReleaseLarge() {
      constexpr std::size_t kKeep = 64 * 1024;
      if (units.capacity() > kKeep) std::vector<UChar>().swap(units);
      if (unit_offsets.capacity() > kKeep)
        std::vector<std::uint32_t>().swap(unit_offsets);
      if (offsets.capacity() > kKeep) std::vector<int32_t>().swap(offsets);
    }
  } release_large;
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t c;
    std::size_t length = DecodeUtf8(utf8, pos, &c);
    if (length == 0) {
      if (error) error->offset = pos;
      return std::nullopt;
    }
    c = Cp932Spelling(c);
    if (c >= 0x10000) {
      units.push_back(static_cast<UChar>(0xD800 + ((c - 0x10000) >> 10)));
      unit_offsets.push_back(static_cast<std::uint32_t>(pos));
      units.push_back(static_cast<UChar>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<UChar>(c));
    }
    unit_offsets.push_back(static_cast<std::uint32_t>(pos));
    pos += length;
  }

  std::string out;
  UConverter* converter = Converter();
  if (converter == nullptr) {
    if (error) error->offset = 0;
    return std::nullopt;
  }
  // Code page 932 needs at most two bytes for one UTF-16 unit.
  out.resize(units.size() * 2);
  const UChar* const begin = units.data();
  const UChar* source = begin;
  char* target = out.data();
  UErrorCode status = U_ZERO_ERROR;
  offsets.resize(out.size());
  ucnv_fromUnicode(converter, &target, out.data() + out.size(), &source,
                   begin + units.size(), offsets.data(), /*flush=*/true,
                   &status);
  if (U_FAILURE(status)) {
    UChar invalid[4];
    int8_t invalid_length = static_cast<int8_t>(std::size(invalid));
    UErrorCode ignored = U_ZERO_ERROR;
    ucnv_getInvalidUChars(converter, invalid, &invalid_length, &ignored);
    if (U_FAILURE(ignored)) invalid_length = 0;
    std::size_t unit = static_cast<std::size_t>(source - begin);
    unit = unit >= static_cast<std::size_t>(invalid_length)
               ? unit - static_cast<std::size_t>(invalid_length)
               : 0;
    if (error) {
      error->offset =
          unit < unit_offsets.size() ? unit_offsets[unit] : utf8.size();
    }
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(target - out.data()));
  // ICU drops an unmapped default-ignorable character (U+200B, U+FEFF,
  // variation selectors, ...) instead of calling back. Such a character has
  // no code page 932 form either, so every character must have produced a
  // byte. `offsets` gives, for each output byte, the unit its character
  // starts at, in ascending order.
  std::size_t expected = 0;  // the next character that must show up
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::size_t unit = static_cast<std::size_t>(offsets[i]);
    if (unit < expected) continue;  // the second byte of a character
    if (unit > expected) break;     // `expected` produced nothing
    expected = unit + (units[unit] >= 0xD800 && units[unit] <= 0xDBFF ? 2 : 1);
  }
  if (expected < units.size()) {
    if (error) error->offset = unit_offsets[expected];
    return std::nullopt;
  }
  return out;
}

namespace {

// For every character of the Basic Multilingual Plane, its code page 932
// form as ICU's converter gives it: a single byte (below 0x100), a lead and
// a second byte (lead << 8 | second), or kNoForm. Built at first use from
// ICU itself: every code the code page has is decoded, and the character it
// stands for is encoded again, which gives the canonical code of a
// character with two. Outside those, only the private use area has forms:
// ICU takes its fallbacks there even with fallbacks off (U+F86F gives a
// code though no code gives U+F86F), so each of its characters is asked
// for too.
//
// The characters of three UTF-8 bytes are also kept by a fold of the bits
// those bytes carry, which takes fewer steps to reach from the bytes than
// the character itself (see ThreeByteFold). Their forms are kept there
// with the byte written first as the low byte: a form of two bytes with its
// lead there, a form of one byte with 0 above it (no second byte of the
// code page is 0).
struct EncodeTable {
  static constexpr std::uint16_t kNoForm = 0xFFFF;
  std::vector<std::uint16_t> form;
  std::vector<std::uint16_t> by_fold;
};

// The fold of a character of three bytes, from those bytes read as a
// little-endian word `w`: their 4 + 6 + 6 bits, masked in place, are folded
// into 16 bits by one shift and one exclusive or. The fold takes every
// character to its own value, since the payload can be read back from it
// bit by bit: each bit of the fold is a payload bit alone, or one crossed
// with a bit of the second byte, and every bit of the second byte also
// stands alone in it.
inline std::uint32_t ThreeByteFold(std::uint64_t w) {
  const std::uint64_t bits = w & 0x3F3F0Fu;
  return static_cast<std::uint32_t>((bits ^ (bits >> 6)) & 0xFFFFu);
}

EncodeTable BuildEncodeTable() {
  EncodeTable table;
  table.form.assign(0x10000, EncodeTable::kNoForm);
  auto encode = [&](char32_t c, const std::string& utf8) {
    if (table.form[c] != EncodeTable::kNoForm) return;
    std::optional<std::string> back = Utf8ToCp932ThroughIcu(utf8);
    if (!back || back->empty() || back->size() > 2) return;
    const auto b0 = static_cast<unsigned char>((*back)[0]);
    table.form[c] = back->size() == 1
                        ? b0
                        : static_cast<std::uint16_t>(
                              b0 << 8 | static_cast<unsigned char>((*back)[1]));
  };
  auto add = [&](std::string_view code) {
    std::optional<std::string> utf8 = Cp932ToUtf8(code);
    if (!utf8 || utf8->empty()) return;
    char32_t c;
    if (DecodeUtf8(*utf8, 0, &c) != utf8->size() || c >= 0x10000) return;
    encode(c, *utf8);
  };
  for (int b = 0; b < 0x100; ++b) add(std::string(1, static_cast<char>(b)));
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      add(std::string_view(code, 2));
    }
  }
  for (char32_t c = 0xE000; c <= 0xF8FF; ++c) {
    std::string utf8;
    AppendUtf8(c, &utf8);
    encode(c, utf8);
  }
  // The JIS spellings take their code page form, so the conversion looks
  // up every character as it comes.
  for (char32_t c = 0; c < 0x10000; ++c) {
    const char32_t spelled = Cp932Spelling(c);
    if (spelled != c) table.form[c] = table.form[spelled];
  }
  // A character below U+0800 spelled in three bytes is an overlong form,
  // which is not UTF-8: it has no form by its fold.
  table.by_fold.assign(0x10000, EncodeTable::kNoForm);
  for (char32_t c = 0x800; c < 0x10000; ++c) {
    const std::uint16_t form = table.form[c];
    const std::uint64_t bytes = (c >> 12) | (c >> 6 & 0x3F) << 8 |
                                static_cast<std::uint64_t>(c & 0x3F) << 16;
    table.by_fold[ThreeByteFold(bytes)] =
        form == EncodeTable::kNoForm || form < 0x100
            ? form
            : static_cast<std::uint16_t>(form >> 8 | (form & 0xFF) << 8);
  }
  return table;
}

const EncodeTable& TheEncodeTable() {
  static const EncodeTable table = BuildEncodeTable();
  return table;
}

// Utf8ToCp932 into `to`, which has room for utf8.size() bytes: code page 932
// never takes more bytes than UTF-8 for a character. The bytes written, or
// nullopt with error->offset at the first bad character.
std::optional<std::size_t> ConvertUtf8ToCp932(std::string_view utf8, char* to,
                                              ConversionError* error) {
  const EncodeTable& table = TheEncodeTable();
  // Held in locals, so that the bytes written do not make them be read
  // again.
  const std::uint16_t* const forms = table.form.data();
  const std::uint16_t* const by_fold = table.by_fold.data();
  char* const first = to;
  const auto* const bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* const end = bytes + utf8.size();
  const auto* p = bytes;
  const auto fail = [&]() -> std::optional<std::size_t> {
    if (error) error->offset = static_cast<std::size_t>(p - bytes);
    return std::nullopt;
  };
  const auto put = [&](std::uint16_t form) {
    if (form >= 0x100) *to++ = static_cast<char>(form >> 8);
    *to++ = static_cast<char>(form & 0xFF);
  };
  // The form of a character of three bytes, as kept by its fold: both bytes
  // are written, and `to` moves by the form's length. The three bytes leave
  // room for them.
  const auto put_of_three = [&](std::uint16_t form) {
    to[0] = static_cast<char>(form & 0xFF);
    to[1] = static_cast<char>(form >> 8);
    to += form > 0xFF ? 2 : 1;
  };
  while (p < end) {
    if (*p < 0x80) {
      // A run of ASCII, each through the table: the code page's tables
      // (those of ICU here) give three control characters each other's
      // bytes, so a byte is not always itself.
      do {
        *to++ = static_cast<char>(forms[*p++]);
      } while (p < end && *p < 0x80);
      continue;
    }
    // The three-byte form that Japanese text is mostly made of: two
    // characters at a time, from one read of eight bytes (as a little-endian
    // word), while both are of that form and have a code page 932 form. An
    // overlong form or a surrogate has no form by its fold either...
    while (std::endian::native == std::endian::little && end - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, sizeof w);
      // Leads 0xE0-0xEF, each followed by two continuation bytes.
      if ((w & 0xC0C0F0C0C0F0u) != 0x8080E08080E0u) break;
      const std::uint16_t form0 = by_fold[ThreeByteFold(w)];
      const std::uint16_t form1 = by_fold[ThreeByteFold(w >> 24)];
      if (form0 == EncodeTable::kNoForm || form1 == EncodeTable::kNoForm) break;
      put_of_three(form0);
      put_of_three(form1);
      p += 6;
    }
    // ...then one at a time, where a character of those three bytes without
    // a form is not UTF-8 or has no code page 932 form.
    while (end - p >= 3 && (p[0] & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 &&
           (p[2] & 0xC0) == 0x80) {
      const std::uint16_t form =
          by_fold[ThreeByteFold(p[0] | p[1] << 8 | p[2] << 16)];
      if (form == EncodeTable::kNoForm) return fail();
      put_of_three(form);
      p += 3;
    }
    if (p == end || *p < 0x80) continue;
    char32_t c;
    const std::size_t length =
        DecodeUtf8(utf8, static_cast<std::size_t>(p - bytes), &c);
    const std::uint16_t form =
        length == 0 || c >= 0x10000 ? EncodeTable::kNoForm : table.form[c];
    if (form == EncodeTable::kNoForm) return fail();
    put(form);
    p += length;
  }
  return static_cast<std::size_t>(to - first);
}

}  // namespace

std::optional<std::string> Utf8ToCp932(std::string_view utf8,
                                       ConversionError* error) {
  std::string out(utf8.size(), '\0');
  const std::optional<std::size_t> size =
      ConvertUtf8ToCp932(utf8, out.data(), error);
  if (!size) return std::nullopt;
  out.resize(*size);
  return out;
}

bool Cp932ToUtf8Into(std::string_view cp932, std::string* out,
                     ConversionError* error) {
  if (DecodeCp932ByTable(cp932, out)) return true;
  std::size_t bad = DecodeCp932(cp932, /*replace=*/false, out);
  if (bad != std::string_view::npos) {
    if (error) error->offset = bad;
    return false;
  }
  return true;
}

std::optional<std::string> Cp932ToUtf8(std::string_view cp932,
                                       ConversionError* error) {
  std::string out;
  if (!Cp932ToUtf8Into(cp932, &out, error)) return std::nullopt;
  return out;
}

std::optional<std::string> Cp932ToUtf8ThroughIcu(std::string_view cp932,
                                                 ConversionError* error) {
  std::string out;
  const std::size_t bad = DecodeCp932(cp932, /*replace=*/false, &out);
  if (bad != std::string_view::npos) {
    if (error) error->offset = bad;
    return std::nullopt;
  }
  return out;
}

std::string Cp932ToDisplay(std::string_view cp932) {
  std::string out;
  DecodeCp932(cp932, /*replace=*/true, &out);
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  return FirstInvalidUtf8(bytes) == std::string_view::npos;
}

}  // namespace vexlorm
