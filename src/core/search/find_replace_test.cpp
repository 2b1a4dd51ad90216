/*
 * Runs find and replace on documents built in memory and checks what the user would notice: the
 * question selected, the boxes and beeps, the texts left in the lists and the modified flag.
 * Entries are joined from six texts, put into the genre lists and given a starting caret; the
 * search parameters are then set and one operation is called. The host records its boxes and beeps
 * and hands out prepared answers, so these must be queued before the call. Two tables of cases
 * drive the find and the single-field replace, while a fixture drives the operations over whole
 * lists. The last tests also log list view events, to pin down when a replace-all scrolls.
 */
#include "search/find_replace.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "document/document.h"
#include "search/search_state.h"
#include "support/scripted_host.h"

namespace vexlorm {
namespace {

// "ア" (0x83 0x41) ends in the byte of "A"; "ヂ" (0x83 0x61) in that of "a".
constexpr char kA_Katakana[] = "\x83\x41";
// Folding subtracts 0x20 from the second byte, 0x61 to 0x41, which turns this character into
// kA_Katakana. A search that ignores case therefore finds one by the other, although they are
// different characters.
constexpr char kDi_Katakana[] = "\x83\x61";
// Characters with two codes.
const std::string kNearlyEqual = "\x81\xE0";     // ≒ as typed
const std::string kNearlyEqualNec = "\x87\x90";  // ≒ in NEC's row 13
const std::string kKou = "\xFA\x5C";             // 纊 as typed
const std::string kKouIbm = "\xED\x40";  // 纊 in NEC's selection of IBM's

// Joins six texts with five LF bytes, the layout SplitItem takes apart. The default choices are
// single digits, so the letters and double-byte characters searched for here occur only where a
// test puts them.
std::string Item(const std::string& question, const std::string& c1 = "1",
                 const std::string& c2 = "2", const std::string& c3 = "3",
                 const std::string& c4 = "4", const std::string& c5 = "5") {
  return question + "\n" + c1 + "\n" + c2 + "\n" + c3 + "\n" + c4 + "\n" + c5;
}

// Genres 0.. filled with the given questions; the rest hold only the marker.
void Fill(Document& document,
          const std::vector<std::vector<std::string>>& genres) {
  // Expects lists that hold nothing but the end marker. Inserting at 0 pushes the marker down to
  // the last row, so a list's Count() is its questions plus one and the marker's index equals the
  // number of questions.
  for (std::size_t g = 0; g < genres.size(); ++g) {
    ListBox& list = document.List(static_cast<int>(g));
    list.InsertStrings(0, genres[g]);
    // Gives the filled genre a known caret and selection on row 0, which is the marker when its
    // vector is empty. A caret set before Fill would be lost here.
    document.SelectSingleItem(static_cast<int>(g), 0);
  }
}

// The genre is switched first because -1 in SelectSingleItem addresses the current genre. A caret
// equal to the number of questions puts it on the marker.
void PlaceCaret(Document& document, int genre, int caret) {
  document.SwitchGenre(genre);
  document.SelectSingleItem(-1, caret);
}

// Keeps the order in which the boxes were shown, so a single comparison checks their number, their
// order and their wording.
std::vector<std::string> MessageTexts(const ScriptedHost& host) {
  std::vector<std::string> texts;
  for (const MessageBoxRequest& m : host.messages) texts.push_back(m.text);
  return texts;
}

// ---------------------------------------------------------------- find

struct FindCase {
  const char* name;
  std::vector<std::vector<std::string>> genres;
  int genre, caret;  // where the search starts
  std::string text;
  int direction, caseOption, acrossGenres;
  int found_genre, found_index;  // -1: nothing found, the asterisk beep
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// reports; without it the struct would be shown as raw bytes.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindNextTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindNextTest, LandsOnTheExpectedQuestionOrBeeps) {
  const FindCase& c = GetParam();
  Document document;
  ScriptedHost host;
  Fill(document, c.genres);
  PlaceCaret(document, c.genre, c.caret);
  SearchState search;
  search.searchText = c.text;
  search.direction = c.direction;
  search.caseOption = c.caseOption;
  search.acrossGenres = c.acrossGenres;

  // UpIntoEarlierGenreAtItsLast shows the path: caret 0 in genre 3 going up gives start -1, which
  // finds nothing. Genres 2 and 1 are empty, so the start value -2 resolves to 1 - 2 = -1 in both.
  // Genre 0 has four questions, Count() 5, so the search enters at 3 and stops at 2.
  FindNext(document, search, host);

  EXPECT_TRUE(host.messages.empty());
  if (c.found_genre < 0) {
    EXPECT_EQ(host.beeps, std::vector<BeepSound>{BeepSound::kAsterisk});
    // FindNext switches genre and moves the selection only after a hit, so a failed search must
    // leave genre, caret and selection as they were, even when it has walked through other genres.
    EXPECT_EQ(document.current_genre(), c.genre);
    EXPECT_EQ(document.CurrentList().Caret(), c.caret);
    EXPECT_EQ(document.CurrentList().SelectedIndices(),
              std::vector<int>{c.caret});
  } else {
    EXPECT_TRUE(host.beeps.empty());
    EXPECT_EQ(document.current_genre(), c.found_genre);
    EXPECT_EQ(document.CurrentList().Caret(), c.found_index);
    EXPECT_EQ(document.CurrentList().SelectedIndices(),
              std::vector<int>{c.found_index});
  }
  // Covers both outcomes: looking for a text is no edit. It also relies on Fill leaving the flag
  // clear.
  EXPECT_FALSE(document.modified());
}

const std::vector<std::string> kThree = {Item("one"), Item("two"),
                                         Item("three")};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, FindNextTest,
    testing::Values(
        FindCase{"CaretQuestionNeverExaminedDown", {{Item("x"), Item("key"), Item("y")}}, 0, 1,
                 "key", +1, 0, 0, -1, -1},
        FindCase{"CaretQuestionNeverExaminedUp", {{Item("x"), Item("key"), Item("y")}}, 0, 1,
                 "key", -1, 0, 1, -1, -1},
        FindCase{"DownFindsNextAfterCaret",
                 {{Item("key"), Item("x"), Item("key"), Item("key")}}, 0, 0, "key", +1, 0, 0, 0,
                 2},
        FindCase{"UpFromFirstQuestionBeeps", {{Item("x"), Item("key")}}, 0, 0, "key", -1, 0, 0,
                 -1, -1},
        FindCase{"StaysInGenreWithoutAcross", {{Item("x")}, {Item("key")}}, 0, 0, "key", +1, 0,
                 0, -1, -1},
        FindCase{"DownIntoLaterGenreAtItsFirst", {{Item("x")}, {}, {Item("key"), Item("key")}},
                 0, 0, "key", +1, 0, 1, 2, 0},
        FindCase{"DownFromLastGenreNeverWraps",
                 {{Item("key")}, {}, {}, {}, {}, {}, {}, {Item("x"), Item("y")}}, 7, 1, "key",
                 +1, 0, 1, -1, -1},
        FindCase{"UpIntoEarlierGenreAtItsLast",
                 {{Item("key"), Item("x"), Item("key 2"), Item("y")}, {}, {}, {Item("z")}}, 3,
                 0, "key", -1, 0, 1, 0, 2},
        FindCase{"UpNeverWrapsToLastGenre",
                 {{Item("x")}, {}, {}, {}, {}, {}, {}, {Item("key")}}, 0, 0, "key", -1, 0, 1,
                 -1, -1},
        FindCase{"BehindTheCaretIsNotSearchedAgain", {{Item("key"), Item("x"), Item("y")}}, 0,
                 1, "key", +1, 0, 1, -1, -1},
        FindCase{"MarkerDownFindsNothingHere", {{Item("key"), Item("x")}, {Item("key")}}, 0, 2,
                 "key", +1, 0, 0, -1, -1},
        FindCase{"MarkerUpBeginsWithLastQuestion", {{Item("x"), Item("key")}}, 0, 2, "key", -1,
                 0, 0, 0, 1},
        FindCase{"CaseIgnoredFindsUpper", {{Item("x"), Item("x ABC")}}, 0, 0, "abc", +1, 1, 0,
                 0, 1},
        FindCase{"CaseIgnoredFindsMixed", {{Item("x"), Item("AbC")}}, 0, 0, "abc", +1, 1, 0, 0,
                 1},
        FindCase{"CaseKeptSkipsUpper", {{Item("x"), Item("ABC"), Item("abc")}}, 0, 0, "abc", +1,
                 0, 0, 0, 2},
        // "ａ" is 0x82 0x81 and "Ａ" 0x82 0x60: no byte of either is folded.
        FindCase{"FullWidthLettersNeverFolded", {{Item("x"), Item("\x82\x60")}}, 0, 0,
                 "\x82\x81", +1, 1, 0, -1, -1},
        FindCase{"ByteMatchInsideDoubleByte", {{Item("x"), Item(kA_Katakana)}}, 0, 0, "A", +1,
                 0, 0, 0, 1},
        FindCase{"SecondBytesFoldedToo", {{Item("x"), Item(kA_Katakana)}}, 0, 0, kDi_Katakana,
                 +1, 1, 0, 0, 1},
        FindCase{"MatchInAChoiceAndAcrossLineFeeds", {{Item("x"), Item("q", "a", "b")}}, 0, 0,
                 "a\nb", +1, 0, 0, 0, 1},
        FindCase{"EmptyGenreAsStartGoesOn", {{}, {Item("key")}}, 0, 0, "key", +1, 0, 1, 1, 0},
        // Characters with two codes: "≒" typed is 0x81E0, older files may
        // hold 0x8790; "纊" typed is 0xFA5C, or 0xED40.
        FindCase{"TypedFindsTheOtherCode", {{Item("x"), Item("a" + kNearlyEqualNec + "z")}}, 0, 0,
                 kNearlyEqual, +1, 0, 0, 0, 1},
        FindCase{"OtherCodeFindsTheTyped", {{Item("x"), Item("a" + kNearlyEqual + "z")}}, 0, 0,
                 kNearlyEqualNec, +1, 0, 0, 0, 1},
        FindCase{"TypedKanjiFindsTheIbmCode", {{Item("x"), Item("q", "1", kKouIbm)}}, 0, 0,
                 kKou, +1, 0, 0, 0, 1},
        FindCase{"IbmCodeFindsTheTypedKanji", {{Item("x"), Item(kKou)}}, 0, 0, kKouIbm, +1, 0,
                 0, 0, 1},
        // "ｇ" (0x82 0x87) then "塵" (0x90 0x6F): 0x87 0x90 is no character.
        FindCase{"NoCharacterAcrossABoundary", {{Item("x"), Item("\x82\x87\x90\x6F")}}, 0, 0,
                 kNearlyEqual, +1, 0, 0, -1, -1},
        // "≒A≒" in the older code is 0x81E0 0x41 0x81E0 in the canonical
        // one, where "漓≒" (0xE041 0x81E0) occurs from its second byte.
        FindCase{"CharacterMatchNeverStartsInsideACharacter",
                 {{Item("x"), Item(kNearlyEqualNec + "A" + kNearlyEqualNec)}}, 0, 0,
                 "\xE0\x41" + kNearlyEqual, +1, 0, 0, -1, -1},
        FindCase{"NorFromADuplicateInTheText",
                 {{Item("x"), Item(kNearlyEqualNec + "A" + kNearlyEqual)}}, 0, 0,
                 "\xE0\x41" + kNearlyEqualNec, +1, 0, 0, -1, -1},
        FindCase{"CaseIgnoredWithATwin", {{Item("x"), Item("xABC" + kNearlyEqualNec)}}, 0, 0,
                 "abc" + kNearlyEqual, +1, 1, 0, 0, 1},
        FindCase{"CaseKeptWithATwin", {{Item("x"), Item("xABC" + kNearlyEqualNec)}}, 0, 0,
                 "abc" + kNearlyEqual, +1, 0, 0, -1, -1},
        // 0xED45 is the twin of 0xFA61, whose second byte folds: the twins
        // are mapped first, then folded.
        FindCase{"CaseIgnoredFoldsTheCanonicalCode", {{Item("x"), Item("\xED\x45")}}, 0, 0,
                 "\xFA\x61", +1, 1, 0, 0, 1},
        // "㏄" (0x8774) folds to "Ⅰ" (0x8754), whose twin is 0xFA4A.
        FindCase{"FoldedSecondByteReachesATwin", {{Item("x"), Item("\xFA\x4A")}}, 0, 0,
                 "\x87\x74", +1, 1, 0, 0, 1},
        FindCase{"UnfoldedSecondByteDoesNot", {{Item("x"), Item("\xFA\x4A")}}, 0, 0,
                 "\x87\x74", +1, 0, 0, -1, -1}),
    [](const testing::TestParamInfo<FindCase>& info) {
      // GoogleTest builds the test's name from this string, so case names must be unique within
      // the table and made of letters, digits or underscores; a space or hyphen is refused when
      // the tests are registered.
      return std::string(info.param.name);
    });
// clang-format on

TEST(FindInListTest, NeverExaminesTheMarkerAndHonoursTheStart) {
  Document document;
  Fill(document, {{Item("key"), Item("x")}});
  const ListBox& list = document.List(0);
  // Two questions and the marker make Count() 3, so only indexes 0 and 1 are compared. Neither
  // question holds this text, which leaves the marker's row as the only place a wrong hit could
  // come from.
  EXPECT_EQ(FindInList(list, "[End", 0, +1, 0), -1);
  EXPECT_EQ(FindInList(list, "key", -1, -1, 0), -1);
  // A start on the marker ends the loop at once instead of stepping up to the hit at 0. Callers
  // going up from the marker pass caret - 1, here 1, as the next check does.
  EXPECT_EQ(FindInList(list, "key", 2, -1, 0), -1);  // the marker's index
  EXPECT_EQ(FindInList(list, "key", 1, -1, 0), 0);
  EXPECT_EQ(ResolveStart(list, -2, +1), 0);
  EXPECT_EQ(ResolveStart(list, -2, -1), 1);
  // An unfilled genre has Count() 1, so the last question resolves to 1 - 2 = -1. FindInList then
  // finds nothing and the caller can move on to the next genre.
  EXPECT_EQ(ResolveStart(document.List(1), -2, -1), -1);
  // -1 is what caret 0 gives when going up, and it has to stay -1. Were it resolved like -2, a
  // search from the first question would wrap round to the bottom of the same list.
  EXPECT_EQ(ResolveStart(list, -1, -1), -1);
}

// ---------------------------------------------------------------- one field

struct FieldCase {
  const char* name;
  std::string field, text, replacement;
  // Also decides the label in the boxes: 100 or more names the question, less names a choice. The
  // expected messages must therefore use the label that fits the limit, 116 or 28 here.
  std::size_t limit;
  int caseOption, noConfirm;
  // One answer for each Yes/No/Cancel box, in the order they appear. Refusal boxes have only an OK
  // button and take none, so cases that meet nothing but refusals leave this empty.
  std::vector<MessageResult> answers;
  std::string expected_field;
  std::vector<std::string> expected_messages;
  ReplaceOutcome expected_result;
  int expected_count;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class ReplaceInFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(ReplaceInFieldTest, ScansAsTheAuthorAnswers) {
  const FieldCase& c = GetParam();
  Document document;
  ScriptedHost host;
  SearchState search;
  search.caseOption = c.caseOption;
  search.noConfirm = c.noConfirm;
  host.message_answers.assign(c.answers.begin(), c.answers.end());
  ReplaceSession session{document, search, host};
  std::string field = c.field;

  // DeclinedRunIsSkippedWhole: in "aaa" the text "aa" matches at 0, No moves on by two bytes, and
  // the single "a" left cannot match, so there is one box. RefusalGoesOnOneCharacter: 27 bytes
  // would become 27 - 2 + 4 = 29, over 28; a refusal moves on by one character only, so offset 1
  // is refused as well and there are two boxes.
  ReplaceOutcome result =
      ReplaceInField(session, field, c.text, c.replacement, c.limit);

  EXPECT_EQ(result, c.expected_result);
  EXPECT_EQ(field, c.expected_field);
  // Each text quotes the field as it stood when its box opened. After the first Yes in "ababx" the
  // second box must show "abx", not the original field.
  EXPECT_EQ(MessageTexts(host), c.expected_messages);
  EXPECT_EQ(search.replacedCount, c.expected_count);
  // The count and the flag both come from SpliceText, so they have to agree: a No or a refusal
  // changes neither, and a Cancel keeps both for what was accepted before it.
  EXPECT_EQ(document.modified(), c.expected_count > 0);
  EXPECT_TRUE(host.message_answers.empty())
      << "an expected prompt was not shown";
  for (const MessageBoxRequest& m : host.messages) {
    EXPECT_EQ(m.title, "置換");
    EXPECT_EQ(m.owner, MessageOwner::kMainWindow);
  }
}

// Filler for reaching exact lengths; it must not contain the searched text. Bytes(26) + "a" is 27
// bytes, and putting "bc" for "a" gives 28, just within a choice's limit, while Bytes(27) + "a"
// would give 29 and is refused.
std::string Bytes(std::size_t n, char c = 'x') { return std::string(n, c); }
// Must equal the prompt built in ReplaceInField to the byte. `field` is the text after
// Cp932ToDisplay, so a case whose field holds the bytes 0x83 0x41 0x41 passes "アA" here.
std::string Ask(const char* label, const std::string& field) {
  return std::string(label) + "文「" + field + "」\n置換しますか？";
}
std::string TooLong(const char* label, const std::string& field) {
  return std::string(label) + "文「" + field +
         "」\n文字長オーバーのため置換できません";
}
// The refusal for a result of length 0. In "abab" with an empty replacement the first "ab" goes,
// leaving 4 - 2 = 2 bytes; the second would leave 2 - 2 = 0, so it stays and this box names "ab".
std::string WouldEmpty(const char* label, const std::string& field) {
  return std::string(label) + "文「" + field + "」\n空になるため置換できません";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceInFieldTest,
    testing::Values(
        FieldCase{"DeclinedRunIsSkippedWhole", "aaa", "aa", "b", 28, 0, 0, {MessageResult::kNo}, "aaa",
                  {Ask("選択肢", "aaa")}, ReplaceOutcome::kFinished, 0},
        FieldCase{"ReplacementIsNeverExaminedAgain", "a", "a", "aa", 28, 0, 0, {MessageResult::kYes}, "aa",
                  {Ask("選択肢", "a")}, ReplaceOutcome::kFinished, 1},
        FieldCase{"EmptyReplacementAtTheStart", "ababx", "ab", "", 116, 0, 0, {MessageResult::kYes, MessageResult::kYes},
                  "x", {Ask("問題", "ababx"), Ask("問題", "abx")}, ReplaceOutcome::kFinished, 2},
        FieldCase{"EmptyReplacementAtTheEnd", "xabab", "ab", "", 116, 0, 0, {MessageResult::kYes, MessageResult::kYes},
                  "x", {Ask("問題", "xabab"), Ask("問題", "xab")}, ReplaceOutcome::kFinished, 2},
        FieldCase{"QuestionAtItsLimitGrows", Bytes(114) + "a", "a", "bc", 116, 0, 1, {},
                  Bytes(114) + "bc", {}, ReplaceOutcome::kFinished, 1},
        FieldCase{"QuestionOneByteOver", Bytes(115) + "a", "a", "bc", 116, 0, 1, {},
                  Bytes(115) + "a", {TooLong("問題", Bytes(115) + "a")}, ReplaceOutcome::kFinished, 0},
        FieldCase{"ChoiceExactlyAtItsLimit", Bytes(26) + "a", "a", "bc", 28, 0, 1, {},
                  Bytes(26) + "bc", {}, ReplaceOutcome::kFinished, 1},
        FieldCase{"ChoiceOneByteOver", Bytes(27) + "a", "a", "bc", 28, 0, 1, {},
                  Bytes(27) + "a", {TooLong("選択肢", Bytes(27) + "a")}, ReplaceOutcome::kFinished, 0},
        // A refused occurrence stays and the scan resumes one character on,
        // so the overlapping "aa" at offset 1 is refused too.
        FieldCase{"RefusalGoesOnOneCharacter", "aaa" + Bytes(24), "aa", "bbbb", 28, 0, 0, {},
                  "aaa" + Bytes(24),
                  {TooLong("選択肢", "aaa" + Bytes(24)), TooLong("選択肢", "aaa" + Bytes(24))}, ReplaceOutcome::kFinished, 0},
        FieldCase{"NeverLeavesAFieldEmpty", "ab", "ab", "", 28, 0, 1, {}, "ab",
                  {WouldEmpty("選択肢", "ab")}, ReplaceOutcome::kFinished, 0},
        FieldCase{"LastOccurrenceWouldEmpty", "abab", "ab", "", 28, 0, 1, {}, "ab",
                  {WouldEmpty("選択肢", "ab")}, ReplaceOutcome::kFinished, 1},
        FieldCase{"CaseIgnored", "xAbC", "abc", "d", 28, 1, 0, {MessageResult::kYes}, "xd",
                  {Ask("選択肢", "xAbC")}, ReplaceOutcome::kFinished, 1},
        FieldCase{"CaseKept", "xAbC", "abc", "d", 28, 0, 0, {}, "xAbC", {}, ReplaceOutcome::kFinished, 0},
        FieldCase{"OnlyAtCharacterStarts", std::string(kA_Katakana) + "A", "A", "B", 28, 0, 0,
                  {MessageResult::kYes}, std::string(kA_Katakana) + "B", {Ask("選択肢", "アA")}, ReplaceOutcome::kFinished, 1},
        FieldCase{"CaseIgnoredSkipsSecondBytes", kDi_Katakana, "A", "B", 28, 1, 0, {},
                  kDi_Katakana, {}, ReplaceOutcome::kFinished, 0},
        FieldCase{"CancelKeepsWhatWasAccepted", "abab", "ab", "X", 28, 0, 0,
                  {MessageResult::kYes, MessageResult::kCancel}, "Xab", {Ask("選択肢", "abab"), Ask("選択肢", "Xab")}, ReplaceOutcome::kCancelled, 1},
        FieldCase{"EmptyTextDoesNothing", "abc", "", "X", 28, 0, 0, {}, "abc", {}, ReplaceOutcome::kFinished, 0},
        // A match under the other code is replaced by the typed bytes; every
        // byte outside it stays, other codes of the same kind included.
        FieldCase{"TwinReplacedByTheTypedBytes", kKouIbm + "a" + kNearlyEqualNec + "b",
                  kNearlyEqual, kNearlyEqual + kNearlyEqual, 28, 0, 1, {},
                  kKouIbm + "a" + kNearlyEqual + kNearlyEqual + "b", {}, ReplaceOutcome::kFinished, 1},
        FieldCase{"TypedKanjiAsksAboutItsTwin", "x" + kKouIbm + "y", kKou, "Z", 28, 0, 0,
                  {MessageResult::kYes}, "xZy", {Ask("選択肢", "x纊y")}, ReplaceOutcome::kFinished, 1},
        FieldCase{"TwinNeverAcrossABoundary", "\x82\x87\x90\x6F", kNearlyEqual, "Z", 28, 0, 1,
                  {}, "\x82\x87\x90\x6F", {}, ReplaceOutcome::kFinished, 0},
        FieldCase{"TwinNeverInsideACharacter", kNearlyEqualNec + "A" + kNearlyEqualNec,
                  "\xE0\x41" + kNearlyEqual, "Z", 28, 0, 1, {},
                  kNearlyEqualNec + "A" + kNearlyEqualNec, {}, ReplaceOutcome::kFinished, 0},
        FieldCase{"CaseIgnoredWithATwin", "xAbC" + kNearlyEqualNec, "abc" + kNearlyEqual, "d",
                  28, 1, 0, {MessageResult::kYes}, "xd", {Ask("選択肢", "xAbC≒")}, ReplaceOutcome::kFinished, 1},
        FieldCase{"CaseKeptWithATwin", "xAbC" + kNearlyEqualNec, "abc" + kNearlyEqual, "d", 28,
                  0, 0, {}, "xAbC" + kNearlyEqualNec, {}, ReplaceOutcome::kFinished, 0}),
    [](const testing::TestParamInfo<FieldCase>& info) {
      return std::string(info.param.name);
    });
// clang-format on

// ---------------------------------------------------------------- operations

class ReplaceTest : public testing::Test {
 protected:
  void Start(const std::vector<std::vector<std::string>>& genres, int genre,
             int caret) {
    Fill(document, genres);
    // Has to follow Fill, which resets the caret of each genre it fills to row 0.
    PlaceCaret(document, genre, caret);
  }
  Document document;
  ScriptedHost host;
  // GoogleTest builds a new fixture for each test, so these parameters start from their defaults.
  // Tests that set no direction count on the default searching downwards.
  SearchState search;
};

TEST_F(ReplaceTest, SingleReplaceThroughAByteMatchChangesNothingAndStaysQuiet) {
  Start({{Item("x"), Item(kA_Katakana), Item("A")}}, 0, 0);
  search.searchText = "A";
  search.replaceText = "B";
  // Finding and replacing use different rules. The byte search stops at index 1, because the
  // second byte of "ア" is 0x41, but ReplaceInField compares at character starts and finds no "A"
  // there. A single replace ends at the first question found, so the real "A" at index 2 is not
  // reached.
  EXPECT_EQ(ReplaceNext(document, search, host), 0);
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(document.List(0).Text(1), Item(kA_Katakana));
  EXPECT_EQ(document.List(0).Text(2), Item("A"));
  EXPECT_EQ(document.CurrentList().SelectedIndices(), std::vector<int>{1});
  EXPECT_EQ(document.CurrentList().Caret(), 1);
  EXPECT_FALSE(document.modified());
}

TEST_F(ReplaceTest, SingleReplaceWorksOnOneQuestionInFieldOrder) {
  Start({{Item("key"), Item("x key", "1", "key", "3", "key"), Item("key")}}, 0,
        0);
  search.searchText = "key";
  search.replaceText = "K";
  // The three prompts come from the question, choice 2 and choice 4 in that order, so the No
  // belongs to choice 2, which must keep "key".
  host.message_answers = {MessageResult::kYes, MessageResult::kNo,
                          MessageResult::kYes};
  ReplaceAndReport(document, search, host);
  EXPECT_EQ(MessageTexts(host), (std::vector<std::string>{
                                    Ask("問題", "x key"), Ask("選択肢", "key"),
                                    Ask("選択肢", "key")}));
  const ListBox& list = document.List(0);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Text(0), Item("key"));
  EXPECT_EQ(list.Text(1), Item("x K", "1", "key", "3", "K"));
  EXPECT_EQ(list.Text(2), Item("key"));
  EXPECT_EQ(list.SelectedIndices(), std::vector<int>{1});
  EXPECT_TRUE(document.modified());
  EXPECT_TRUE(host.beeps.empty());
}

TEST_F(ReplaceTest, SingleReplaceUpwardAcrossGenres) {
  Start({{Item("key"), Item("key"), Item("x")}, {}, {Item("y")}}, 2, 0);
  search.searchText = "key";
  search.replaceText = "K";
  search.direction = -1;
  search.acrossGenres = 1;
  search.noConfirm = 1;
  // Genre 2 is entered at 0 - 1 = -1 and genre 1 is empty. Genre 0 is entered at its last
  // question, index 2, and the first hit going up is index 1, so the match at index 0 must remain.
  EXPECT_EQ(ReplaceNext(document, search, host), 0);
  EXPECT_EQ(document.current_genre(), 0);
  EXPECT_EQ(document.List(0).Text(1), Item("K"));
  EXPECT_EQ(document.List(0).Text(0), Item("key"));
  EXPECT_TRUE(host.log.empty());
}

TEST_F(ReplaceTest, ReplaceAllWithoutConfirmReportsTheCount) {
  Start({{Item("x"), Item("ab ab"), Item("y")}, {Item("z", "ab")}}, 1, 0);
  search.searchText = "ab";
  search.replaceText = "c";
  search.replaceAll = 1;
  search.acrossGenres = 1;
  search.noConfirm = 1;
  // Neither this direction nor the starting genre 1 may matter: a replace-all across genres sets
  // the direction to +1 and begins at genre 0, index 0. Otherwise the two matches in genre 0 could
  // be missed.
  search.direction = -1;
  ReplaceAndReport(document, search, host);
  ASSERT_EQ(host.messages.size(), 1u);
  // Counts replacements, not questions: two in "ab ab" and one in a choice of the second genre.
  EXPECT_EQ(host.messages[0].text, "3個置換しました");
  EXPECT_EQ(host.messages[0].title, "置換");
  EXPECT_EQ(host.messages[0].icon, MessageIcon::kInformation);
  EXPECT_EQ(host.messages[0].buttons, MessageButtons::kOk);
  EXPECT_TRUE(host.beeps.empty());
  EXPECT_EQ(document.List(0).Text(1), Item("c c"));
  EXPECT_EQ(document.List(1).Text(0), Item("z", "c"));
  EXPECT_EQ(search.direction, +1);
  EXPECT_EQ(document.current_genre(), 1);
  EXPECT_EQ(document.List(1).SelectedIndices(), std::vector<int>{0});
  // A genre that has been left keeps the selection on the last question visited in it.
  EXPECT_EQ(document.List(0).SelectedIndices(), std::vector<int>{1});
}

TEST_F(ReplaceTest, ReplaceAllInOneGenreStartsAtItsFirstQuestion) {
  Start({{Item("ab")}, {Item("ab"), Item("x"), Item("ab")}, {Item("ab")}}, 1,
        2);
  search.searchText = "ab";
  search.replaceText = "c";
  search.replaceAll = 1;
  search.noConfirm = 1;
  // The caret stands on the last match, yet both matches of this genre count, because a
  // replace-all sets its start to 0. With acrossGenres clear the neighbouring genres keep their
  // text.
  EXPECT_EQ(ReplaceNext(document, search, host), 2);
  EXPECT_EQ(document.List(1).Text(0), Item("c"));
  EXPECT_EQ(document.List(1).Text(2), Item("c"));
  EXPECT_EQ(document.List(0).Text(0), Item("ab"));
  EXPECT_EQ(document.List(2).Text(0), Item("ab"));
  EXPECT_EQ(document.current_genre(), 1);
}

TEST_F(ReplaceTest, ReplaceAllDeclinedThroughoutBeepsAndLeavesTheFlag) {
  Start({{Item("ab"), Item("ab")}}, 0, 0);
  search.searchText = "ab";
  search.replaceText = "c";
  search.replaceAll = 1;
  host.message_answers = {MessageResult::kNo, MessageResult::kNo};
  ReplaceAndReport(document, search, host);
  EXPECT_EQ(host.messages.size(), 2u);
  // Questions were visited but the count stayed 0, which ends in the same beep as finding nothing.
  // ReplaceNext returns 0, so no count box follows the two prompts.
  EXPECT_EQ(host.beeps, std::vector<BeepSound>{BeepSound::kAsterisk});
  EXPECT_FALSE(document.modified());
  EXPECT_EQ(document.List(0).Text(1), Item("ab"));
}

TEST_F(ReplaceTest, CancelEndsReplaceAllAndReportsWhatWasDone) {
  Start({{Item("ab", "ab"), Item("ab"), Item("ab ab"), Item("ab")}}, 0, 0);
  search.searchText = "ab";
  search.replaceText = "c";
  search.replaceAll = 1;
  // The first two answers go to the question and choice 1 of index 0, the third to index 1, the
  // fourth to the first "ab" of index 2, and the Cancel to its second. With the count box that
  // makes six messages.
  host.message_answers = {MessageResult::kYes, MessageResult::kYes,
                          MessageResult::kYes, MessageResult::kYes,
                          MessageResult::kCancel};
  ReplaceAndReport(document, search, host);
  ASSERT_EQ(host.messages.size(), 6u);
  EXPECT_EQ(host.messages.back().text, "4個置換しました");
  const ListBox& list = document.List(0);
  EXPECT_EQ(list.Text(0), Item("c", "c"));
  EXPECT_EQ(list.Text(1), Item("c"));
  // The cancelled question keeps its accepted replacement; the next is
  // never reached.
  EXPECT_EQ(list.Text(2), Item("c ab"));
  EXPECT_EQ(list.Text(3), Item("ab"));
  EXPECT_EQ(list.SelectedIndices(), std::vector<int>{2});
  EXPECT_TRUE(host.beeps.empty());
}

TEST_F(ReplaceTest, CancelAtTheFirstPromptOfAQuestionReportsEarlierOnes) {
  Start({{Item("ab", "ab"), Item("ab"), Item("ab x")}}, 0, 0);
  search.searchText = "ab";
  search.replaceText = "c";
  search.replaceAll = 1;
  // Here the Cancel comes before index 2 has changed at all. The total still has to be reported,
  // because the count runs over the whole operation and not over the cancelled question.
  host.message_answers = {MessageResult::kYes, MessageResult::kYes,
                          MessageResult::kYes, MessageResult::kCancel};
  ReplaceAndReport(document, search, host);
  EXPECT_EQ(host.LastMessageText(), "3個置換しました");
  EXPECT_EQ(document.List(0).Text(2), Item("ab x"));
}

TEST_F(ReplaceTest, SingleReplaceNeverShowsTheCountAndNothingFoundBeeps) {
  Start({{Item("x"), Item("ab")}}, 0, 0);
  search.searchText = "ab";
  search.replaceText = "c";
  search.noConfirm = 1;
  ReplaceAndReport(document, search, host);
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(document.List(0).Text(1), Item("c"));
  // The caret is on index 1, so the search starts at 2, the marker's index, and ends without a
  // visit. The beep is then the only entry in the log.
  ReplaceAndReport(document, search, host);  // from the replaced question on
  EXPECT_EQ(host.log, std::vector<std::string>{"beep:asterisk"});
  EXPECT_EQ(document.CurrentList().Caret(), 1);
}

TEST_F(ReplaceTest, RepeatFollowsTheModeAndTheStep) {
  Start({{Item("ab"), Item("x"), Item("ab"), Item("ab")}}, 0, 1);
  search.searchText = "ab";
  search.replaceText = "c";
  search.noConfirm = 1;
  search.replaceMode = 0;
  RepeatSearch(document, search, host, -1);
  EXPECT_EQ(document.CurrentList().Caret(), 0);
  EXPECT_EQ(search.direction, -1);
  EXPECT_FALSE(document.modified());
  search.replaceMode = 1;
  // Starts from caret 0, where the previous step landed, passes "x" at 1 and replaces at 2.
  // RepeatSearch calls ReplaceNext directly, so no count box is shown either.
  RepeatSearch(document, search, host, +1);
  EXPECT_EQ(document.CurrentList().Caret(), 2);
  EXPECT_EQ(document.List(0).Text(2), Item("c"));
  EXPECT_EQ(document.List(0).Text(0), Item("ab"));
  EXPECT_TRUE(host.log.empty());

  // An empty text occurs in any entry, so without the early return in RepeatSearch the caret would
  // move on to index 3.
  search.searchText.clear();
  RepeatSearch(document, search, host, +1);
  EXPECT_EQ(document.CurrentList().Caret(), 2);
  EXPECT_TRUE(host.log.empty());
}

// Records into the host's log what a list view would do: scroll to the
// caret, or repaint more than one row.
class ViewRecorder : public ListBoxObserver {
 public:
  explicit ViewRecorder(ScriptedHost& host) : host_(host) {}
  void ListAboutToReset() override {}
  void ListReset() override {}
  void ListAboutToInsert(int, int) override {}
  void ListInserted(int, int) override {}
  void ListAboutToRemove(int, int) override {}
  void ListRemoved(int, int) override {}
  void ListChanged(int first, int last) override {
    // A change to a single row is left out of the log, since a quiet replace-all makes several of
    // these at each question. Only a change spanning more than one row counts as a repaint.
    if (last > first) host_.log.push_back("rows");
  }
  void ListCaretMoved(int caret, bool scroll) override {
    if (scroll) host_.log.push_back("scroll:" + std::to_string(caret));
  }

 private:
  // The same host that logs the boxes, so scrolls and boxes fall into one sequence and their order
  // can be checked. It must outlive the recorder.
  ScriptedHost& host_;
};

// A list view scrolls and repaints in time that grows with the list, so a
// replace-all moves through the questions quietly: it collapses the
// selection once, scrolls before each box so the question is in view behind
// it, and once at the end.
TEST_F(ReplaceTest, ReplaceAllScrollsOnlyForBoxesAndAtTheEnd) {
  std::vector<std::string> many(50, Item("ab"));
  // 2 + 114 = 116 bytes, exactly the question's limit; "abc" for "ab" would make 117. This forces
  // one refusal box in the middle of a run that otherwise asks nothing, and leaves 49 replacements
  // out of 50.
  many[20] = Item("ab" + std::string(114, 'x'));  // too long to replace
  Start({many}, 0, 0);
  ViewRecorder recorder(host);
  // Attached after Start, so that filling the list and placing the caret leave no entries in the
  // log.
  document.List(0).SetObserver(&recorder);
  search.searchText = "ab";
  search.replaceText = "abc";
  search.replaceAll = 1;
  search.noConfirm = 1;
  EXPECT_EQ(ReplaceNext(document, search, host), 49);
  // The recorder is a local that is destroyed before the fixture's document, so the list must let
  // go of it first.
  document.List(0).SetObserver(nullptr);
  // The first visit does not know the selection and collapses it whole, giving "scroll:0" and
  // "rows". Indexes 1 to 19 pass silently, the refusal at 20 scrolls before its box, and Finish
  // scrolls to 49.
  ASSERT_EQ(host.log.size(), 5u);
  EXPECT_EQ(host.log[0], "scroll:0");
  EXPECT_EQ(host.log[1], "rows");
  EXPECT_EQ(host.log[2], "scroll:20");
  // Searching backwards from position 0 can match only there, which makes this a prefix test; the
  // rest of the message is the long field itself.
  EXPECT_EQ(host.log[3].rfind("message:置換:問題文", 0), 0u) << host.log[3];
  EXPECT_EQ(host.log[4], "scroll:49");
  EXPECT_EQ(document.List(0).SelectedIndices(), std::vector<int>{49});
}

TEST_F(ReplaceTest, ReplaceAllReachesTwinsAndKeepsEveryOtherByte) {
  const std::string twins =
      Item("a" + kNearlyEqualNec + "b", kKouIbm, "c" + kNearlyEqual, "3",
           kKou + kNearlyEqualNec);
  Start({{Item("x"), twins, Item(kKouIbm)}}, 0, 0);
  search.searchText = kNearlyEqual;
  search.replaceText = "\x81\x81";  // ＝
  search.replaceAll = 1;
  search.noConfirm = 1;
  // The three are the question, choice 2 and choice 4, the first and last through the other code
  // 0x8790. Index 2 holds no such character and is not visited.
  EXPECT_EQ(ReplaceNext(document, search, host), 3);
  // The literal is split before "b" because a hex escape takes in every hex digit after it, so b
  // would become part of the escape. The two codes of 纊 must come back exactly as they were
  // stored.
  EXPECT_EQ(document.List(0).Text(1),
            Item("a\x81\x81"
                 "b",
                 kKouIbm, "c\x81\x81", "3", kKou + "\x81\x81"));
  EXPECT_EQ(document.List(0).Text(2), Item(kKouIbm));
}

TEST_F(ReplaceTest, ItemsWithExtraLineFeedsRebuildByteForByte) {
  // Seven texts: the extra LF and "ab" belong to choice 5, which ReplaceFields takes as everything
  // from the sixth text on. Splitting into six without that step would drop the tail when the
  // entry is joined again.
  const std::string odd = Item("ab", "1", "2", "3", "4", "5\nab");
  // Occurs in no field, so a difference in the result could come only from splitting and joining
  // the entry.
  search.searchText = "zz";
  std::string entry = odd;
  ReplaceSession session{document, search, host};
  EXPECT_EQ(ReplaceInItem(session, entry), ReplaceOutcome::kFinished);
  EXPECT_EQ(entry, odd);
}

}  // namespace
}  // namespace vexlorm
