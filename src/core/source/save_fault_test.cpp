// Saving a source file and making quiz data when the file layer fails at
// each of its operations in turn: the old file stays byte for byte as it
// was, no temporary file is left beside it, the author is told, and the
// document stays modified. The one failure after the rename (the sync of the
// directory) leaves the complete new file, and is told too.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "document/document.h"
#include "quiz_data/quiz_data_writer.h"
#include "source/source_file.h"
#include "support/file_fault_points.h"
#include "support/random_document.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// What a save reported, and the document's modified flag afterwards.
struct SaveOutcome {
  bool succeeded = false;
  bool modified = false;
};

class SaveFaultTest : public ::testing::TestWithParam<bool> {
 protected:
  bool HasOldFile() const { return GetParam(); }

  // Puts the directory back: the old file alone, or nothing.
  void ResetDirectory(const std::string& target,
                      const std::string& old_content) {
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directory(dir_.path());
    if (HasOldFile()) PutFile(target, old_content);
  }

  // Runs `save` under every fault point and checks what each one left;
  // returns the number of points.
  template <typename Save>
  int ExpectEveryFaultIsSafe(const std::string& name,
                             const std::string& old_content,
                             const std::string& new_content, Save save) {
    const std::string target = dir_.File(name);
    ResetDirectory(target, old_content);
    const FileOpCounts counts = CountFileOps([&] {
      ScriptedHost host;
      EXPECT_TRUE(save(host).succeeded);
    });
    EXPECT_EQ(GetFile(target), new_content);
    const std::vector<FileFaultPoint> points = FileFaultPoints(counts);
    for (const FileFaultPoint& point : points) {
      SCOPED_TRACE(point.Name());
      ResetDirectory(target, old_content);
      SaveOutcome outcome;
      bool told = false;
      {
        ArmedFileFault fault(point);
        ScriptedHost host;
        outcome = save(host);
        told = !host.messages.empty() && host.messages.back().title == "エラー";
      }
      EXPECT_FALSE(outcome.succeeded);
      EXPECT_TRUE(told);
      EXPECT_TRUE(outcome.modified);
      const std::vector<std::string> names = dir_.Names();
      const std::string content = GetFile(target);
      if (point.after_rename) {
        EXPECT_EQ(names, std::vector<std::string>{name});
        EXPECT_TRUE(content == new_content);
      } else if (HasOldFile()) {
        EXPECT_EQ(names, std::vector<std::string>{name});
        EXPECT_TRUE(content == old_content);
      } else {
        EXPECT_TRUE(names.empty());
      }
    }
    return static_cast<int>(points.size());
  }

  TempDirectory dir_;
};

TEST_P(SaveFaultTest, SourceSaveFailsSafelyAtEveryFileOperation) {
  const std::string target = dir_.File("set.KZX");
  Document old_document;
  RandomCp932(7).Fill(old_document, 40);
  // Large enough for several blocks, so that several writes can fail.
  Document document;
  RandomCp932(8).Fill(document, 900);
  document.quiz_data_path = dir_.File("set.KZQ");
  ScriptedHost host;
  ASSERT_EQ(SaveSource(old_document, host, target), SaveResult::kSaved);
  const std::string old_content = GetFile(target);
  ASSERT_EQ(SaveSource(document, host, target), SaveResult::kSaved);
  const std::string new_content = GetFile(target);

  const int points = ExpectEveryFaultIsSafe(
      "set.KZX", old_content, new_content, [&](ScriptedHost& h) {
        document.SetModified(true);
        const bool succeeded =
            SaveSource(document, h, target) == SaveResult::kSaved;
        return SaveOutcome{succeeded, document.modified()};
      });
  EXPECT_GE(points, 2 * (1 + 3 + 1 + 2 + 1));
  std::printf("source save: %d fault points\n", points);
}

TEST_P(SaveFaultTest, MakingQuizDataFailsSafelyAtEveryFileOperation) {
  const std::string target = dir_.File("set.KZQ");
  Document old_document;
  RandomCp932(9).Fill(old_document, 5, true);
  old_document.quiz_data_path = target;
  Document document;
  RandomCp932(10).Fill(document, 200, true);
  document.quiz_data_path = target;
  ScriptedHost host;
  ASSERT_EQ(GenerateQuizData(old_document, 0, host), GenerateResult::kWritten);
  const std::string old_content = GetFile(target);
  ASSERT_EQ(GenerateQuizData(document, 0, host), GenerateResult::kWritten);
  const std::string new_content = GetFile(target);

  const int points = ExpectEveryFaultIsSafe(
      "set.KZQ", old_content, new_content, [&](ScriptedHost& h) {
        document.SetModified(true);
        const bool succeeded =
            GenerateQuizData(document, 0, h) == GenerateResult::kWritten;
        return SaveOutcome{succeeded, document.modified()};
      });
  EXPECT_GE(points, 2 * (1 + 1 + 1 + 2 + 1));
  std::printf("quiz data: %d fault points\n", points);
}

INSTANTIATE_TEST_SUITE_P(OldFile, SaveFaultTest, ::testing::Bool(),
                         [](const auto& info) {
                           return info.param ? "Present" : "Absent";
                         });

}  // namespace
}  // namespace vexlorm
