// The remembered find and replace parameters: one instance for the whole
// run, never saved, not reset by new, open, load or import.
#ifndef VEXLORM_SEARCH_SEARCH_STATE_H_
#define VEXLORM_SEARCH_SEARCH_STATE_H_

#include <string>

namespace vexlorm {

struct SearchState {
  std::string searchText;   // CP932, at most 254 bytes
  std::string replaceText;  // CP932, at most 254 bytes; may be empty
  int replaceMode = 0;      // 0 find, 1 replace: what a repeat repeats
  int direction = +1;       // +1 down, -1 up
  int caseOption = 0;       // 1: ASCII letters match regardless of case
  int acrossGenres = 0;
  int replaceAll = 0;
  int noConfirm = 0;
  int replacedCount = 0;
};

}  // namespace vexlorm

#endif  // VEXLORM_SEARCH_SEARCH_STATE_H_
