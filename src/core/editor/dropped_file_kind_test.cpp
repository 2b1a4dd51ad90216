/*
 * Checks KindOfDroppedFile against a table of paths; the kind comes from the text after the last
 * dot in the last path component, so no file has to exist.
 */
#include "editor/dropped_file_kind.h"

#include <gtest/gtest.h>

namespace vexlorm {
namespace {

TEST(DroppedFileKindTest, TheExtensionDecidesInAnyCase) {
  // "SET.KZX.bak" is judged by "bak" alone. In "/q/.KZX" the dot opens the name and "KZX" has no
  // dot, so neither has an extension.
  const struct {
    const char* path;
    DroppedFileKind kind;
  } cases[] = {
      {"/q/SET.KZX", DroppedFileKind::kSource},
      {"/q/set.kzx", DroppedFileKind::kSource},
      {"/q/春.Kzx", DroppedFileKind::kSource},
      {"/q/A.QT1", DroppedFileKind::kQuestionText},
      {"/q/a.qtx", DroppedFileKind::kQuestionText},
      {"/q/a.QT", DroppedFileKind::kOther},  // QT? needs its character
      {"/q/a.QT12", DroppedFileKind::kOther},
      {"/q/t.csv", DroppedFileKind::kTable},
      {"/q/t.TSV", DroppedFileKind::kTable},
      {"/q/t.Xlsx", DroppedFileKind::kTable},
      {"/q/t.xls", DroppedFileKind::kOther},
      {"/q/SET.KZQ", DroppedFileKind::kOther},
      {"/q/SET.KZX.bak", DroppedFileKind::kOther},
      {"/q.KZX/SET", DroppedFileKind::kOther},  // the directory's dot
      {"/q/.KZX", DroppedFileKind::kOther},
      {"KZX", DroppedFileKind::kOther},
  };
  // The path is printed on a failure, and the remaining cases still run.
  for (const auto& c : cases)
    EXPECT_EQ(KindOfDroppedFile(c.path), c.kind) << c.path;
}

}  // namespace
}  // namespace vexlorm
