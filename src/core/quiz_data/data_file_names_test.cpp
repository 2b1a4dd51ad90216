#include "quiz_data/data_file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/document.h"
#include "platform/cp932_convert.h"

namespace vexlorm {
namespace {

std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

// "表" is 0x95 0x5C: its second byte is a backslash.
const std::string kHyo = "\x95\x5C";

TEST(SplitPathTest, SplitsWithTheOldFileSystemsLimits) {
  struct Case {
    std::string path;
    PathParts parts;
  };
  const std::string a90(90, 'a');
  const std::string x70(70, 'x');
  const Case cases[] = {
      {"C:\\Q\\SPRING.KZX", {"C:", "\\Q\\", "SPRING", ".KZX"}},
      {"   C:\\Q\\SPRING.KZX", {"C:", "\\Q\\", "SPRING", ".KZX"}},
      {"SPRING.KZX", {"", "", "SPRING", ".KZX"}},
      {"/home/author/quiz/spring-festival.KZX",
       {"", "/home/author/quiz/", "spring-f", ".KZX"}},
      {"C:\\A.B\\NAME", {"C:", "\\A.B\\", "NAME", ""}},
      {"a.b.c", {"", "", "a.b", ".c"}},
      {"A.KZXYZ", {"", "", "A", ".KZX"}},
      // Only 80 bytes are looked at: the extension lies beyond them.
      {"C:\\" + a90 + ".KZX", {"C:", "\\", "aaaaaaaa", ""}},
      {"\\" + x70 + "\\N.E", {"", "\\" + std::string(64, 'x'), "N", ".E"}},
      // Names are cut at a character boundary.
      {Sjis("表計算ファイル.KZX"), {"", "", Sjis("表計算フ"), ".KZX"}},
      {Sjis("a表計算ファ.KZX"), {"", "", Sjis("a表計算"), ".KZX"}},
      // The second byte of a double-byte character is no separator.
      {"C:\\" + kHyo + "\\A.KZX", {"C:", "\\" + kHyo + "\\", "A", ".KZX"}},
      {"C:\\Q\\" + kHyo + ".KZX", {"C:", "\\Q\\", kHyo, ".KZX"}},
      {"C:/Q/A.KZX", {"C:", "/Q/", "A", ".KZX"}},
      {"    ", {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Cp932ToDisplay(c.path));
    const PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.drive, c.parts.drive);
    EXPECT_EQ(parts.directory, c.parts.directory);
    EXPECT_EQ(parts.name, c.parts.name);
    EXPECT_EQ(parts.extension, c.parts.extension);
    EXPECT_EQ(JoinPath(parts), c.parts.drive + c.parts.directory +
                                   c.parts.name + c.parts.extension);
  }
}

// The quiz data path keeps the source's whole directory and name; the
// player data file name is the name cut to 8 bytes, plus ".KZD".
TEST(DeriveDataFileNamesTest, ProposesBothNamesFromTheSourcePath) {
  struct Case {
    std::string source;  // UTF-8
    std::string quiz;    // UTF-8
    std::string player;  // code page 932
  };
  const std::string long_dir = "/" + std::string(100, 'd') + "/";
  const Case cases[] = {
      {"C:\\Q\\SPRING.KZX", "C:\\Q\\SPRING.KZQ", "SPRING.KZD"},
      {"/home/author/quiz/spring-festival.KZX",
       "/home/author/quiz/spring-festival.KZQ", "spring-f.KZD"},
      {long_dir + "longer-than-eight.kzx", long_dir + "longer-than-eight.KZQ",
       "longer-t.KZD"},
      {"/q/表計算ファイル.KZX", "/q/表計算ファイル.KZQ", Sjis("表計算フ.KZD")},
      {"/q/abc表計算.KZX", "/q/abc表計算.KZQ", Sjis("abc表計.KZD")},
      {"/q.d/noext", "/q.d/noext.KZQ", "noext.KZD"},
      {"/q/表/a.b.KZX", "/q/表/a.b.KZQ", "a.b.KZD"},
      // No code page 932 form: no player data file name to propose.
      {"/q/😀.KZX", "/q/😀.KZQ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Document doc;
    doc.source_path = c.source;
    DeriveDataFileNames(doc);
    EXPECT_EQ(doc.quiz_data_path, c.quiz);
    EXPECT_EQ(doc.player_data_file_name, c.player);
    EXPECT_LE(doc.player_data_file_name.size(), kPlayerDataNameLimit);
  }
}

// Where the file is written: a relative line 2 against the source file's
// folder, never the current folder.
TEST(QuizDataFileTargetTest, RelativePathsAreTheSourceFilesFolders) {
  struct Case {
    const char* quiz;
    const char* source;
    std::string expected;
  };
  const std::string here = std::filesystem::current_path().string();
  const Case cases[] = {
      {"stress.KZQ", "/q/data/stress.KZX", "/q/data/stress.KZQ"},
      {"out/./x.KZQ", "/q/data/stress.KZX", "/q/data/out/x.KZQ"},
      {"/abs/x.KZQ", "/q/data/stress.KZX", "/abs/x.KZQ"},
      {"x.KZQ", "data/stress.KZX", here + "/data/x.KZQ"},
      // Untitled: the current folder.
      {"x.KZQ", "", here + "/x.KZQ"},
      {"", "/q/s.KZX", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuizDataFileTarget(c.quiz, c.source), c.expected) << c.quiz;
}

}  // namespace
}  // namespace vexlorm
