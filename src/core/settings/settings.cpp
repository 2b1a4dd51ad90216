#include "settings/settings.h"

#include <string_view>

#include "platform/profile.h"

namespace vexlorm {

namespace {

// True when `path` ends in ".EXE" in any case.
bool EndsInExe(const std::string& path) {
  if (path.size() < 4) return false;
  const char* tail = path.data() + path.size() - 4;
  return tail[0] == '.' && (tail[1] | 0x20) == 'e' && (tail[2] | 0x20) == 'x' &&
         (tail[3] | 0x20) == 'e';
}

}  // namespace

std::string IniPathForExecutable(const std::string& executable_path,
                                 const std::string& config_dir) {
  // Only the executable's own extension is replaced: a directory that
  // happens to hold ".exe" in its name stays as it is.
  if (EndsInExe(executable_path))
    return executable_path.substr(0, executable_path.size() - 4) + ".INI";
  if (config_dir.empty()) return "Vexlorm.INI";
  return config_dir + "/Vexlorm.INI";
}

Settings LoadSettings(const std::string& ini_path) {
  Settings s;
  s.ini_path = ini_path;
  const std::string& p = ini_path;
  s.can_read_kzq = GetPrivateProfileInt("Vexlorm", "CanReadKZQ", 0, p) != 0;
  s.check_chr = GetPrivateProfileInt("Vexlorm", "CheckChr", 1, p) != 0;
  s.quiz_driver =
      GetPrivateProfileString("Vexlorm", "QuizDriver", "VIRQ.EXE", 256, p);
  s.auto_save = GetPrivateProfileInt("Vexlorm", "AutoSave", 30, p);
  s.anchor = GetPrivateProfileInt("Window", "Anchor", 0, p) != 0;
  s.x = GetPrivateProfileInt("Window", "X", 0, p);
  s.y = GetPrivateProfileInt("Window", "Y", 0, p);
  s.w = GetPrivateProfileInt("Window", "W", 600, p);
  s.h = GetPrivateProfileInt("Window", "H", 360, p);
  s.buttons = GetPrivateProfileInt("Toolbar", "Buttons", 1, p) != 0;
  s.genre_selector =
      GetPrivateProfileInt("Toolbar", "GenreSelector", 1, p) != 0;
  s.recent = LoadRecentFiles(p);
  return s;
}

bool SaveSettings(const Settings& s) {
  // All the keys go in one safe write: a failure leaves the old file as it
  // was, never a file with only some of the new values.
  const std::string& p = s.ini_path;
  std::string text;
  if (!ReadProfileText(p, &text)) return false;
  const std::string old_text = text;
  bool ok = true;
  auto put = [&](const char* section, const char* key,
                 const std::string& value) {
    ok = SetProfileString(text, section, key, value) && ok;
  };
  auto put_int = [&](const char* section, const char* key, int value) {
    put(section, key, std::to_string(value));
  };
  auto put_flag = [&](const char* section, const char* key, bool value) {
    put(section, key, value ? "1" : "0");
  };
  put_flag("Vexlorm", "CheckChr", s.check_chr);
  put("Vexlorm", "QuizDriver", s.quiz_driver);
  put_int("Vexlorm", "AutoSave", s.auto_save);
  put_flag("Window", "Anchor", s.anchor);
  put_int("Window", "X", s.x);
  put_int("Window", "Y", s.y);
  put_int("Window", "W", s.w);
  put_int("Window", "H", s.h);
  put_flag("Toolbar", "Buttons", s.buttons);
  put_flag("Toolbar", "GenreSelector", s.genre_selector);
  ok = StoreRecentFiles(s.recent, p, text) && ok;
  // A refused value (a line break in the driver's path) is left out; the
  // others are still saved, and the result says that one was not.
  // An unchanged file is not touched.
  if (text == old_text) return ok;
  return WriteProfileText(p, text) && ok;
}

bool SaveRecentFiles(const Settings& s) {
  if (s.ini_path.empty()) return true;
  std::string text;
  if (!ReadProfileText(s.ini_path, &text)) return false;
  const std::string old_text = text;
  const bool ok = StoreRecentFiles(s.recent, s.ini_path, text);
  if (text == old_text) return ok;
  return WriteProfileText(s.ini_path, text) && ok;
}

}  // namespace vexlorm
