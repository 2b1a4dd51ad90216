#include "search/find_match.h"

#include <algorithm>
#include <cstdint>

#include "platform/cp932.h"
#include "platform/cp932_canonical.h"

namespace vexlorm {

namespace {

bool IsLower(unsigned char b) { return b >= 0x61 && b <= 0x7A; }
bool IsUpper(unsigned char b) { return b >= 0x41 && b <= 0x5A; }

// The find rule's folding: every byte 0x61-0x7A, second bytes included.
void FoldInPlace(std::string& text) {
  for (char& c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (IsLower(b)) c = static_cast<char>(b - 0x20);
  }
}

std::uint16_t Fold(std::uint16_t code) {
  return IsLower(code & 0xFF) ? static_cast<std::uint16_t>(code - 0x20) : code;
}

// Whether a character of an entry other than the text's `lead` `trail` can
// compare equal to it: a twin of it or, when second bytes fold, of the
// code with the other case of its second byte.
bool HasTwinUnderFolding(unsigned char lead, unsigned char trail, bool fold) {
  if (HasTwinCode(lead, trail)) return true;
  if (!fold) return false;
  if (IsUpper(trail)) return HasTwinCode(lead, trail + 0x20);
  if (IsLower(trail)) return HasTwinCode(lead, trail - 0x20);
  return false;
}

// Every code (folded) whose canonical code, folded, is that of `lead`
// `trail`: the codes an entry can hold where the text holds this character.
std::vector<std::string> CodesEqualTo(unsigned char lead, unsigned char trail,
                                      bool fold) {
  const std::uint16_t canonical = CanonicalCode(lead, trail);
  const std::uint16_t target = fold ? Fold(canonical) : canonical;
  std::vector<std::uint16_t> candidates = {target};
  if (fold && IsUpper(target & 0xFF))
    candidates.push_back(static_cast<std::uint16_t>(target + 0x20));
  std::vector<std::string> codes;
  for (std::uint16_t c : candidates) {
    if (CanonicalCode(c >> 8, c & 0xFF) != c) continue;
    std::vector<std::uint16_t> same = TwinCodes(c >> 8, c & 0xFF);
    same.push_back(c);
    for (std::uint16_t code : same) {
      if (fold) code = Fold(code);
      std::string bytes = {static_cast<char>(code >> 8),
                           static_cast<char>(code & 0xFF)};
      if (std::find(codes.begin(), codes.end(), bytes) == codes.end())
        codes.push_back(std::move(bytes));
    }
  }
  return codes;
}

}  // namespace

FindMatcher::FindMatcher(std::string_view text, bool caseOption)
    : fold_(caseOption == 1), bytes_(text), canonical_(text) {
  int with_twins = 0;
  std::string first;  // the first character with a twin, folded
  for (std::size_t i = 0; i + 1 < text.size(); i = AnsiNext(text, i)) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const unsigned char trail = static_cast<unsigned char>(text[i + 1]);
    if (!IsLeadByte(lead) || !HasTwinUnderFolding(lead, trail, fold_)) continue;
    if (with_twins++ == 0) {
      anchors_ = CodesEqualTo(lead, trail, fold_);
      first = text.substr(i, 2);
      if (fold_) FoldInPlace(first);
    }
  }
  // With one such character, a match of characters that is no match of
  // bytes must hold another code than the text's own at its place.
  if (with_twins == 1)
    anchors_.erase(std::remove(anchors_.begin(), anchors_.end(), first),
                   anchors_.end());
  CanonicalizeCodes(canonical_);
  if (fold_) {
    FoldInPlace(bytes_);
    FoldInPlace(canonical_);
  }
}

bool FindMatcher::MatchesFolded(std::string_view entry) {
  std::string_view bytes = entry;
  if (fold_) {
    scratch_.assign(entry);
    FoldInPlace(scratch_);
    bytes = scratch_;
  }
  if (bytes.find(bytes_) != std::string_view::npos) return true;
  // A match of characters holds one of the anchors where the text holds
  // its first character with a twin; most entries hold none.
  for (const std::string& anchor : anchors_) {
    if (bytes.find(anchor) != std::string_view::npos)
      return MatchesAsCharacters(entry);
  }
  return false;
}

bool FindMatcher::MatchesAsCharacters(std::string_view entry) {
  // Canonical codes keep every length and boundary, so an offset into
  // scratch_ is the same offset into the entry.
  scratch_.assign(entry);
  CanonicalizeCodes(scratch_);
  if (fold_) FoldInPlace(scratch_);
  std::size_t boundary = 0;
  for (std::size_t at = scratch_.find(canonical_); at != std::string::npos;
       at = scratch_.find(canonical_, at + 1)) {
    while (boundary < at) boundary = AnsiNext(entry, boundary);
    if (boundary == at) return true;
  }
  return false;
}

}  // namespace vexlorm
