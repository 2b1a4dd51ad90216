/*
 * These tests pin how settings travel between the INI file and a Settings value. The fixture gives
 * its tests a fresh temporary directory; Put writes raw bytes to the INI path and Get reads them
 * back, so the expectations cover line ends, key order and spelling as well as values. The last
 * test needs no file and only maps path strings.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/byte_file.h"

namespace vexlorm {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (fs::temp_directory_path() / "settings_test.XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the string must be writable and names the real
    // directory only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The path is only named here. A test that loads before calling Put sees a missing file.
    ini_ = dir_ + "/VEXLORM.INI";
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Put(const std::string& text) {
    // Binary mode keeps CR LF as given, and the temporary stream is closed at the end of the
    // statement, before anything reads the file.
    std::ofstream(ini_, std::ios::binary) << text;
  }
  std::string Get() {
    std::string out;
    // An ASSERT macro returns without a value, so it cannot stand in a function that returns a
    // string.
    EXPECT_EQ(ReadWholeFile(ini_, &out), FileStatus::kOk);
    return out;
  }

  std::string dir_;
  std::string ini_;
};

TEST_F(SettingsTest, NoFileGivesDefaultsAndSaveWritesEveryKeyButCanReadKzq) {
  Settings s = LoadSettings(ini_);
  EXPECT_EQ(s.ini_path, ini_);
  EXPECT_EQ(s.can_read_kzq, 0);
  EXPECT_EQ(s.check_chr, 1);
  EXPECT_EQ(s.quiz_driver, "VIRQ.EXE");
  EXPECT_EQ(s.anchor, 0);
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.y, 0);
  EXPECT_EQ(s.w, 600);
  EXPECT_EQ(s.h, 360);
  EXPECT_EQ(s.buttons, 1);
  EXPECT_EQ(s.genre_selector, 1);

  ASSERT_TRUE(SaveSettings(s));
  // The default of 30 for AutoSave is checked through this text alone. A new file gets LF line
  // ends and a blank line between sections.
  EXPECT_EQ(Get(),
            "[Vexlorm]\n"
            "CheckChr=1\n"
            "QuizDriver=VIRQ.EXE\n"
            "AutoSave=30\n"
            "\n"
            "[Window]\n"
            "Anchor=0\n"
            "X=0\n"
            "Y=0\n"
            "W=600\n"
            "H=360\n"
            "\n"
            "[Toolbar]\n"
            "Buttons=1\n"
            "GenreSelector=1\n");
}

TEST_F(SettingsTest, SavedValuesComeBack) {
  Settings s = LoadSettings(ini_);
  s.check_chr = 0;
  // 0x5C is also the ASCII backslash, so a byte-wise search could split this character in two.
  s.quiz_driver = "C:\\GAME\\\x83\x5C.EXE";  // a 0x5C second byte and a path
  s.anchor = 1;
  s.x = -8;
  s.y = 2000;
  s.w = 1;
  s.h = 2;
  s.buttons = 0;
  s.genre_selector = 0;
  s.auto_save = 0;
  ASSERT_TRUE(SaveSettings(s));
  Settings back = LoadSettings(ini_);
  EXPECT_EQ(back.check_chr, 0);
  EXPECT_EQ(back.quiz_driver, s.quiz_driver);
  EXPECT_EQ(back.anchor, 1);
  EXPECT_EQ(back.x, -8);
  EXPECT_EQ(back.y, 2000);
  EXPECT_EQ(back.w, 1);
  EXPECT_EQ(back.h, 2);
  EXPECT_EQ(back.buttons, 0);
  EXPECT_EQ(back.genre_selector, 0);
  EXPECT_EQ(back.auto_save, 0);
}

TEST_F(SettingsTest, HandEditedFileIsReadAndKeptBySave) {
  Put("[vexlorm]\r\n"
      "canreadkzq=1\r\n"
      "; my driver\r\n"
      "QUIZDRIVER=MERIAN.EXE\r\n"
      "[WINDOW]\r\n"
      "x=12abc\r\n"
      "w=abc\r\n");
  Settings s = LoadSettings(ini_);
  EXPECT_EQ(s.can_read_kzq, 1);
  EXPECT_EQ(s.quiz_driver, "MERIAN.EXE");
  // A number is read from its leading digits: 12abc gives 12, and abc, having none, gives 0
  // instead of the default 600. H is absent and so keeps 360.
  EXPECT_EQ(s.x, 12);
  EXPECT_EQ(s.w, 0);
  EXPECT_EQ(s.h, 360);

  ASSERT_TRUE(SaveSettings(s));
  // Present keys keep their place and spelling, missing ones follow at the end of their section,
  // and a missing section goes last. The file's CR LF ends are used for the added lines too.
  EXPECT_EQ(Get(),
            "[vexlorm]\r\n"
            "canreadkzq=1\r\n"
            "; my driver\r\n"
            "QUIZDRIVER=MERIAN.EXE\r\n"
            "CheckChr=1\r\n"
            "AutoSave=30\r\n"
            "[WINDOW]\r\n"
            "x=12\r\n"
            "w=0\r\n"
            "Anchor=0\r\n"
            "Y=0\r\n"
            "H=360\r\n"
            "\r\n"
            "[Toolbar]\r\n"
            "Buttons=1\r\n"
            "GenreSelector=1\r\n");
  EXPECT_EQ(LoadSettings(ini_).can_read_kzq, 1);
}

TEST_F(SettingsTest, SaveWithoutIniPathFails) {
  Settings s;
  EXPECT_FALSE(SaveSettings(s));
}

TEST(IniPathTest, FromTheExecutablePath) {
  const struct {
    const char* executable;
    const char* ini;
  } cases[] = {
      {"/opt/VEXLORM.EXE", "/opt/VEXLORM.INI"},
      {"/x/vexlorm.exe", "/x/vexlorm.INI"},
      {"/x/Vexlorm.Exe", "/x/Vexlorm.INI"},
      {"/usr/bin/vexlorm", "/home/u/.config/vexlorm/Vexlorm.INI"},
      {"/usr/bin/vexlorm.ex", "/home/u/.config/vexlorm/Vexlorm.INI"},
      // Only the executable's own extension counts.
      {"/apps.exe/VEXLORM.EXE", "/apps.exe/VEXLORM.INI"},
      {"/apps.exe/vexlorm", "/home/u/.config/vexlorm/Vexlorm.INI"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IniPathForExecutable(c.executable, "/home/u/.config/vexlorm"),
              c.ini)
        << c.executable;
  }
}

}  // namespace
}  // namespace vexlorm
