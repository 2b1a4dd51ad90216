#include "search/find_match.h"

#include <cstring>

#include "platform/cp932.h"
#include "platform/cp932_canonical.h"

namespace vexlorm {

namespace {

// The find rule's folding: every byte 0x61-0x7A, second bytes included.
void FoldInPlace(std::string& text) {
  for (char& c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 0x61 && b <= 0x7A) c = static_cast<char>(b - 0x20);
  }
}

// Whether some other code of an entry can compare equal to the text's
// canonical double-byte character `lead` `trail`: a twin of it, or, when
// second bytes fold, a twin of the code with the other case of its second
// byte.
bool MayEqualAnotherCode(unsigned char lead, unsigned char trail, bool fold) {
  if (HasTwinCode(lead, trail)) return true;
  if (!fold) return false;
  if (trail >= 0x41 && trail <= 0x5A) return HasTwinCode(lead, trail + 0x20);
  if (trail >= 0x61 && trail <= 0x7A) return HasTwinCode(lead, trail - 0x20);
  return false;
}

// False only when `entry` holds no byte that begins a duplicate.
bool MayHoldDuplicate(std::string_view entry) {
  for (char lead : DuplicateLeadBytes()) {
    if (std::memchr(entry.data(), lead, entry.size()) != nullptr) return true;
  }
  return false;
}

}  // namespace

FindMatcher::FindMatcher(std::string_view text, int caseOption)
    : fold_(caseOption == 1),
      bytes_(text),
      canonical_(text),
      rule_(CharacterRule::kNever) {
  if (HoldsDuplicateCode(text)) {
    rule_ = CharacterRule::kAlways;
  } else {
    for (std::size_t i = 0; i + 1 < text.size(); i = AnsiNext(text, i)) {
      if (IsLeadByte(text[i]) &&
          MayEqualAnotherCode(static_cast<unsigned char>(text[i]),
                              static_cast<unsigned char>(text[i + 1]), fold_)) {
        rule_ = CharacterRule::kEntriesWithDuplicates;
        break;
      }
    }
  }
  CanonicalizeCodes(canonical_);
  if (fold_) {
    FoldInPlace(bytes_);
    FoldInPlace(canonical_);
  }
}

bool FindMatcher::Matches(std::string_view entry) {
  bool found;
  if (fold_) {
    scratch_.assign(entry);
    FoldInPlace(scratch_);
    found = scratch_.find(bytes_) != std::string::npos;
  } else {
    found = entry.find(bytes_) != std::string_view::npos;
  }
  if (found) return true;
  switch (rule_) {
    case CharacterRule::kNever:
      return false;
    case CharacterRule::kEntriesWithDuplicates:
      // The text has canonical codes only, so a character match that is no
      // byte match needs a duplicate in the entry.
      if (!MayHoldDuplicate(entry)) return false;
      break;
    case CharacterRule::kAlways:
      break;
  }
  return MatchesAsCharacters(entry);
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
