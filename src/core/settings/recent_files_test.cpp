/*
 * Checks the recent files list first in memory and then through the INI file. The in-memory tests
 * cover order, the size limit and refused paths. The others work in a temporary directory, and two
 * of them go through LoadSettings and SaveSettings, so the list is stored along with the other
 * options.
 */
#include "settings/recent_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentFilesTest, NewestFirstOnceEachAndEightAtMost) {
  RecentFiles recent;
  // The ninth Add pushes out 1, leaving 9 down to 2; adding 5 again then moves it without dropping
  // another path.
  for (int i = 1; i <= 9; ++i) recent.Add("/q/" + std::to_string(i) + ".KZX");
  recent.Add("/q/5.KZX");  // again: to the front, not twice
  EXPECT_EQ(recent.paths(),
            (Paths{"/q/5.KZX", "/q/9.KZX", "/q/8.KZX", "/q/7.KZX", "/q/6.KZX",
                   "/q/4.KZX", "/q/3.KZX", "/q/2.KZX"}));
  recent.Remove("/q/9.KZX");
  EXPECT_EQ(*recent.At(1), "/q/8.KZX");
  // Seven paths remain after the removal, so index 7 is one past the end.
  EXPECT_EQ(recent.At(7), nullptr);
  recent.Clear();
  EXPECT_TRUE(recent.empty());
}

TEST(RecentFilesTest, PathsTheIniCannotGiveBackAreNotKept) {
  RecentFiles recent;
  // The long path is 4097 bytes with its slash, one over the limit.
  for (const std::string& path : std::vector<std::string>{
           "/q/a\nb.KZX", "/q/a.KZX ", " /q/a.KZX", "'/q/a.KZX'",
           "\"/q/a.KZX\"",
           // "し" in UTF-8 ends in 0x97, which code page 932 reads as a lead
           // byte.
           "/q/\xE3\x81\x97",
           std::string("/") + std::string(RecentFiles::kMaxPathBytes, 'a'), ""})
    recent.Add(path);
  EXPECT_TRUE(recent.empty());
  // Quotes matter only as a matching pair around the whole value, and this path starts with a
  // slash.
  recent.Add("/q/it's \"fine\" [1]=2.KZX");
  EXPECT_EQ(recent.paths().size(), 1u);
}

TEST(RecentFilesTest, IniRoundTripKeepsOrderAndBytes) {
  TempDirectory dir;
  Settings s = LoadSettings(dir.File("Vexlorm.INI"));
  const std::string sjis_name = "/q/\x8F\x74.KZX";  // 春, code page 932
  s.recent.Add("/q/old.KZX");
  s.recent.Add(sjis_name);
  s.recent.Add("/q/日本語 name.kzx");
  ASSERT_TRUE(SaveSettings(s));
  EXPECT_NE(GetFile(s.ini_path)
                .find("[Recent]\n"
                      "File1=/q/日本語 name.kzx\n"
                      "File2=" +
                      sjis_name +
                      "\n"
                      "File3=/q/old.KZX\n"),
            std::string::npos);
  EXPECT_EQ(LoadSettings(s.ini_path).recent.paths(), s.recent.paths());

  // A shorter list empties the keys it no longer fills.
  s.recent.Remove("/q/日本語 name.kzx");
  // File2 and File3 still hold text in the INI, so they are overwritten with empty values; File4
  // to File8 were never there and stay unwritten.
  s.recent.Remove(sjis_name);
  ASSERT_TRUE(SaveSettings(s));
  EXPECT_NE(GetFile(s.ini_path).find("File1=/q/old.KZX\nFile2=\nFile3=\n"),
            std::string::npos);
  EXPECT_EQ(LoadSettings(s.ini_path).recent.paths(), Paths{"/q/old.KZX"});
}

TEST(RecentFilesTest, AnEmptyListAddsNoSection) {
  TempDirectory dir;
  Settings s = LoadSettings(dir.File("Vexlorm.INI"));
  ASSERT_TRUE(SaveSettings(s));
  EXPECT_EQ(GetFile(s.ini_path).find("[Recent]"), std::string::npos);
}

TEST(RecentFilesTest, HandEditedSectionLoadsWithoutGapsOrRepeats) {
  TempDirectory dir;
  // Loading runs from File8 down to File1: a, then b, then a again, which moves to the front.
  // File9 is never read.
  PutFile(dir.File("Vexlorm.INI"),
          "[recent]\nfile1=/q/a.KZX\nFile3=/q/b.KZX\nFile4=/q/a.KZX\n"
          "File9=/q/ninth.KZX\n");
  EXPECT_EQ(LoadRecentFiles(dir.File("Vexlorm.INI")).paths(),
            (Paths{"/q/a.KZX", "/q/b.KZX"}));
}

}  // namespace
}  // namespace vexlorm
