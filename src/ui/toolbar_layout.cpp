/*
 * Turns a list of command numbers into button positions from left to right, and answers by command
 * number what a button's tip says and whether it counts as having a disabled picture.
 */
#include "ui/toolbar_layout.h"

namespace vexlorm {

std::vector<ToolbarButtonPlace> PlaceToolbarButtons(const std::int16_t* list) {
  std::vector<ToolbarButtonPlace> places;
  int x = 0;
  // The list must end with 0, the only thing that stops the loop. A negative entry adds a gap and
  // no button: {1101, -1, 1102, 0} puts 1101 at 0 and 1102 at kToolbarButtonWidth + kToolbarGap.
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
    case 1199:
      return " Vexlormの終了 ";
    case 1101:
      return " 問題ｿｰｽを新しく作成 ";
    case 1102:
      return " 問題ｿｰｽを開く... ";
    case 1103:
      return " 問題ｿｰｽを保存 ";
    case 1121:
      return " けざもﾃﾞｰﾀ(*.KZQ)の作成... ";
    case 1201:
      return " 切り抜き ";
    case 1202:
      return " 複写 ";
    case 1203:
      return " 貼り付け ";
    case 1204:
      return " 削除 ";
    case 1205:
      return " 問題の追加... ";
    case 1301:
      return " 検索... ";
    case 1302:
      return " 置換... ";
    case 1311:
      return " 前へ ";
    case 1312:
      return " 次へ ";
    case 1901:
      return " ﾍﾙﾌﾟ目次 ";
    default:
      // Empty, not null, for a command without a tip.
      return "";
  }
}

bool HasDisabledPicture(int command) {
  return command == 1121 || command == 1203 || command == 1311 ||
         command == 1312;
}

}  // namespace vexlorm
