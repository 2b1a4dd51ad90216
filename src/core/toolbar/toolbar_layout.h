// The toolbar's button list and its tip texts. One number ties a button
// together: its id, its picture, its tip text and the command it sends.
#ifndef VEXLORM_TOOLBAR_TOOLBAR_LAYOUT_H_
#define VEXLORM_TOOLBAR_TOOLBAR_LAYOUT_H_

#include <array>
#include <cstdint>
#include <vector>

#include "commands/commands.h"

namespace vexlorm {

inline constexpr int kToolbarHeight = 22;
inline constexpr int kToolbarButtonWidth = 30;
inline constexpr int kToolbarButtonHeight = 20;
inline constexpr int kToolbarButtonTop = 1;
inline constexpr int kToolbarGap = 5;

// A negative entry is a gap of 5 pixels, any other entry a command number
// that becomes one button; 0 ends the list.
// One line per group of buttons, as they stand.
// clang-format off
inline constexpr std::array<std::int16_t, 23> kToolbarButtonList = {
    -1, CM_EXIT,
    -1, CM_NEW, CM_OPEN, CM_SAVE,
    -1, CM_MAKEDATA,
    -1, CM_CUT, CM_COPY, CM_PASTE, CM_DELETE,
    -1, CM_ADDQUESTION,
    -1, CM_FIND, CM_REPLACE, CM_FINDPREV, CM_FINDNEXT,
    -1, CM_HELPCONTENTS,
    0};
// clang-format on

struct ToolbarButtonPlace {
  int command;
  int x;  // left edge; every button lies at y = 1 and is 30 x 20
};

// Walks a list in the form of kToolbarButtonList up to its terminating 0.
std::vector<ToolbarButtonPlace> PlaceToolbarButtons(const std::int16_t* list);

// The tip text of a button (UTF-8), with the one space at each end that pads
// it inside the tip; empty for a number that has none.
const char* ToolbarTipText(int command);

// True for the commands whose picture carries a disabled form in rows 17-33.
bool HasDisabledPicture(int command);

}  // namespace vexlorm

#endif  // VEXLORM_TOOLBAR_TOOLBAR_LAYOUT_H_
