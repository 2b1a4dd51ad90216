// The matching rule of find: whether a question's entry holds the search
// text.
//
// An entry holds the text when
//  - the text occurs in it as a run of bytes, at any byte offset (so "A"
//    finds "ア", 0x83 0x41), or
//  - from a character start of the entry, its characters are the text's
//    characters, a character with two codes being equal under either (so
//    "≒" typed as 0x81E0 finds a question holding 0x8790).
// With caseOption 1 both sides first have every byte 0x61-0x7A upper-cased,
// second bytes of double-byte characters included; in the second rule this
// folding applies to the canonical codes.
#ifndef VEXLORM_SEARCH_FIND_MATCH_H_
#define VEXLORM_SEARCH_FIND_MATCH_H_

#include <string>
#include <string_view>
#include <vector>

namespace vexlorm {

class FindMatcher {
 public:
  FindMatcher(std::string_view text, bool caseOption);

  // Linear in the entry's length for a given text, as a byte search is.
  bool Matches(std::string_view entry) {
    // The common case, kept as cheap as a plain byte search.
    if (!fold_ && anchors_.empty())
      return entry.find(bytes_) != std::string_view::npos;
    return MatchesFolded(entry);
  }

 private:
  bool MatchesFolded(std::string_view entry);
  bool MatchesAsCharacters(std::string_view entry);

  bool fold_;
  std::string bytes_;      // the text, folded
  std::string canonical_;  // the text in canonical codes, folded
  // Empty when no character of the text has a twin: a match of characters
  // is then a match of bytes too. Else the (folded) codes that an entry
  // must hold, at the place of the text's first such character, for a match
  // of characters.
  std::vector<std::string> anchors_;
  std::string scratch_;  // the entry being compared, folded or canonical
};

}  // namespace vexlorm

#endif  // VEXLORM_SEARCH_FIND_MATCH_H_
