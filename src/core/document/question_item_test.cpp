// What every reader of a QuestionItem's texts makes of entries that are not
// a question and five choices. Pasted entries are not checked, so any number
// of LF-separated texts can stand in a genre list; each caller keeps its own
// answer for them.
#include "document/question_item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "document/document.h"
#include "document/question_edit.h"
#include "quiz_data/quiz_data_check.h"
#include "quiz_data/quiz_data_writer.h"
#include "search/find_replace.h"
#include "search/search_state.h"
#include "source/source_file.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// Rows are written in ASCII: 'a' stands for "ア" (0x83 0x41) and 'b' for
// "イ" (0x83 0x43), so that a text of 'a's is all double-byte; any other
// byte stays as it is.
std::string Wide(std::string_view ascii) {
  std::string out;
  for (char c : ascii) {
    if (c == 'a')
      out += "\x83\x41";
    else if (c == 'b')
      out += "\x83\x43";
    else
      out += c;
  }
  return out;
}

std::vector<std::string> Wide(const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  for (const std::string& t : texts) out.push_back(Wide(t));
  return out;
}

using Problem = std::pair<QuizDataProblemKind, int>;  // kind, field

struct ItemCase {
  const char* name;
  std::string item;
  std::vector<std::string> texts;  // split at every LF
  // ReplaceInItem of "a" by "b" without confirmation: the entry after it and
  // the replacements made.
  std::string replaced;
  int replaced_count;
  QuizDataType type;  // ScanQuizDataType of a document holding only the item
  bool saved;         // SaveSource writes it
  std::vector<Problem> problems;
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

constexpr auto kNotSix = QuizDataProblemKind::kNotSixTexts;
constexpr auto kEmpty = QuizDataProblemKind::kEmptyText;
constexpr auto kStandard = QuizDataType::kStandard;
constexpr auto kExtended = QuizDataType::kExtended;

const std::string kTen(10, 'a');

// clang-format off
const ItemCase kItemCases[] = {
    {.name = "Empty", .item = "", .texts = {""}, .replaced = "", .replaced_count = 0, .type = kExtended, .saved = false, .problems = {{kNotSix, -1}}},
    {.name = "OneText", .item = "a", .texts = {"a"}, .replaced = "b", .replaced_count = 1, .type = kStandard, .saved = false, .problems = {{kNotSix, -1}}},
    {.name = "TwoTexts", .item = "a\na", .texts = {"a", "a"}, .replaced = "b\nb", .replaced_count = 2, .type = kStandard, .saved = false, .problems = {{kNotSix, -1}}},
    {.name = "ThreeTexts", .item = "a\na\na", .texts = {"a", "a", "a"}, .replaced = "b\nb\nb", .replaced_count = 3, .type = kStandard, .saved = false, .problems = {{kNotSix, -1}}},
    {.name = "FourTexts", .item = "a\na\na\na", .texts = {"a", "a", "a", "a"}, .replaced = "b\nb\nb\nb", .replaced_count = 4, .type = kStandard, .saved = false, .problems = {{kNotSix, -1}}},
    {.name = "FiveTexts", .item = "a\na\na\na\na", .texts = {"a", "a", "a", "a", "a"}, .replaced = "b\nb\nb\nb\nb", .replaced_count = 5, .type = kStandard, .saved = false, .problems = {{kNotSix, -1}}},
    {.name = "SixTexts", .item = "a\na\na\na\na\na", .texts = {"a", "a", "a", "a", "a", "a"}, .replaced = "b\nb\nb\nb\nb\nb", .replaced_count = 6, .type = kStandard, .saved = true, .problems = {}},
    // The seventh text is not scanned for the type, and the replace keeps
    // it inside choice 5.
    {.name = "SevenTexts", .item = "a\na\na\na\na\na\nx", .texts = {"a", "a", "a", "a", "a", "a", "x"}, .replaced = "b\nb\nb\nb\nb\nb\nx", .replaced_count = 6, .type = kStandard, .saved = false, .problems = {{kNotSix, -1}}},
    {.name = "EightTexts", .item = "a\na\na\na\na\na\na\na", .texts = {"a", "a", "a", "a", "a", "a", "a", "a"}, .replaced = "b\nb\nb\nb\nb\nb\nb\nb", .replaced_count = 8, .type = kStandard, .saved = false, .problems = {{kNotSix, -1}}},
    // Choice 5 with the texts after it is 41 bytes: every replacement in it
    // is refused as over-length.
    {.name = "SevenTextsLongTail", .item = "a\na\na\na\na\n" + kTen + "\n" + kTen, .texts = {"a", "a", "a", "a", "a", kTen, kTen}, .replaced = "b\nb\nb\nb\nb\n" + kTen + "\n" + kTen, .replaced_count = 5, .type = kStandard, .saved = false, .problems = {{kNotSix, -1}}},
    {.name = "SixEmptyTexts", .item = "\n\n\n\n\n", .texts = {"", "", "", "", "", ""}, .replaced = "\n\n\n\n\n", .replaced_count = 0, .type = kExtended, .saved = true, .problems = {{kEmpty, 0}, {kEmpty, 1}, {kEmpty, 2}, {kEmpty, 3}, {kEmpty, 4}, {kEmpty, 5}}},
    {.name = "OneEmptyChoice", .item = "a\n\na\na\na\na", .texts = {"a", "", "a", "a", "a", "a"}, .replaced = "b\n\nb\nb\nb\nb", .replaced_count = 5, .type = kExtended, .saved = true, .problems = {{kEmpty, 1}}},
    {.name = "LeadingLineFeed", .item = "\na\na\na\na\na", .texts = {"", "a", "a", "a", "a", "a"}, .replaced = "\nb\nb\nb\nb\nb", .replaced_count = 5, .type = kExtended, .saved = true, .problems = {{kEmpty, 0}}},
    {.name = "TrailingLineFeed", .item = "a\na\na\na\na\na\n", .texts = {"a", "a", "a", "a", "a", "a", ""}, .replaced = "b\nb\nb\nb\nb\nb\n", .replaced_count = 6, .type = kStandard, .saved = false, .problems = {{kNotSix, -1}}},
    {.name = "LineFeedOnly", .item = "\n", .texts = {"", ""}, .replaced = "\n", .replaced_count = 0, .type = kExtended, .saved = false, .problems = {{kNotSix, -1}}},
    {.name = "MixedWidths", .item = "a\nax\na\na\na\na", .texts = {"a", "ax", "a", "a", "a", "a"}, .replaced = "b\nbx\nb\nb\nb\nb", .replaced_count = 6, .type = kExtended, .saved = true, .problems = {}},
};
// clang-format on

class ItemShapeTest : public testing::TestWithParam<ItemCase> {
 protected:
  // A document whose genre 1 holds only the item, with the caret on it.
  void SetUp() override {
    document_.List(0).InsertString(0, Wide(GetParam().item));
    document_.SelectSingleItem(0, 0);
  }
  std::string item() const { return Wide(GetParam().item); }
  std::vector<std::string> texts() const { return Wide(GetParam().texts); }
  // The first six texts, missing ones empty.
  std::array<std::string, kFieldCount> FirstSix() const {
    std::array<std::string, kFieldCount> six;
    const std::vector<std::string> all = texts();
    for (std::size_t i = 0; i < six.size() && i < all.size(); ++i)
      six[i] = all[i];
    return six;
  }

  Document document_;
  ScriptedHost host_;
};

TEST_P(ItemShapeTest, SplitGivesEveryLineFeedSeparatedText) {
  const std::string entry = item();
  const ItemFields fields = SplitItem(entry);
  EXPECT_EQ(fields.count, static_cast<int>(texts().size()));
  std::array<std::string, kFieldCount> six;
  for (std::size_t i = 0; i < six.size(); ++i) six[i] = fields.texts[i];
  EXPECT_EQ(six, FirstSix());
  const std::vector<std::string> all = texts();
  const std::vector<std::string> rest(
      all.begin() + std::min<std::size_t>(5, all.size()), all.end());
  EXPECT_EQ(fields.from_sixth, JoinItem(rest));
  // Joined again, the texts give the entry back.
  EXPECT_EQ(JoinItem(all), entry);
}

TEST_P(ItemShapeTest, EditDialogShowsTheFirstSixTexts) {
  QuestionEditor editor(document_, EditMode::kModify);
  EXPECT_EQ(editor.InitialFields(), FirstSix());
}

TEST_P(ItemShapeTest, ReplaceKeepsEveryTextAfterTheFifthLineFeedInChoiceFive) {
  SearchState search;
  search.searchText = Wide("a");
  search.replaceText = Wide("b");
  search.noConfirm = 1;
  ReplaceSession session{document_, search, host_};
  std::string entry = item();
  EXPECT_EQ(ReplaceInItem(session, entry), ReplaceOutcome::kFinished);
  EXPECT_EQ(entry, Wide(GetParam().replaced));
  EXPECT_EQ(search.replacedCount, GetParam().replaced_count);
}

TEST_P(ItemShapeTest, GeneratorScansAndWritesTheFirstSixTexts) {
  EXPECT_EQ(ScanQuizDataType(document_), GetParam().type);

  const std::array<std::string, kFieldCount> six = FirstSix();
  std::array<std::string_view, kFieldCount> views;
  std::copy(six.begin(), six.end(), views.begin());
  std::string record;
  AppendQuestionRecord(record, views);
  const std::string data = BuildQuizData(document_, QuizDataType::kStandard);
  ASSERT_EQ(data.size(), 9u * 256u);
  EXPECT_EQ(data.substr(8 * 256), record);
}

TEST_P(ItemShapeTest, SourceWriterSavesOnlySixTexts) {
  TempDirectory dir;
  document_.quiz_data_path = dir.File("SET.KZQ");
  document_.player_data_file_name = "SET.KZD";
  EXPECT_EQ(
      SaveSource(document_, host_, dir.File("SET.KZX")) == SaveResult::kSaved,
      GetParam().saved);
}

TEST_P(ItemShapeTest, CheckReportsTheShape) {
  std::vector<Problem> problems;
  for (const QuizDataProblem& p : FindQuizDataProblems(document_, false))
    problems.emplace_back(p.kind, p.field);
  EXPECT_EQ(problems, GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(Items, ItemShapeTest, testing::ValuesIn(kItemCases),
                         [](const testing::TestParamInfo<ItemCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vexlorm

namespace vexlorm {
namespace {

// Texts of every length up to 40 bytes, so that the LFs fall on every place
// of the 16-byte steps, split back into themselves.
TEST(SplitItemTest, SplitsLongItemsAtEveryLineFeed) {
  for (std::size_t shift = 0; shift < 41; ++shift) {
    std::vector<std::string> texts;
    for (std::size_t t = 0; t < 8; ++t)
      texts.push_back(std::string((shift + t * 13) % 41, 'a' + t));
    const std::string item = JoinItem(texts);
    const ItemFields fields = SplitItem(item);
    EXPECT_EQ(fields.count, 8) << shift;
    for (int t = 0; t < kFieldCount; ++t)
      EXPECT_EQ(fields.texts[t], texts[t]) << shift << " " << t;
    EXPECT_EQ(fields.from_sixth, JoinItem(std::vector<std::string>(
                                     texts.begin() + 5, texts.end())))
        << shift;
  }
}

// Each of LF, CR and NUL is found at every place of texts around the
// eight-byte words and the bytes after the last whole word; the control and
// high bytes next to them are not, nor do they hide an LF after them.
TEST(LineBreakingByteTest, FindsLfCrAndNulAnywhereAndNothingElse) {
  for (std::size_t length = 1; length <= 40; ++length) {
    const std::string plain(length, '\x8A');
    EXPECT_EQ(FindLineBreakingByte(plain), length);
    for (std::size_t at = 0; at < length; ++at) {
      SCOPED_TRACE(testing::Message() << length << " " << at);
      for (char breaking : {'\n', '\r', '\0'}) {
        std::string text = plain;
        text[at] = breaking;
        EXPECT_TRUE(HasLineBreakingByte(text));
        // The first one, with another after it.
        if (at + 1 < length) text[length - 1] = '\n';
        EXPECT_EQ(FindLineBreakingByte(text), at);
      }
      for (char other : {'\t', '\x0B', '\x0C', '\x0E', '\x0F', '\xFF', ' '}) {
        std::string text = plain;
        text[at] = other;
        EXPECT_FALSE(HasLineBreakingByte(text));
        if (at + 1 < length) {
          text[length - 1] = '\n';
          EXPECT_EQ(FindLineBreakingByte(text), length - 1);
        }
      }
    }
  }
  EXPECT_FALSE(HasLineBreakingByte(""));
}

}  // namespace
}  // namespace vexlorm
