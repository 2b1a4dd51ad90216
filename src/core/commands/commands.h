// The one command table: every command number is defined here, with the
// menu (resource 1000) and the accelerators (resource 2000) built from it.
#ifndef VEXLORM_COMMANDS_COMMANDS_H_
#define VEXLORM_COMMANDS_COMMANDS_H_

#include <string>
#include <vector>

namespace vexlorm {

enum Command : int {
  CM_NEW = 1101,
  CM_OPEN = 1102,
  CM_SAVE = 1103,
  CM_SAVEAS = 1104,
  CM_LOADDATA = 1110,
  CM_IMPORT = 1111,
  CM_EXPORT = 1112,
  CM_MAKEDATA = 1121,
  CM_TESTPLAY = 1122,
  CM_SETUP = 1131,
  CM_PRINT = 1141,
  CM_PRINTPREVIEW = 1142,
  // The recent files submenu: the newest file first.
  CM_RECENT1 = 1151,
  CM_RECENT8 = 1158,
  CM_RECENTCLEAR = 1159,
  CM_EXIT = 1199,
  CM_CUT = 1201,
  CM_COPY = 1202,
  CM_PASTE = 1203,
  CM_DELETE = 1204,
  CM_ADDQUESTION = 1205,
  CM_EDITQUESTION = 1206,
  CM_SELECTALL = 1211,
  CM_UNDO = 1221,
  CM_REDO = 1222,
  CM_MOVEUP = 1223,
  CM_MOVEDOWN = 1224,
  CM_FIND = 1301,
  CM_REPLACE = 1302,
  CM_FINDPREV = 1311,
  CM_FINDNEXT = 1312,
  CM_FINDDUPLICATES = 1321,
  CM_CHECKSET = 1322,
  CM_GENRENAMES = 1401,
  CM_GENRE1 = 1411,
  CM_GENRE8 = 1418,
  CM_HELPCONTENTS = 1901,
  CM_ABOUT = 1999,
};

struct MenuPopupDef;

// One line of a popup: a command with its text ("\t" separates the shortcut
// text), a separator (command 0, no text), or a submenu (command 0, its
// title as the text). Texts are UTF-8.
struct MenuItemDef {
  int command;
  const char* text;
  const MenuPopupDef* submenu = nullptr;
};

struct MenuPopupDef {
  const char* title;
  std::vector<MenuItemDef> items;
};

// Menu 1000 as the resource holds it (without CM_LOADDATA, which the main
// window inserts before CM_IMPORT when CanReadKZQ is set).
const std::vector<MenuPopupDef>& MainMenu();
inline constexpr char kLoadDataMenuText[] = "けざもデータの読み込み(&U)...";

// Accelerator table 2000. `key` is a key name in Qt's portable text form
// ("Ctrl+F", "Shift+Del", "Alt+1"); `keypad` marks the numeric-keypad form.
struct AcceleratorDef {
  const char* key;
  bool keypad;
  int command;
};
const std::vector<AcceleratorDef>& Accelerators();

// The shortcuts a desktop user types without thinking, set on the actions
// after the accelerators of table 2000 (so the menu keeps showing those).
// Ctrl+A selects all only while a genre list has the focus.
const std::vector<AcceleratorDef>& DesktopShortcuts();

// The recent files submenu "&1 NAME" .. "&8 NAME": the text of item
// `index` (0..7) for a file named `file_name` (UTF-8), its control
// characters shown as visible marks.
std::string RecentFileMenuText(int index, const std::string& file_name);

}  // namespace vexlorm

#endif  // VEXLORM_COMMANDS_COMMANDS_H_
