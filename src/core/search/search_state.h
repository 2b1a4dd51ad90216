// The remembered find and replace parameters: one instance for the whole
// run, never saved, not reset by new, open, load or import.
#ifndef VEXLORM_SEARCH_SEARCH_STATE_H_
#define VEXLORM_SEARCH_SEARCH_STATE_H_

#include <string>

namespace vexlorm {

struct SearchState {
  std::string searchText;    // CP932, at most 254 bytes
  std::string replaceText;   // CP932, at most 254 bytes; may be empty
  bool replaceMode = false;  // false find, true replace: what a repeat repeats
  int direction = +1;        // +1 down, -1 up
  bool caseOption = false;   // ASCII letters match regardless of case
  bool acrossGenres = false;
  bool replaceAll = false;
  bool noConfirm = false;
  int replacedCount = 0;
};

}  // namespace vexlorm

#endif  // VEXLORM_SEARCH_SEARCH_STATE_H_
