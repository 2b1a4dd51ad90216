// Find and replace over the genre lists.
#ifndef VEXLORM_SEARCH_FIND_REPLACE_H_
#define VEXLORM_SEARCH_FIND_REPLACE_H_

namespace vexlorm {

class Document;
class Host;
struct SearchState;

// CM_FINDPREV (-1) and CM_FINDNEXT (+1).
void RepeatSearch(Document& document, SearchState& search, Host& host, int step);

}  // namespace vexlorm

#endif  // VEXLORM_SEARCH_FIND_REPLACE_H_
