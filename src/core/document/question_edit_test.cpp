/*
 * Checks the question dialog's rules without a window, on a real document and a scripted host that
 * records beeps and messages. A table of field sets covers validation, with the exact text
 * expected for each. The fixture tests then open the editor in add and modify mode, look at the
 * entries, the caret, the selection and the modified flag afterwards, and show that refused texts
 * leave the document alone.
 */
#include "document/question_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "support/scripted_host.h"

namespace vexlorm {
namespace {

// "あ" in code page 932.
const std::string kA = "\x82\xA0";

std::string Repeat(const std::string& unit, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += unit;
  return s;
}

// The defaults are valid choices, so a case spells out only the fields it is about. A std::nullopt
// field cannot pass through these strings and has to be written as EditFields directly.
EditFields Fields(std::string question, std::string c1 = "A",
                  std::string c2 = "B", std::string c3 = "C",
                  std::string c4 = "D", std::string c5 = "E") {
  return {question, c1, c2, c3, c4, c5};
}

struct ValidationCase {
  // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores and needs each name to be unique.
  const char* name;
  EditFields fields;
  const char* expected;  // "" when accepted
};

class ValidationTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ValidationTest, CollectsTheProblems) {
  EXPECT_EQ(ValidateQuestionFields(GetParam().fields), GetParam().expected);
}

// The limits count bytes, not characters: 58 double-byte characters are 116 bytes and pass, 59 are
// 118 and fail. Other cases sit on either side of a limit, 116 and 117 bytes for the question, 28
// and 29 for a choice.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidationTest,
    ::testing::Values(
        ValidationCase{"question_116_bytes", Fields(std::string(116, 'q')), ""},
        ValidationCase{"question_117_bytes", Fields(std::string(117, 'q')),
                       "問題の文字長がオーバーしています\n"},
        ValidationCase{"question_30_double_byte", Fields(Repeat(kA, 30)), ""},
        ValidationCase{"question_58_double_byte", Fields(Repeat(kA, 58)), ""},
        ValidationCase{"question_59_double_byte", Fields(Repeat(kA, 59)),
                       "問題の文字長がオーバーしています\n"},
        ValidationCase{"choice_28_bytes", Fields("q", std::string(28, 'a')),
                       ""},
        ValidationCase{"choice3_29_bytes",
                       Fields("q", "A", "B", std::string(29, 'c')),
                       "選択肢3の文字長がオーバーしています\n"},
        ValidationCase{"correct_answer_empty", Fields("q", ""),
                       "正解が未入力です\n"},
        ValidationCase{
            "everything_wrong_in_box_order",
            Fields("", std::string(29, 'a'), "", "C", std::string(30, 'd'), ""),
            "問題が未入力です\n"
            "正解の文字長がオーバーしています\n"
            "選択肢2が未入力です\n"
            "選択肢4の文字長がオーバーしています\n"
            "選択肢5が未入力です\n"},
        ValidationCase{
            "no_cp932_form",
            EditFields{std::nullopt, "A", "B", std::nullopt, "D", "E"},
            "問題に使えない文字があります\n選択肢3に使えない文字があります\n"},
        ValidationCase{
            "line_breaks_and_nul",
            Fields("a\nb", "A\r", std::string("B\0", 2), "C", "D", "E"),
            "問題に使えない文字があります\n"
            "正解に使えない文字があります\n"
            "選択肢2に使えない文字があります\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class QuestionEditorTest : public ::testing::Test {
 protected:
  // Each insert goes in front of the end marker, so the questions take 0 to 3, the marker 4, and
  // Count() is 5. Filling the list directly leaves the document unmodified, which the refusal test
  // relies on.
  void SetUp() override {
    for (int i = 0; i < 4; ++i)
      list().InsertString(i, "Q" + std::to_string(i) + "\na\nb\nc\nd\ne");
  }
  ListBox& list() { return doc.CurrentList(); }

  Document doc;
  ScriptedHost host;
};

TEST_F(QuestionEditorTest, AddModeInsertsBeforeTheCaretThenAfterEachNewOne) {
  list().SetCaret(2);
  QuestionEditor editor(doc, EditMode::kAdd);
  EXPECT_STREQ(editor.Caption(), "問題の追加");
  EXPECT_STREQ(editor.CancelButtonText(), "戻る");
  EXPECT_EQ(editor.InitialFields(), (std::array<std::string, kFieldCount>{}));
  ASSERT_TRUE(editor.Register(Fields("N1"), host));
  // N1 went in at 2 and moved the working index to 3, so N2 lands at 3 and leaves the index at 4,
  // where Q2 now stands.
  ASSERT_TRUE(editor.Register(Fields("N2"), host));
  std::vector<std::string> expected = {"Q0\na\nb\nc\nd\ne", "Q1\na\nb\nc\nd\ne",
                                       "N1\nA\nB\nC\nD\nE", "N2\nA\nB\nC\nD\nE",
                                       "Q2\na\nb\nc\nd\ne", "Q3\na\nb\nc\nd\ne",
                                       kEndOfDataMarker};
  EXPECT_EQ(list().Entries(), expected);
  // The caret and the selection stay on the question the new ones go before.
  EXPECT_EQ(list().Caret(), 4);
  EXPECT_EQ(list().SelectedIndices(), std::vector<int>{4});
  EXPECT_TRUE(doc.modified());
}

TEST_F(QuestionEditorTest, AddModeOnTheMarkerAppends) {
  // Index 4 is the marker; inserting before it makes the new question the last one and pushes the
  // marker to 5.
  list().SetCaret(4);
  QuestionEditor editor(doc, EditMode::kAdd);
  ASSERT_TRUE(editor.Register(Fields("N1"), host));
  EXPECT_EQ(list().Text(4), "N1\nA\nB\nC\nD\nE");
  EXPECT_EQ(list().Text(5), kEndOfDataMarker);
  EXPECT_EQ(list().Caret(), 5);
}

TEST_F(QuestionEditorTest, ModifyReplacesInPlaceAndStaysSelected) {
  list().SetCaret(1);
  // Starts with several entries selected, so that the check at the end shows registration cutting
  // the selection down to the caret entry.
  list().SetSelectedRange(0, 3, true);
  QuestionEditor editor(doc, EditMode::kModify);
  EXPECT_STREQ(editor.Caption(), "問題の修正");
  EXPECT_STREQ(editor.CancelButtonText(), "取消");
  EXPECT_EQ(editor.InitialFields(), (std::array<std::string, kFieldCount>{
                                        "Q1", "a", "b", "c", "d", "e"}));
  ASSERT_TRUE(editor.Register(Fields("changed"), host));
  EXPECT_EQ(list().Count(), 5);
  EXPECT_EQ(list().Text(1), "changed\nA\nB\nC\nD\nE");
  EXPECT_EQ(list().Text(2), "Q2\na\nb\nc\nd\ne");
  EXPECT_EQ(list().Caret(), 1);
  EXPECT_EQ(list().SelectedIndices(), std::vector<int>{1});
  EXPECT_TRUE(doc.modified());
}

TEST_F(QuestionEditorTest, ModifyOfAShortEntryLeavesTheMissingBoxesEmpty) {
  list().SetText(0, "only\ntwo");
  list().SetCaret(0);
  QuestionEditor editor(doc, EditMode::kModify);
  EXPECT_EQ(editor.InitialFields(), (std::array<std::string, kFieldCount>{
                                        "only", "two", "", "", "", ""}));
}

TEST_F(QuestionEditorTest, RefusedTextsChangeNothingAndShowOneMessage) {
  list().SetCaret(0);
  const std::vector<std::string> before = list().Entries().Strings();
  QuestionEditor editor(doc, EditMode::kAdd);
  EXPECT_FALSE(
      editor.Register(Fields("", "A", "B", std::string(29, 'c')), host));
  EXPECT_EQ(list().Entries(), before);
  EXPECT_FALSE(doc.modified());
  EXPECT_EQ(editor.working_index(), 0);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].title, "エラー");
  EXPECT_EQ(host.messages[0].text,
            "問題が未入力です\n選択肢3の文字長がオーバーしています\n");
  EXPECT_EQ(host.messages[0].icon, MessageIcon::kWarning);
  // The beep is the first thing logged, so it comes before the message box.
  EXPECT_EQ(host.log.front(), "beep:exclamation");
}

}  // namespace
}  // namespace vexlorm
