// The program's options, read once at start from the INI file and written
// back once at exit; the recent files also each time their list changes.
#ifndef VEXLORM_SETTINGS_SETTINGS_H_
#define VEXLORM_SETTINGS_SETTINGS_H_

#include <string>

#include "settings/recent_files.h"

namespace vexlorm {

struct Settings {
  std::string ini_path;  // operating-system path; empty = none
  // The on/off keys are read as integers, any value but 0 meaning on, and
  // written back as 0 or 1.
  bool can_read_kzq = false;  // [Vexlorm] CanReadKZQ, read only
  bool check_chr = true;      // [Vexlorm] CheckChr
  std::string quiz_driver =
      "VIRQ.EXE";  // [Vexlorm] QuizDriver, CP932, < 256 bytes
  // [Vexlorm] AutoSave: seconds between recovery copies while the document
  // is modified (a copy also follows a few seconds after each change); 0
  // (or less) writes none.
  int auto_save = 30;
  bool anchor = false;                 // [Window] Anchor
  int x = 0, y = 0, w = 600, h = 360;  // [Window] X Y W H
  bool buttons = true;                 // [Toolbar] Buttons
  bool genre_selector = true;          // [Toolbar] GenreSelector
  RecentFiles recent;                  // [Recent] File1..File8
};

// The INI path for an executable: its path with the first ".EXE" (any case)
// replaced by ".INI" when it has one; otherwise `config_dir`/Vexlorm.INI.
std::string IniPathForExecutable(const std::string& executable_path,
                                 const std::string& config_dir);

Settings LoadSettings(const std::string& ini_path);
// Writes CheckChr, QuizDriver, AutoSave, Anchor, X, Y, W, H, Buttons,
// GenreSelector in this order, then the recent files. CanReadKZQ is never
// written. False when a write failed.
bool SaveSettings(const Settings& settings);

// Writes the [Recent] section alone, when it differs from the file's: the
// list reaches the INI file as soon as it changes, so a run that ends
// without reaching its exit keeps it. False when the write failed.
bool SaveRecentFiles(const Settings& settings);

}  // namespace vexlorm

#endif  // VEXLORM_SETTINGS_SETTINGS_H_
