#include "document/genre_list_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace vexlorm {
namespace {

TEST(GenreListModelTest, ShowsAnItemOnOneLineWithItsChoicesMarked) {
  EXPECT_EQ(DisplayTextForEntry("Q\nA\nB"), QStringLiteral("Q  ／ A  ／ B"));
  // Code page 932 bytes come out as their characters.
  EXPECT_EQ(DisplayTextForEntry("\x96\xe2"), QStringLiteral("問"));
}

// Every change of the ListBox reaches the view as a well-formed model change:
// Qt's model tester checks each signal against the rows it claims.
TEST(GenreListModelTest, FollowsTheListThroughEveryKindOfChange) {
  ListBox list;
  list.InsertString(-1, "[End of Data]");
  GenreListModel model(&list, nullptr);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

  list.InsertStrings(0, {"a", "b", "c", "d"});
  ASSERT_EQ(model.rowCount(), 5);
  EXPECT_EQ(model.data(model.index(2), Qt::DisplayRole).toString(), "c");

  list.SetSelected(1, true);
  EXPECT_TRUE(model.data(model.index(1), kSelectedRole).toBool());
  EXPECT_FALSE(model.data(model.index(2), kSelectedRole).toBool());

  list.DeleteIndices({0, 2});
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), "b");
  EXPECT_TRUE(model.data(model.index(0), kSelectedRole).toBool());

  list.ResetContent();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_FALSE(model.data(model.index(0), Qt::DisplayRole).isValid());
}

TEST(GenreListModelTest, ACaretMoveRepaintsTheOldAndTheNewRowOnly) {
  ListBox list;
  list.InsertStrings(0, {"a", "b", "c", "[End of Data]"});
  list.SetCaret(0);
  GenreListModel model(&list, nullptr);
  QSignalSpy rows(&model, &GenreListModel::RowsChanged);

  list.SetCaret(2);
  ASSERT_EQ(rows.count(), 2);
  EXPECT_EQ(rows.at(0).at(0).toInt(), 0);
  EXPECT_EQ(rows.at(0).at(1).toInt(), 0);
  EXPECT_EQ(rows.at(1).at(0).toInt(), 2);
  EXPECT_EQ(rows.at(1).at(1).toInt(), 2);
  EXPECT_TRUE(model.data(model.index(2), kCaretRole).toBool());
  EXPECT_FALSE(model.data(model.index(0), kCaretRole).toBool());
}

}  // namespace
}  // namespace vexlorm
