// Writing the settings back when the file layer fails at each of its
// operations in turn: the result is false, the old INI file stays byte for
// byte as it was (never some keys new and some old), and no temporary file
// is left beside it. The one failure after the rename (the sync of the
// directory) leaves the complete new file, and is reported as well.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "support/file_fault_points.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

TEST(SettingsFaultTest, SaveFailsSafelyAtEveryFileOperation) {
  TempDirectory dir;
  const std::string ini = dir.File("Vexlorm.INI");
  const std::string old_content =
      "; by "
      "hand\r\n[Vexlorm]\r\nCanReadKZQ=1\r\nCheckChr=1\r\n\r\n[Window]\r\nX="
      "5\r\n";
  Settings settings;
  settings.ini_path = ini;
  settings.check_chr = 0;
  settings.quiz_driver = "/usr/local/bin/quiz-driver";
  settings.anchor = 1;
  settings.x = 40;
  settings.y = 30;
  settings.buttons = 0;

  PutFile(ini, old_content);
  const FileOpCounts counts =
      CountFileOps([&] { EXPECT_TRUE(SaveSettings(settings)); });
  const std::string new_content = GetFile(ini);
  ASSERT_NE(new_content, old_content);
  // Every key in one write.
  EXPECT_EQ(counts[static_cast<int>(FileOp::kRename)], 1);

  const std::vector<FileFaultPoint> points = FileFaultPoints(counts);
  for (const FileFaultPoint& point : points) {
    SCOPED_TRACE(point.Name());
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
    PutFile(ini, old_content);
    bool saved;
    {
      ArmedFileFault fault(point);
      saved = SaveSettings(settings);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Vexlorm.INI"});
    EXPECT_EQ(GetFile(ini), point.after_rename ? new_content : old_content);
  }
  std::printf("settings: %zu fault points\n", points.size());
}

}  // namespace
}  // namespace vexlorm
