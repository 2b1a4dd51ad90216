// Find and replace over the genre lists.
//
// The search begins in the current genre at the caret + direction, so the
// question under the caret is never examined, and steps on through the
// genres in the direction when acrossGenres is set. It never wraps around.
// Nothing (more) found is told by the asterisk beep alone.
#ifndef VEXLORM_SEARCH_FIND_REPLACE_H_
#define VEXLORM_SEARCH_FIND_REPLACE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace vexlorm {

class Document;
class Host;
class ListBox;
struct SearchState;

// How ReplaceInField and ReplaceInItem ended: they ran to the end, or the
// author chose Cancel.
enum class ReplaceOutcome { kFinished, kCancelled };

// A start value below -1 stands for the end of the list through which the
// direction enters it: index 0 going down, the last question (count - 2,
// -1 for an empty genre) going up. Other values are returned unchanged.
int ResolveStart(const ListBox& list, int start, int direction);

// The index of the first question of `list` from `start` stepping by
// `direction` whose entry (LF bytes included) holds `text` by the rule of
// FindMatcher: as a run of bytes at any offset, or as characters from a
// character start with either code of a character that has two. With
// caseOption both sides have their ASCII letter bytes upper-cased one by
// one, second bytes of double-byte characters included. The
// EndOfDataMarker is never examined.
int FindInList(const ListBox& list, std::string_view text, int start,
               int direction, bool caseOption);

// What a replace works on: the document (its modified flag), the search
// parameters (texts, options, replacedCount) and the host that asks.
struct ReplaceSession {
  Document& document;
  SearchState& search;
  Host& host;
  // A list whose caret has moved without being scrolled into view (a
  // replace-all moves it quietly from question to question). The next box
  // scrolls it first, so the author sees the question the box is about.
  ListBox* unscrolled = nullptr;
};

// Replaces the `length` bytes at `at` of `field` by `replacement`, counts
// the replacement and marks the document modified. The only place a
// replace sets the modified flag.
void SpliceText(ReplaceSession& session, std::string& field, std::size_t at,
                std::size_t length, std::string_view replacement);

// Scans `field` from its first character for `text`, comparing at
// character starts only, as characters (either code of a character that has
// two; single-byte ASCII letters folded when caseOption is set). Each
// occurrence, the field's own bytes of the text's length, is replaced by
// `replacement` as it stands after a Yes (or at once with noConfirm); every
// other byte of the field stays. A replacement that would make the field
// longer than `limit` bytes, or empty, is refused with a box and the scan
// goes on one character later. Returns kFinished or kCancelled.
ReplaceOutcome ReplaceInField(ReplaceSession& session, std::string& field,
                              std::string_view text,
                              std::string_view replacement, std::size_t limit);

// Runs ReplaceInField over the question (limit 116) and then choices 1..5
// (limit 28) of the QuestionItem in `entry`, stopping at a Cancel. `entry`
// always ends up holding all six fields, with every replacement accepted so
// far, a Cancel included.
ReplaceOutcome ReplaceInItem(ReplaceSession& session, std::string& entry);

// Finds and shows (switches to its genre, selects it alone) the next
// matching question from the caret in `direction`.
void FindNext(Document& document, SearchState& search, Host& host);

// One replace operation. A single replace (replaceAll clear) works on the first
// matching question in the direction and returns 0. Replace-all goes down
// from the first question of genre 1 (acrossGenres set) or of the current
// genre (acrossGenres clear) and returns replacedCount when it is not 0 or the
// author cancelled, else 0. Every visited question is written back at its
// own index.
int ReplaceNext(Document& document, SearchState& search, Host& host);

// The replace command's search: ReplaceNext, then, when it returned a count,
// the box "%d個置換しました".
void ReplaceAndReport(Document& document, SearchState& search, Host& host);

// CM_FINDPREV (-1) and CM_FINDNEXT (+1): repeats the last find or replace
// in the direction `step`; does nothing while searchText is empty.
void RepeatSearch(Document& document, SearchState& search, Host& host,
                  int step);

}  // namespace vexlorm

#endif  // VEXLORM_SEARCH_FIND_REPLACE_H_
