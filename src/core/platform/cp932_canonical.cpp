#include "platform/cp932_canonical.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <utility>
#include <vector>

#include "platform/cp932.h"

namespace vexlorm {

namespace {

constexpr std::uint16_t Code(unsigned char lead, unsigned char trail) {
  return static_cast<std::uint16_t>(lead << 8 | trail);
}

// The codes of one lead byte that has duplicates or canonical codes of
// duplicates, indexed by the second byte.
struct LeadRow {
  std::array<std::uint16_t, 256> canonical;
  std::bitset<256> twin;
};

// Built once from ICU's own tables at first use. Only the few lead bytes
// that take part (seven on this stack) get a row; every other code is its
// own canonical code.
class CanonicalTable {
 public:
  CanonicalTable() {
    row_of_lead_.fill(kNoRow);
    Build();
  }

  const LeadRow* Row(unsigned char lead) const {
    const std::uint8_t row = row_of_lead_[lead];
    return row == kNoRow ? nullptr : &rows_[row];
  }
  // Every duplicate as (canonical code, duplicate), in that order.
  const std::vector<std::pair<std::uint16_t, std::uint16_t>>& by_canonical()
      const {
    return by_canonical_;
  }

 private:
  static constexpr std::uint8_t kNoRow = 0xFF;

  void Build();
  LeadRow& RowFor(unsigned char lead);

  std::array<std::uint8_t, 256> row_of_lead_;
  std::vector<LeadRow> rows_;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> by_canonical_;
};

LeadRow& CanonicalTable::RowFor(unsigned char lead) {
  if (row_of_lead_[lead] == kNoRow) {
    row_of_lead_[lead] = static_cast<std::uint8_t>(rows_.size());
    LeadRow& row = rows_.emplace_back();
    for (int trail = 0; trail < 256; ++trail)
      row.canonical[trail] = Code(lead, static_cast<unsigned char>(trail));
  }
  return rows_[row_of_lead_[lead]];
}

void CanonicalTable::Build() {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("windows-31j", &status);
  if (U_FAILURE(status)) return;  // no table: every code is its own
  // The same settings as the program's conversions: nothing substituted,
  // no fallbacks.
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr,
                      nullptr, &status);
  ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr,
                        nullptr, &status);
  ucnv_setFallback(converter, false);
  for (int lead = 0; lead < 256 && U_SUCCESS(status); ++lead) {
    if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0; trail < 256; ++trail) {
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      UChar units[4];
      UErrorCode to_status = U_ZERO_ERROR;
      ucnv_reset(converter);
      const int32_t unit_count = ucnv_toUChars(
          converter, units, std::size(units), bytes, 2, &to_status);
      if (U_FAILURE(to_status) || unit_count != 1) continue;
      char back[8];
      UErrorCode from_status = U_ZERO_ERROR;
      ucnv_reset(converter);
      const int32_t back_length = ucnv_fromUChars(
          converter, back, sizeof back, units, unit_count, &from_status);
      // A duplicate is a double-byte code whose character comes back as
      // another double-byte code; this is what keeps lengths unchanged.
      if (U_FAILURE(from_status) || back_length != 2 || !IsLeadByte(back[0]))
        continue;
      const std::uint16_t code = Code(static_cast<unsigned char>(lead),
                                      static_cast<unsigned char>(trail));
      const std::uint16_t canonical = Code(static_cast<unsigned char>(back[0]),
                                           static_cast<unsigned char>(back[1]));
      if (canonical != code) by_canonical_.emplace_back(canonical, code);
    }
  }
  ucnv_close(converter);
  std::sort(by_canonical_.begin(), by_canonical_.end());
  for (auto [canonical, code] : by_canonical_) {
    LeadRow& row = RowFor(static_cast<unsigned char>(code >> 8));
    row.canonical[code & 0xFF] = canonical;
    row.twin.set(code & 0xFF);
    RowFor(static_cast<unsigned char>(canonical >> 8))
        .twin.set(canonical & 0xFF);
  }
}

const CanonicalTable& Table() {
  static const CanonicalTable table;
  return table;
}

// The canonical code of the character at `i`, a lead byte with its second
// byte.
std::uint16_t CanonicalAt(const CanonicalTable& table, std::string_view text,
                          std::size_t i) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  const unsigned char trail = static_cast<unsigned char>(text[i + 1]);
  const LeadRow* row = table.Row(lead);
  return row ? row->canonical[trail] : Code(lead, trail);
}

}  // namespace

std::uint16_t CanonicalCode(unsigned char lead, unsigned char trail) {
  const LeadRow* row = Table().Row(lead);
  return row ? row->canonical[trail] : Code(lead, trail);
}

bool HasTwinCode(unsigned char lead, unsigned char trail) {
  const LeadRow* row = Table().Row(lead);
  return row && row->twin.test(trail);
}

std::vector<std::uint16_t> TwinCodes(unsigned char lead, unsigned char trail) {
  const std::uint16_t code = Code(lead, trail);
  const std::uint16_t canonical = CanonicalCode(lead, trail);
  std::vector<std::uint16_t> twins;
  if (canonical != code) twins.push_back(canonical);
  const auto& pairs = Table().by_canonical();
  for (auto it = std::lower_bound(
           pairs.begin(), pairs.end(),
           std::pair<std::uint16_t, std::uint16_t>(canonical, 0));
       it != pairs.end() && it->first == canonical; ++it) {
    if (it->second != code) twins.push_back(it->second);
  }
  return twins;
}

void CanonicalizeCodes(std::string& text) {
  const CanonicalTable& table = Table();
  for (std::size_t i = 0; i + 1 < text.size();) {
    if (!IsLeadByte(text[i])) {
      ++i;
      continue;
    }
    const std::uint16_t canonical = CanonicalAt(table, text, i);
    text[i] = static_cast<char>(canonical >> 8);
    text[i + 1] = static_cast<char>(canonical & 0xFF);
    i += 2;
  }
}

bool EqualAsCharacters(std::string_view a, std::string_view b,
                       bool ignore_ascii_case) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (IsLeadByte(x) || IsLeadByte(y)) {
      if (i + 1 == a.size()) return x == y;
      // The table only for characters that differ in their bytes.
      if ((x != y || a[i + 1] != b[i + 1]) &&
          (!IsLeadByte(x) || !IsLeadByte(y) ||
           CanonicalAt(Table(), a, i) != CanonicalAt(Table(), b, i)))
        return false;
      i += 2;
      continue;
    }
    if (ignore_ascii_case) {
      if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 0x20);
      if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 0x20);
    }
    if (x != y) return false;
    ++i;
  }
  return true;
}

}  // namespace vexlorm
