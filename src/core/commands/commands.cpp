#include "commands/commands.h"

namespace vexlorm {

namespace {

// Items 1151..1158 are shown only for the files the list holds; their texts
// are made from the names (RecentFileMenuText).
const MenuPopupDef& RecentFilesPopup() {
  // Has to be static: MainMenu stores this object's address, which would dangle if the popup were
  // a local. The eight file items run without a gap from CM_RECENT1 to CM_RECENT8 (1151 + 7 =
  // 1158), so a command minus CM_RECENT1 gives the index 0..7 that RecentFileMenuText takes. Keep
  // the numbers contiguous when changing the list.
  static const MenuPopupDef popup = {"最近使ったファイル(&R)",
                                     {{CM_RECENT1, "&1"},
                                      {CM_RECENT1 + 1, "&2"},
                                      {CM_RECENT1 + 2, "&3"},
                                      {CM_RECENT1 + 3, "&4"},
                                      {CM_RECENT1 + 4, "&5"},
                                      {CM_RECENT1 + 5, "&6"},
                                      {CM_RECENT1 + 6, "&7"},
                                      {CM_RECENT8, "&8"},
                                      {0, nullptr},
                                      {CM_RECENTCLEAR, "一覧を消去(&C)"}}};
  return popup;
}

}  // namespace

// Command 0 marks both a separator and the recent files entry, so code that walks the items must
// look at the text or the submenu pointer to tell them apart. The genre items use plain numbers,
// 1410 plus the digit shown: item 3 is 1413, inside CM_GENRE1..CM_GENRE8.
const std::vector<MenuPopupDef>& MainMenu() {
  static const std::vector<MenuPopupDef> menu = {
      {"ﾌｧｲﾙ(&F)",
       {{CM_NEW, "問題ソースを新しく作成(&N)"},
        {CM_OPEN, "問題ソースを開く(&O)..."},
        {CM_SAVE, "問題ソースを保存(&S)"},
        {CM_SAVEAS, "問題ソースを名前を変えて保存(&A)..."},
        {0, nullptr},
        {CM_IMPORT, "*.QT?ファイルのインポート(&I)..."},
        {CM_EXPORT, "エクスポート(&E)..."},
        {0, nullptr},
        {CM_MAKEDATA, "けざもデータ(*.KZQ)の作成(&M)...\tF5"},
        {CM_TESTPLAY, "テストプレイ(&T)\tF6"},
        {0, nullptr},
        {CM_PRINT, "印刷(&P)..."},
        {CM_PRINTPREVIEW, "印刷プレビュー(&V)..."},
        {0, nullptr},
        {CM_SETUP, "環境設定(&C)..."},
        {0, nullptr},
        {0, RecentFilesPopup().title, &RecentFilesPopup()},
        {0, nullptr},
        {CM_EXIT, "Vexlormの終了(&X)"}}},
      {"編集(&E)",
       {{CM_UNDO, "元に戻す(&U)\tCtrl+Z"},
        {CM_REDO, "やり直し(&Y)\tCtrl+Y"},
        {0, nullptr},
        {CM_CUT, "切り抜き(&T)\tCtrl+X"},
        {CM_COPY, "複写(&C)\tCtrl+C"},
        {CM_PASTE, "貼り付け(&P)\tCtrl+V"},
        {CM_DELETE, "削除(&D)\tDel"},
        {0, nullptr},
        {CM_ADDQUESTION, "問題の追加(&I)...\tIns"},
        {CM_EDITQUESTION, "問題の修正(&R)...\tEnt"},
        {CM_MOVEUP, "問題を上へ(&B)\tAlt+Up"},
        {CM_MOVEDOWN, "問題を下へ(&N)\tAlt+Down"},
        {0, nullptr},
        {CM_SELECTALL, "全て選択(&S)"}}},
      {"検索(&S)",
       {{CM_FIND, "検索(&F)...\tCtrl+F"},
        {CM_REPLACE, "置換(&R)...\tCtrl+R"},
        {0, nullptr},
        {CM_FINDPREV, "前へ(&P)\tCtrl+P"},
        {CM_FINDNEXT, "次へ(&N)\tCtrl+N"},
        {0, nullptr},
        {CM_FINDDUPLICATES, "重複問題の検索(&D)..."},
        {CM_CHECKSET, "問題のチェック(&K)..."}}},
      {"ｼﾞｬﾝﾙ(&G)",
       {{CM_GENRENAMES, "ジャンル名の設定(&S)..."},
        {0, nullptr},
        {1411, "ジャンル&1\tAlt+1"},
        {1412, "ジャンル&2\tAlt+2"},
        {1413, "ジャンル&3\tAlt+3"},
        {1414, "ジャンル&4\tAlt+4"},
        {1415, "ジャンル&5\tAlt+5"},
        {1416, "ジャンル&6\tAlt+6"},
        {1417, "ジャンル&7\tAlt+7"},
        {1418, "ジャンル&8\tAlt+8"}}},
      {"ﾍﾙﾌﾟ(&H)",
       {{CM_HELPCONTENTS, "目次(&C)\tF1"},
        {0, nullptr},
        {CM_ABOUT, "バージョン情報(&A)..."}}},
  };
  return menu;
}

// A command may have several rows. Its first row is the key that the menu text shows, such as
// Ctrl+X before Shift+Del for CM_CUT, so add further keys below it. Alt+1 to Alt+8 appear twice
// with the same commands and differ just in `keypad`; a search by key name alone would match two
// rows.
const std::vector<AcceleratorDef>& Accelerators() {
  static const std::vector<AcceleratorDef> table = {
      {"Ctrl+F", false, CM_FIND},
      {"Ctrl+R", false, CM_REPLACE},
      {"Ctrl+P", false, CM_FINDPREV},
      {"Ctrl+N", false, CM_FINDNEXT},
      {"Ctrl+X", false, CM_CUT},
      {"Shift+Del", false, CM_CUT},
      {"Ctrl+C", false, CM_COPY},
      {"Ctrl+Ins", false, CM_COPY},
      {"Ctrl+V", false, CM_PASTE},
      {"Shift+Ins", false, CM_PASTE},
      {"Del", false, CM_DELETE},
      {"F1", false, CM_HELPCONTENTS},
      {"F5", false, CM_MAKEDATA},
      {"Ins", false, CM_ADDQUESTION},
      {"Alt+1", false, 1411},
      {"Alt+2", false, 1412},
      {"Alt+3", false, 1413},
      {"Alt+4", false, 1414},
      {"Alt+5", false, 1415},
      {"Alt+6", false, 1416},
      {"Alt+7", false, 1417},
      {"Alt+8", false, 1418},
      {"Alt+1", true, 1411},
      {"Alt+2", true, 1412},
      {"Alt+3", true, 1413},
      {"Alt+4", true, 1414},
      {"Alt+5", true, 1415},
      {"Alt+6", true, 1416},
      {"Alt+7", true, 1417},
      {"Alt+8", true, 1418},
      // Beyond the original table: undo and redo with their common second
      // keys, and moving questions.
      {"Ctrl+Z", false, CM_UNDO},
      {"Alt+Backspace", false, CM_UNDO},
      {"Ctrl+Y", false, CM_REDO},
      {"Ctrl+Shift+Z", false, CM_REDO},
      {"Alt+Up", false, CM_MOVEUP},
      {"Alt+Down", false, CM_MOVEDOWN},
      {"F6", false, CM_TESTPLAY},
  };
  return table;
}

// None of these keys occurs in Accelerators(), and a new row should keep it so: Qt treats a key
// set on two different actions as ambiguous instead of triggering one of them. A command may well
// be in both tables, as CM_FINDNEXT is with Ctrl+N and F3.
const std::vector<AcceleratorDef>& DesktopShortcuts() {
  static const std::vector<AcceleratorDef> table = {
      {"Ctrl+O", false, CM_OPEN},         {"Ctrl+S", false, CM_SAVE},
      {"Ctrl+Shift+S", false, CM_SAVEAS}, {"Ctrl+Q", false, CM_EXIT},
      {"Ctrl+A", false, CM_SELECTALL},    {"F3", false, CM_FINDNEXT},
      {"Shift+F3", false, CM_FINDPREV},
  };
  return table;
}

std::string RecentFileMenuText(int index, const std::string& file_name) {
  std::string text = "&";
  text += static_cast<char>('1' + index);
  text += ' ';
  // A "&" in the name is a letter of the name, not a mnemonic; a control
  // character is shown by its picture (U+2400..U+241F, U+2421 for DEL), so a
  // tab cannot pass for the start of a shortcut text.
  for (char c : file_name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      text += "\xE2\x90";
      text += static_cast<char>(byte == 0x7F ? 0xA1 : 0x80 + byte);
      continue;
    }
    if (c == '&') text += '&';
    text += c;
  }
  return text;
}

}  // namespace vexlorm
