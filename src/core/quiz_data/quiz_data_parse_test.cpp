/*
 * Checks that a generated quiz data file can be read back into a Document. The fixture fills
 * source_, lets GenerateQuizData write it into a temporary directory and keeps the raw bytes in
 * bytes_, so a test can load the untouched file or write an altered copy over it. target_ starts
 * with old content, old paths and the modified flag set, which makes both a replaced and an
 * untouched document visible. LoadQuizData asks for the file, while LoadQuizDataFile is given the
 * path; ScriptedHost supplies the dialog answer and records the messages.
 */
#include "quiz_data/quiz_data_parse.h"

#include <gtest/gtest.h>

#include <functional>

#include "document/document.h"
#include "quiz_data/quiz_data_load_command.h"
#include "quiz_data/quiz_data_writer.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// Keeps the last title the document sent; the other notices are dropped because the tests here do
// not look at them.
class TitleView : public DocumentView {
 public:
  void SetStatusText(const std::string&) override {}
  void GenreNamesChanged() override {}
  void ShowGenre(int) override {}
  void SetTitleText(const std::string& text) override { title = text; }
  std::string title;
};

// What a load may change, to compare before and after.
struct Snapshot {
  // The rows of each genre's list with the end marker row included, so a change to that row counts
  // as a difference too.
  std::vector<std::vector<std::string>> lists;
  std::array<std::string, kGenreCount> names;
  std::string source_path, quiz_data_path, player;
  bool modified;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Document& doc) {
  Snapshot s{{},
             doc.GenreNames(),
             doc.source_path,
             doc.quiz_data_path,
             doc.player_data_file_name,
             doc.modified()};
  // The initializer leaves lists empty; this loop gives it one element per genre, in genre order.
  for (int g = 0; g < kGenreCount; ++g)
    s.lists.push_back(doc.List(g).Entries().Strings());
  return s;
}

// The last row of a list is the end marker, so the item goes in just before it: in an empty genre
// Count() is 1 and the item lands at row 0.
void Add(Document& doc, int genre, const std::string& item) {
  ListBox& list = doc.List(genre);
  list.InsertString(list.Count() - 1, item);
}

class QuizDataReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.File("QUIZ.KZQ");
    // Spaces inside and at the end of texts, half-width katakana, texts that
    // fill their fields, several questions in a genre, an empty genre.
    const std::string full_question(116, 'Q');
    // 26 + 2 = 28 bytes fill the choice field, with a double-byte character at its very end, where
    // a reader that stops one byte early would cut it in half.
    const std::string full_choice = std::string(26, 'c') + "\x82\xA0";
    Add(source_, 0, "A question \nright \n wrong\nx y\n\xB1\xB2\n5");
    Add(source_, 0, full_question + "\n" + full_choice + "\nb\nc\nd\ne");
    Add(source_, 1,
        "\x82\xA0 \x82\xA2\n\x82\xA4\n\x82\xA6\n\x82\xA8\n\x82\xA9\n\x82\xAB");
    // Starting at 3 leaves index 2 without a question, so the file holds 2 + 1 + 5 = 8 questions
    // behind its eight header records.
    for (int g = 3; g < kGenreCount; ++g)
      Add(source_, g, "G" + std::to_string(g) + "\na\nb\nc\nd\ne");
    std::array<std::string, kGenreCount> names = source_.GenreNames();
    names[1] = "\x95\x5C\x8C\xBB";  // 表現: a second byte 0x5C
    source_.SetGenreNames(names);
    source_.player_data_file_name = "SPRING.KZD";
    source_.quiz_data_path = path_;
    // check_chr is 0 because these texts hold single-byte characters; the half-width warning would
    // otherwise land in host_.messages, which the tests expect to be empty after a good load.
    ASSERT_EQ(GenerateQuizData(source_, 0, host_), GenerateResult::kWritten);
    bytes_ = GetFile(path_);

    target_.SetView(&view_);
    // The old question sits in the genre that is empty in the file, so a load that only added rows
    // would leave it behind.
    Add(target_, 2, "old\na\nb\nc\nd\ne");
    target_.source_path = "/work/old.KZX";
    target_.quiz_data_path = "/work/old.KZQ";
    target_.SetModified(true);
  }
  // Members are destroyed in reverse order, view_ before target_, so the view is detached while
  // both still exist.
  void TearDown() override { target_.SetView(nullptr); }

  TempDirectory dir_;
  std::string path_;
  std::string bytes_;
  Document source_;
  Document target_;
  TitleView view_;
  ScriptedHost host_;
};

TEST_F(QuizDataReadTest, GeneratedFileReadsBackByteForByte) {
  // The queued path is the dialog's answer. With nothing queued the dialog counts as cancelled,
  // which the next test relies on.
  host_.file_dialog_answers.push_back(path_);
  LoadQuizData(target_, host_);
  ASSERT_EQ(host_.file_dialogs.size(), 1u);
  EXPECT_EQ(host_.file_dialogs[0].title, "けざもデータの読み込み");
  EXPECT_EQ(host_.file_dialogs[0].path, "");
  EXPECT_TRUE(host_.messages.empty()) << host_.LastMessageText();

  for (int g = 0; g < kGenreCount; ++g) {
    EXPECT_EQ(target_.List(g).Entries(), source_.List(g).Entries()) << g;
    EXPECT_TRUE(target_.List(g).IsSelected(0));
    EXPECT_EQ(target_.List(g).Caret(), 0);
    EXPECT_EQ(target_.List(g).SelectedCount(), 1);
  }
  // Names come back with their padding, here 9 bytes plus 7 spaces. The literal is split because a
  // 1 directly after \x8B would be read as part of the hex escape.
  EXPECT_EQ(target_.GenreName(0),
            "\x83\x57\x83\x83\x83\x93\x83\x8B"
            "1       ");
  EXPECT_EQ(target_.GenreName(1), "\x95\x5C\x8C\xBB            ");
  // The 10-byte name keeps the 2 spaces that fill its 12-byte field.
  EXPECT_EQ(target_.player_data_file_name, "SPRING.KZD  ");
  EXPECT_EQ(target_.current_genre(), 0);
  EXPECT_FALSE(target_.modified());
  EXPECT_EQ(target_.quiz_data_path, "");
  EXPECT_EQ(target_.source_path, "");  // untitled: a later Save asks for a name
  EXPECT_EQ(view_.title, "Vexlorm - QUIZ.KZQ");
}

TEST_F(QuizDataReadTest, CancelledDialogChangesNothing) {
  const Snapshot before = Take(target_);
  LoadQuizData(target_, host_);
  EXPECT_EQ(Take(target_), before);
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(QuizDataReadTest, CountsAtOrBelowZeroAndIndexesAreNotTrusted) {
  // Genre 3 holds no question; call its count -1 instead of 0, and put
  // nonsense in every firstRecordIndex.
  ASSERT_EQ(bytes_.substr(2 * 256 + 18, 2), std::string(2, '\0'));
  // Two 0xFF bytes read as a signed 16-bit number give -1.
  bytes_[2 * 256 + 18] = '\xFF';
  bytes_[2 * 256 + 19] = '\xFF';
  // 0x7777 is 30583, far past the 16 records of the file, so the lists can match only if the
  // questions are located by adding up the counts.
  for (int g = 0; g < 8; ++g) bytes_.replace(g * 256 + 20, 2, "\x77\x77");
  PutFile(path_, bytes_);
  ASSERT_EQ(LoadQuizDataFile(target_, host_, path_, "QUIZ.KZQ"),
            QuizDataLoadResult::kLoaded);
  for (int g = 0; g < kGenreCount; ++g)
    EXPECT_EQ(target_.List(g).Entries(), source_.List(g).Entries()) << g;
  EXPECT_EQ(target_.List(2).Entries(),
            std::vector<std::string>{kEndOfDataMarker});
}

struct DamageCase {
  const char* name;
  // Edits a copy of the good file in place, so each case starts from the same bytes.
  std::function<void(std::string&)> damage;
  const char* message;
};

TEST_F(QuizDataReadTest, DamagedFilesAreRefusedAndTheDocumentStays) {
  const std::size_t q1 = 8 * 256;  // the first question record
  const DamageCase cases[] = {
      {"shorter than eight records",
       [](std::string& b) { b.resize(7 * 256 + 255); },
       "ファイル形式が違います"},
      {"unknown type tag", [](std::string& b) { b[5 * 256 + 41] = 'Z'; },
       "ファイル形式が違います"},
      {"last record cut short", [](std::string& b) { b.resize(b.size() - 1); },
       "ファイル形式が違います"},
      {"count larger than the records",
       [](std::string& b) { b[7 * 256 + 18] = 2; }, "ファイル形式が違います"},
      {"choice 5 ends with half a character",
       [q1](std::string& b) {
         // 'A' ^ 0xDF is 0x9E and 0x82 ^ 0xDF is 0x5D, so the field decodes to 27 letters and a
         // lead byte with no room left for its second byte.
         b.replace(q1 + 228, 28, std::string(27, '\x9E') + "\x5D");
       },
       "ファイル形式が違います"},
      {"empty question text",
       [q1](std::string& b) { b.replace(q1, 116, std::string(116, ' ')); },
       "ファイル形式が違います"},
      {"line feed in a choice",
       [q1](std::string& b) { b[q1 + 116] = static_cast<char>('\n' ^ 0xDF); },
       "ファイル形式が違います"},
      {"line feed in a genre name",
       [](std::string& b) { b[3 * 256 + 2] = '\n'; }, "ファイル形式が違います"},
      // A source file cannot hold these: CR is dropped, NUL ends a line.
      {"carriage return in a question",
       [q1](std::string& b) { b[q1 + 1] = static_cast<char>('\r' ^ 0xDF); },
       "ファイル形式が違います"},
      {"NUL in a question",
       [q1](std::string& b) { b[q1 + 1] = static_cast<char>(0 ^ 0xDF); },
       "ファイル形式が違います"},
      {"carriage return in a genre name",
       [](std::string& b) { b[2 * 256 + 1] = '\r'; }, "ファイル形式が違います"},
      {"more questions than record numbers",
       [q1](std::string& b) {
         // 32,755 + 6 in the other genres: one past the last record number.
         b[18] = static_cast<char>(32755 & 0xFF);
         b[19] = static_cast<char>(32755 >> 8);
         const std::string record = b.substr(q1, 256);
         std::string more;
         // Genre 1 already has two records, so 32,753 copies bring the file to the length its
         // counts announce. With the size consistent, only the limit on record numbers is left to
         // refuse it.
         for (int i = 0; i < 32755 - 2; ++i) more += record;
         b.insert(q1 + 2 * 256, more);
       },
       "ファイル形式が違います"},
      {"player name ends with half a character",
       [](std::string& b) { b[22 + 11] = '\x82'; }, "ファイル形式が違います"},
  };
  for (const DamageCase& c : cases) {
    // A fresh host drops the messages of earlier cases, so LastMessageText can only come from this
    // one.
    host_ = ScriptedHost();
    std::string bytes = bytes_;
    c.damage(bytes);
    PutFile(path_, bytes);
    const Snapshot before = Take(target_);
    EXPECT_EQ(LoadQuizDataFile(target_, host_, path_, "QUIZ.KZQ"),
              QuizDataLoadResult::kBadFormat)
        << c.name;
    EXPECT_EQ(host_.LastMessageText(),
              std::string(c.message) + "\nファイル名:" + path_)
        << c.name;
    EXPECT_EQ(Take(target_), before) << c.name;
    // Every busy notice that was begun must also be ended when the load is refused.
    EXPECT_EQ(host_.busy_depth, 0) << c.name;
  }
}

TEST_F(QuizDataReadTest, MissingFileIsReportedAndTheDocumentStays) {
  const Snapshot before = Take(target_);
  const std::string missing = dir_.File("NONE.KZQ");
  EXPECT_EQ(LoadQuizDataFile(target_, host_, missing, "NONE.KZQ"),
            QuizDataLoadResult::kCannotOpen);
  EXPECT_EQ(host_.LastMessageText(),
            "ファイルが開けません\nファイル名:" + missing);
  EXPECT_EQ(Take(target_), before);
}

}  // namespace
}  // namespace vexlorm
