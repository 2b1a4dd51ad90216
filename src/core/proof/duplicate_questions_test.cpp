/*
 * Exercises the search for duplicate questions on small documents, and with it the jump to a
 * question. Each search test fills genre lists with code page 932 items, runs
 * FindDuplicateQuestions and compares the complete rows, so order, group numbers and kinds are
 * checked together. Rows turns the texts back to UTF-8 so that expectations can be written as they
 * read. The last test takes a separate path: it calls GoToQuestion and looks at the document's
 * current genre, caret and selection.
 */
#include "proof/duplicate_questions.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "document/document.h"
#include "platform/cp932_convert.h"
#include "proof/question_jump.h"

namespace vexlorm {
namespace {

std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

// The four wrong choices are the same in every item built here, so two items can differ only in
// the question and the correct answer.
std::string Item(const std::string& question, const std::string& answer) {
  return Sjis(question + "\n" + answer + "\nb\nc\nd\ne");
}

// group, kind, genre, question, text (UTF-8)
using Row = std::tuple<int, DuplicateKind, int, int, std::string>;

// Leaves out each row's source line, which has a test of its own below.
std::vector<Row> Rows(const Document& document) {
  std::vector<Row> rows;
  for (const DuplicateRow& r : FindDuplicateQuestions(document))
    rows.emplace_back(r.group, r.kind, r.genre, r.question,
                      Cp932ToUtf8(r.question_text).value());
  return rows;
}

constexpr DuplicateKind kDup = DuplicateKind::kDuplicate;
constexpr DuplicateKind kConflict = DuplicateKind::kConflict;

TEST(DuplicateQuestionsTest, GroupsAcrossGenresInOrderOfFirstQuestion) {
  Document document;
  // "ＡＢＣとは？" folds to "abcとは?"; in the third item each kana and its mark fold to one full-width
  // character, which gives "ガイド".
  document.List(0).InsertStrings(0, {Item("ＡＢＣとは？", "はい"),
                                     Item("unique", "a"), Item("ｶﾞｲﾄﾞ", "x")});
  document.List(1).InsertStrings(0, {Item("abc とは?", "ＨＡＩ")});
  // The outer spaces of the second item fold away, so it joins the group that genre 0 began. "ガイド"
  // stands earlier in this list, yet its group is number 2, because numbers follow the first
  // question of each group.
  document.List(4).InsertStrings(
      0,
      {Item("ガイド", "y"), Item("  ABCとは？ ", "hai"), Item("unique2", "a")});
  document.List(7).InsertStrings(0, {Item("abcとは?", "はい")});

  // The first group's answers are "はい", "hai" and "はい": two of them
  // differ after folding, so the whole group is a conflict.
  EXPECT_EQ(Rows(document), (std::vector<Row>{
                                {1, kConflict, 0, 0, "ＡＢＣとは？"},
                                {1, kConflict, 4, 1, "  ABCとは？ "},
                                {1, kConflict, 7, 0, "abcとは?"},
                                {2, kConflict, 0, 2, "ｶﾞｲﾄﾞ"},
                                {2, kConflict, 4, 0, "ガイド"},
                            }))
      << "a space inside the text keeps 'abc とは?' apart";
}

TEST(DuplicateQuestionsTest, SameAnswersAfterFoldingAreADuplicate) {
  Document document;
  // "q1" is the third item but comes out second: rows are placed group by group, not in list
  // order. Its answer "パン " loses the space at its end and equals the folded "ﾊﾟﾝ".
  document.List(2).InsertStrings(
      0, {Item("Q1", "ﾊﾟﾝ"), Item("Q2", "x"), Item("q1", "パン ")});
  document.List(3).InsertStrings(0, {Item("Ｑ２", "X"), Item("Q3", "a")});
  // Answers "a" and "b" make a conflict of the Q3 group alone; the kinds of the two groups before
  // it stay as they are.
  document.List(5).InsertStrings(0, {Item("Q3", "b")});
  EXPECT_EQ(Rows(document), (std::vector<Row>{
                                {1, kDup, 2, 0, "Q1"},
                                {1, kDup, 2, 2, "q1"},
                                {2, kDup, 2, 1, "Q2"},
                                {2, kDup, 3, 0, "Ｑ２"},
                                {3, kConflict, 3, 1, "Q3"},
                                {3, kConflict, 5, 0, "Q3"},
                            }));
}

TEST(DuplicateQuestionsTest, LeavesOutSingleAndEmptyTexts) {
  Document document;
  EXPECT_TRUE(FindDuplicateQuestions(document).empty());
  // The second item has an empty question and the third only a full-width space, which folds to a
  // plain space and is then dropped. Neither forms a group. "broken" has no line break, so the
  // whole item is its question.
  document.List(0).InsertStrings(0, {Item("only once", "a"), "\na\nb\nc\nd\ne",
                                     Sjis("　\na\nb\nc\nd\ne"), "broken"});
  document.List(1).InsertStrings(0, {"broken", Item("only twice", "a")});
  document.List(2).InsertStrings(0, {Item("only twice", "a")});
  // An item without its choices has an empty answer, which differs from
  // no other empty answer.
  EXPECT_EQ(Rows(document), (std::vector<Row>{
                                {1, kDup, 0, 3, "broken"},
                                {1, kDup, 1, 0, "broken"},
                                {2, kDup, 1, 1, "only twice"},
                                {2, kDup, 2, 0, "only twice"},
                            }));
}

TEST(DuplicateQuestionsTest, RowsCarryTheirSourceLine) {
  Document document;
  // Lists are indexed from 0, while the genre numbers in the note below count from 1: List(2) is
  // genre 3.
  document.List(0).InsertStrings(0, {Item("a", "1"), Item("dup", "1")});
  document.List(2).InsertStrings(0, {Item("dup", "1")});
  // Genre 1: name 4, count 5, questions at 6 and 12; genre 2: 18, 19;
  // genre 3: name 20, count 21, its question at 22.
  const std::vector<DuplicateRow> rows = FindDuplicateQuestions(document);
  // Stops the test here if a row is lacking, since the next lines index both.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].line, 12);
  EXPECT_EQ(rows[1].line, 22);
}

TEST(QuestionJumpTest, SwitchesGenreAndSelectsTheQuestionAlone) {
  Document document;
  document.List(3).InsertStrings(
      0, {Item("a", "1"), Item("b", "1"), Item("c", "1")});
  // Selected beforehand, to show that the jump clears an older selection.
  document.List(3).SetSelected(0, true);
  ASSERT_TRUE(GoToQuestion(document, 3, 2));
  EXPECT_EQ(document.current_genre(), 3);
  EXPECT_EQ(document.List(3).Caret(), 2);
  EXPECT_FALSE(document.List(3).IsSelected(0));
  EXPECT_TRUE(document.List(3).IsSelected(2));

  // A genre row switches and keeps the caret.
  ASSERT_TRUE(GoToQuestion(document, 1, -1));
  EXPECT_EQ(document.current_genre(), 1);
  EXPECT_EQ(document.List(3).Caret(), 2);

  // Rows of a list made before an edit that took the question away.
  for (auto [genre, question] : {std::pair{3, 3}, {8, 0}, {-1, -1}, {3, -2}}) {
    // The list holds three questions, so index 3 is one past its end, and -2 is not the -1 that
    // stands for a genre row. After each refusal the current genre must still be 1, from the last
    // jump that worked.
    EXPECT_FALSE(GoToQuestion(document, genre, question)) << genre << question;
    EXPECT_EQ(document.current_genre(), 1);
  }
}

}  // namespace
}  // namespace vexlorm
