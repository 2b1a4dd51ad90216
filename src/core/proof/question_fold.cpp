/*
 * Folds code page 932 text so that spellings differing only in ASCII letter case, character width
 * or extra spaces give the same bytes. ICU is used once, at first use, to fill a table with the
 * folded code of each single byte, double-byte code and kana with its mark. After that
 * AppendFoldedText only walks the bytes, looks codes up and drops needless spaces. A code that
 * cannot be folded stands for itself, so folding has no failure to report.
 */
#include "proof/question_fold.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/unorm2.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/cp932.h"

namespace vexlorm {

namespace {

constexpr unsigned char kVoicedMark = 0xDE;          // ﾞ
constexpr unsigned char kSemiVoicedMark = 0xDF;      // ﾟ
constexpr unsigned char kFirstHalfWidthKana = 0xA6;  // ｦ
constexpr unsigned char kLastHalfWidthKana = 0xDD;   // ﾝ

// A folded character as code page 932 bytes: below 0x100 one byte, else a
// lead byte and its second byte.
using FoldedCode = std::uint16_t;

// Built once from ICU's tables at first use: what every single byte and
// every double-byte code folds to, and what a half-width kana with a mark
// after it folds to.
class FoldTable {
 public:
  FoldTable() {
    // Starting from the identity means that Build need only write the codes it can fold; the rest,
    // or the whole table when ICU fails to open, stay as they are.
    for (std::size_t code = 0; code < fold_.size(); ++code)
      fold_[code] = static_cast<FoldedCode>(code);
    compose_.fill(0);
    Build();
  }

  FoldedCode Single(unsigned char byte) const { return fold_[byte]; }
  FoldedCode Double(unsigned char lead, unsigned char trail) const {
    // Double-byte codes begin at 0x8100, so they share the table with single bytes without meeting
    // them. Full-width "Ａ", 0x82 0x60, is looked up at 0x8260 and gives "a".
    return fold_[lead << 8 | trail];
  }
  // 0 when the pair is no one character.
  FoldedCode Composed(unsigned char kana, unsigned char mark) const {
    // The kana must lie in 0xA6..0xDD, which the caller checks; another byte would index outside
    // the array.
    return compose_[ComposeIndex(kana, mark)];
  }

 private:
  static std::size_t ComposeIndex(unsigned char kana, unsigned char mark) {
    // Two slots for each kana, voiced before semi-voiced: 0xB6 (ｶ) has 32 for ﾞ and 33 for ﾟ.
    return (kana - kFirstHalfWidthKana) * 2 + (mark == kSemiVoicedMark);
  }

  void Build();
  // The folded form of `units` (one character), or 0 when it has none in
  // code page 932.
  FoldedCode FoldUnits(const UChar* units, int32_t count) const;
  FoldedCode Encode(UChar32 c) const;
  int32_t Decode(const char* bytes, int32_t size, UChar* units) const;

  // Open only while Build runs; the lookups never touch it.
  UConverter* converter_ = nullptr;
  // Belongs to ICU and must not be closed.
  const UNormalizer2* nfkc_ = nullptr;
  std::vector<FoldedCode> fold_ = std::vector<FoldedCode>(0x10000);
  std::array<FoldedCode, (kLastHalfWidthKana - kFirstHalfWidthKana + 1) * 2>
      compose_;
};

// Returns the number of UTF-16 units, or 0 when the bytes are not valid or do not fit the four
// units of the buffer.
int32_t FoldTable::Decode(const char* bytes, int32_t size, UChar* units) const {
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(converter_);
  const int32_t count =
      ucnv_toUChars(converter_, units, 4, bytes, size, &status);
  return U_FAILURE(status) ? 0 : count;
}

FoldedCode FoldTable::Encode(UChar32 c) const {
  UChar units[2];
  int32_t count = 0;
  U16_APPEND_UNSAFE(units, count, c);
  char bytes[8];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(converter_);
  const int32_t size =
      ucnv_fromUChars(converter_, bytes, sizeof bytes, units, count, &status);
  // A return of 0 tells the caller that there is no folded form, so the code keeps its own value.
  if (U_FAILURE(status)) return 0;
  if (size == 1) return static_cast<unsigned char>(bytes[0]);
  if (size == 2 && IsLeadByte(bytes[0]))
    return static_cast<FoldedCode>(static_cast<unsigned char>(bytes[0]) << 8 |
                                   static_cast<unsigned char>(bytes[1]));
  return 0;
}

FoldedCode FoldTable::FoldUnits(const UChar* units, int32_t count) const {
  UChar32 c = units[0];
  // ｶ with ﾞ arrives as U+FF76 U+FF9E and normalizes to the single U+30AC (ガ). Full-width ASCII
  // and the full-width space are handled by plain arithmetic below.
  if (count > 1 || (c >= 0xFF61 && c <= 0xFF9F)) {
    // Half-width katakana and signs, alone or a kana with its mark: their
    // compatibility form is the full-width character.
    UChar normal[4];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        unorm2_normalize(nfkc_, units, count, normal, 4, &status);
    // ｱ with ﾞ stays two characters and gives 0, so the two are later folded one by one.
    if (U_FAILURE(status) || length != 1) return 0;
    c = normal[0];
    // A mark that composed with nothing is the spacing full-width mark.
    if (c == 0x3099) c = 0x309B;
    if (c == 0x309A) c = 0x309C;
  } else if (c >= 0xFF01 && c <= 0xFF5E) {
    c -= 0xFEE0;  // full-width ASCII
  } else if (c == 0x3000) {
    c = ' ';
  }
  // Comes after the change of width, so that "Ａ" becomes "A" and then "a".
  if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  return Encode(c);
}

void FoldTable::Build() {
  UErrorCode status = U_ZERO_ERROR;
  nfkc_ = unorm2_getNFKCInstance(&status);
  if (U_FAILURE(status)) return;
  converter_ = ucnv_open("windows-31j", &status);
  if (U_FAILURE(status)) return;  // no table: every code is its own
  // By default ICU puts a substitute in place of what it cannot convert, and unrelated codes would
  // then fold to the same bytes. Stopping reports an error instead, which Decode and Encode turn
  // into 0.
  ucnv_setToUCallBack(converter_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr,
                      nullptr, &status);
  ucnv_setFromUCallBack(converter_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr,
                        nullptr, &status);
  // Without fallbacks a character is encoded only where the mapping is exact, not as a mere
  // lookalike.
  ucnv_setFallback(converter_, false);
  UChar units[4];
  auto fold_bytes = [&](const char* bytes, int32_t size) -> FoldedCode {
    const int32_t count = Decode(bytes, size, units);
    return count == 0 ? 0 : FoldUnits(units, count);
  };
  for (int byte = 0; byte < 0x100; ++byte) {
    // A lead byte alone is half a character and keeps its own value.
    if (IsLeadByte(static_cast<unsigned char>(byte))) continue;
    const char bytes[1] = {static_cast<char>(byte)};
    if (FoldedCode folded = fold_bytes(bytes, 1)) fold_[byte] = folded;
  }
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      if (FoldedCode folded = fold_bytes(bytes, 2))
        fold_[lead << 8 | trail] = folded;
    }
  }
  for (int kana = kFirstHalfWidthKana; kana <= kLastHalfWidthKana; ++kana) {
    for (unsigned char mark : {kVoicedMark, kSemiVoicedMark}) {
      const char bytes[2] = {static_cast<char>(kana), static_cast<char>(mark)};
      // Both bytes are decoded together, and a pair that makes no single character stores 0.
      compose_[ComposeIndex(static_cast<unsigned char>(kana), mark)] =
          fold_bytes(bytes, 2);
    }
  }
  ucnv_close(converter_);
  converter_ = nullptr;
}

const FoldTable& Table() {
  // Initialized on the first call, once even when threads race for it, and only read afterwards.
  static const FoldTable table;
  return table;
}

void AppendCode(FoldedCode code, std::string& out) {
  if (code >= 0x100) out.push_back(static_cast<char>(code >> 8));
  out.push_back(static_cast<char>(code & 0xFF));
}

}  // namespace

void AppendFoldedText(std::string_view text, std::string& out) {
  const FoldTable& table = Table();
  // The output may already hold other texts, as the arena of the duplicate search does; spaces at
  // the beginning are judged from here, not from the start of the string.
  const std::size_t start = out.size();
  bool space_pending = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    FoldedCode code;
    if (IsLeadByte(byte)) {
      if (i + 1 == text.size()) {
        code = byte;  // half a character stays as it is
        ++i;
      } else {
        code = table.Double(byte, static_cast<unsigned char>(text[i + 1]));
        i += 2;
      }
    } else {
      code = 0;
      // A kana and its mark are tried as a pair first. When they do not compose, code stays 0, the
      // kana is folded alone and the mark is read in the next round.
      if (byte >= kFirstHalfWidthKana && byte <= kLastHalfWidthKana &&
          i + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (next == kVoicedMark || next == kSemiVoicedMark)
          code = table.Composed(byte, next);
      }
      if (code != 0) {
        i += 2;
      } else {
        code = table.Single(byte);
        ++i;
      }
    }
    if (code == ' ') {
      // A space is only remembered, and written once another character follows. Leading and
      // trailing spaces thus vanish and a run becomes one: "  A  b " gives "a b". Full-width
      // spaces count too, as the table has made them plain ones.
      space_pending = out.size() != start;
      continue;
    }
    if (space_pending) {
      out.push_back(' ');
      space_pending = false;
    }
    AppendCode(code, out);
  }
}

std::string FoldedText(std::string_view text) {
  std::string out;
  // A first guess only: a half-width kana takes one byte but its folded form two, so the result
  // can be longer than the text.
  out.reserve(text.size());
  AppendFoldedText(text, out);
  return out;
}

}  // namespace vexlorm
