#include "document/genre_list_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>

#include "document/genre_list_view.h"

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
  QAbstractItemModelTester tester(
      &model, QAbstractItemModelTester::FailureReportingMode::Fatal);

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

namespace vexlorm {
namespace {

// The rows the view works out from its scroll offset and row height are
// the ones Qt's own layout puts at the top and the bottom of the viewport,
// wherever the list is scrolled to, and whatever the font.
TEST(GenreListViewTest, ShownRowsAreTheRowsQtLaysOutOnScreen) {
  ListBox list;
  std::vector<std::string> entries;
  for (int i = 0; i < 1000; ++i) entries.push_back("Q" + std::to_string(i));
  entries.push_back("[End of Data]");
  list.InsertStrings(0, std::move(entries));
  GenreListView view(&list, 0, nullptr);
  view.resize(300, 205);
  view.show();
  for (int point_size : {0, 17}) {
    if (point_size > 0) {
      QFont font = view.font();
      font.setPointSize(point_size);
      view.setFont(font);
    }
    for (int offset :
         {0, 1, 7, 250, 4001, view.verticalScrollBar()->maximum()}) {
      SCOPED_TRACE(testing::Message() << point_size << " " << offset);
      view.verticalScrollBar()->setValue(offset);
      QApplication::processEvents();
      const auto [first, last] = view.ShownRows();
      EXPECT_EQ(first, view.indexAt(QPoint(0, 0)).row());
      const QModelIndex bottom =
          view.indexAt(QPoint(0, view.viewport()->height() - 1));
      EXPECT_EQ(last, bottom.isValid() ? bottom.row() : list.Count() - 1);
    }
  }
}

}  // namespace
}  // namespace vexlorm
