/*
 * Turns the toolbar's number list into button positions and answers, by command number, which tip
 * text and picture form a button has.
 */
#include "toolbar/toolbar_layout.h"

namespace vexlorm {

// A gap or button moves x on for whatever follows. The list -1, CM_EXIT, -1, CM_NEW, CM_OPEN, 0
// puts the buttons at 5, 40 and 70. Without the closing 0 the walk would run past the array.
std::vector<ToolbarButtonPlace> PlaceToolbarButtons(const std::int16_t* list) {
  std::vector<ToolbarButtonPlace> places;
  int x = 0;
  for (const std::int16_t* entry = list; *entry != 0; ++entry) {
    if (*entry < 0) {
      x += kToolbarGap;
    } else {
      places.push_back({*entry, x});
      x += kToolbarButtonWidth;
    }
  }
  return places;
}

const char* ToolbarTipText(int command) {
  switch (command) {
    case CM_EXIT:
      return " Vexlormの終了 ";
    case CM_NEW:
      return " 問題ｿｰｽを新しく作成 ";
    case CM_OPEN:
      return " 問題ｿｰｽを開く... ";
    case CM_SAVE:
      return " 問題ｿｰｽを保存 ";
    case CM_MAKEDATA:
      return " けざもﾃﾞｰﾀ(*.KZQ)の作成... ";
    case CM_CUT:
      return " 切り抜き ";
    case CM_COPY:
      return " 複写 ";
    case CM_PASTE:
      return " 貼り付け ";
    case CM_DELETE:
      return " 削除 ";
    case CM_ADDQUESTION:
      return " 問題の追加... ";
    case CM_FIND:
      return " 検索... ";
    case CM_REPLACE:
      return " 置換... ";
    case CM_FINDPREV:
      return " 前へ ";
    case CM_FINDNEXT:
      return " 次へ ";
    case CM_HELPCONTENTS:
      return " ﾍﾙﾌﾟ目次 ";
    default:
      return "";
  }
}

bool HasDisabledPicture(int command) {
  return command == CM_MAKEDATA || command == CM_PASTE ||
         command == CM_FINDPREV || command == CM_FINDNEXT;
}

}  // namespace vexlorm
