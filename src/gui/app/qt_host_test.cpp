/*
 * Checks QtHost's clipboard round trip and the filter strings of QtFilterFor against fixed
 * expected values; the clipboard test goes through QApplication::clipboard(), so a QApplication
 * must exist before it runs.
 */
#include "app/qt_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace vexlorm {
namespace {

TEST(QtHostTest, QuestionsAndTheirTextGoOnTheClipboardTogether) {
  QtHost host(nullptr);
  ASSERT_TRUE(
      host.SetClipboardQuestions("Q\nA\nB\nC\nD\nE\r", "Q\tA\tB\tC\tD\tE\n"));
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  // The 12 bytes passed in are followed by a NUL on the clipboard, 13 in all; the explicit length
  // keeps QByteArray from stopping before it. Reading back must drop it again.
  EXPECT_EQ(mime->data(kQuestionMimeType),
            QByteArray("Q\nA\nB\nC\nD\nE\r\0", 13));
  EXPECT_EQ(mime->text(), QString("Q\tA\tB\tC\tD\tE\n"));
  std::string questions;
  EXPECT_EQ(host.GetClipboardQuestions(&questions), ClipboardState::kPresent);
  EXPECT_EQ(questions, "Q\nA\nB\nC\nD\nE\r");
}

TEST(QtHostTest, FilterPatternsAreSeparatedAsQtReadsThem) {
  struct Case {
    const char* description;
    const char* pattern;
    const char* filter;
  };
  // A pattern the description does not already show is appended in parentheses of its own.
  const Case cases[] = {
      {"問題ソース(*.kzx)", "*.KZX", "問題ソース(*.kzx) (*.KZX *.kzx)"},
      // The description's own patterns are not said twice.
      {"表(*.csv;*.tsv)", "*.csv;*.tsv", "表(*.csv *.tsv)"},
      {"CSV(*.csv)", "*.csv", "CSV(*.csv)"},
      {"Excel(*.xlsx)", "*.xlsx", "Excel(*.xlsx)"},
      {"CSV(*.txt)", "*.csv", "CSV(*.txt) (*.csv)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QtFilterFor(c.description, c.pattern),
              QString::fromUtf8(c.filter));
  }
}

}  // namespace
}  // namespace vexlorm
