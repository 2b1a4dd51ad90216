#include "platform/absolute_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vexlorm {
namespace {

struct AgainstCase {
  const char* path;
  const char* base;
  const char* expected;
};

TEST(AbsolutePathTest, RelativeNamesAreTakenAgainstTheBase) {
  const AgainstCase cases[] = {
      {"kanji.KZX", "/home/a/data", "/home/a/data/kanji.KZX"},
      {"./sub//kanji.KZX", "/home/a/", "/home/a/sub/kanji.KZX"},
      // ".." is kept: the folder above a link is not the one the name shows.
      {"../kanji.KZX", "/home/a/data", "/home/a/data/../kanji.KZX"},
      {"/srv/q/x.KZQ", "/home/a", "/srv/q/x.KZQ"},
      {"//srv/./q/x.KZQ", "/home/a", "/srv/q/x.KZQ"},
      {"", "/home/a", ""},
      // Bytes that are no UTF-8 (a code page 932 name) pass untouched.
      {"\x8a\xbf\x8e\x9a.KZX", "/t", "/t/\x8a\xbf\x8e\x9a.KZX"},
  };
  for (const AgainstCase& c : cases) {
    EXPECT_EQ(AbsolutePathAgainst(c.path, c.base), c.expected) << c.path;
  }
}

TEST(AbsolutePathTest, CurrentFolderIsTheProcesssOwn) {
  EXPECT_EQ(AbsolutePath("x.KZX"),
            (std::filesystem::current_path() / "x.KZX").string());
  EXPECT_TRUE(IsAbsolutePath(AbsolutePath("x.KZX")));
}

TEST(AbsolutePathTest, FolderOf) {
  EXPECT_EQ(FolderOf("/home/a/x.KZX"), "/home/a");
  EXPECT_EQ(FolderOf("/x.KZX"), "/");
  EXPECT_EQ(FolderOf("x.KZX"), "");
}

}  // namespace
}  // namespace vexlorm
