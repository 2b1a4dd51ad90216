/*
 * Checks the quiz data generator against bytes put together independently of it, and against the
 * record-by-record BuildQuizData for large or random sets. The fixture gives each of the eight
 * genres one valid double-byte question, so a test changes only what it is about, and genre g's
 * question is record 8 + g until more are added. Tests run GenerateQuizData on a path in a
 * temporary directory, then look at the file, the messages ScriptedHost recorded and the number of
 * files left. FileFaults makes chosen file operations fail; its state is shared by the whole
 * process and has to be reset between uses.
 */
#include "quiz_data/quiz_data_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "document/document.h"
#include "platform/byte_file.h"
#include "platform/cp932.h"
#include "quiz_data/quiz_data_check.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// The expected bytes below are written out by hand: code page 932 for the
// texts, each text byte exclusive-or 0xDF where it is scrambled.
constexpr char kKanaItem[] =  // あ / い う え お か
    "\x82\xA0\n\x82\xA2\n\x82\xA4\n\x82\xA6\n\x82\xA8\n\x82\xA9";
constexpr char kGenreWord[] = "\x83\x57\x83\x83\x83\x93\x83\x8B";  // ジャンル

// `bytes` must not be longer than `width`: the subtraction is unsigned and would wrap to a huge
// count, for which std::string throws.
std::string Padded(const std::string& bytes, std::size_t width) {
  return bytes + std::string(width - bytes.size(), ' ');
}

// Low byte first, so 11 gives 0B 00. It does its own splitting instead of calling the generator's
// code, so a wrong byte order there is noticed.
std::string Int16(int value) {
  return {static_cast<char>(value & 0xFF),
          static_cast<char>((value >> 8) & 0xFF)};
}

// Only the end of the record is filled up: 16 + 2 + 2 + 2 + 12 + 8 = 42 bytes of fields, then 214
// zeros. The name and the player file name must arrive at their full widths, or every later field
// shifts.
std::string Header(const std::string& name16, int count, int first,
                   const std::string& player12, const std::string& tag) {
  std::string record = name16 + std::string(2, '\0') + Int16(count) +
                       Int16(first) + player12 + tag;
  return record + std::string(256 - record.size(), '\0');
}

// `genre` counts from 0 and the name from 1: genre 0 gives the 8-byte word plus "1", 9 bytes, and
// 7 spaces.
std::string DefaultName16(int genre) {
  return Padded(std::string(kGenreWord) + std::to_string(genre + 1), 16);
}

// kKanaItem as a record. Its first character 82 A0 becomes 5D 7F, since 0x82 ^ 0xDF = 0x5D and
// 0xA0 ^ 0xDF = 0x7F; the pad stays plain spaces. The widths add up to 116 + 5 * 28 = 256.
const std::string kKanaRecord =
    Padded("\x5D\x7F", 116) + Padded("\x5D\x7D", 28) + Padded("\x5D\x7B", 28) +
    Padded("\x5D\x79", 28) + Padded("\x5D\x77", 28) + Padded("\x5D\x76", 28);

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

class QuizDataWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset here and in TearDown, so that a fault armed by one test cannot reach the next, even
    // when that test stopped early.
    FileFaults::Reset();
    path_ = dir_.File("QUIZ.KZQ");
    doc_.quiz_data_path = path_;
    for (int g = 0; g < kGenreCount; ++g) Add(g, kKanaItem);
  }
  void TearDown() override { FileFaults::Reset(); }

  // Inserts before the end marker, the last row, and so behind the questions the genre already
  // has.
  void Add(int genre, const std::string& item) {
    ListBox& list = doc_.List(genre);
    list.InsertString(list.Count() - 1, item);
  }
  // Overwrites row 0, the question SetUp added. Rows added later stay, so the genre holds only
  // this item as long as nothing else was inserted.
  void SetOnly(int genre, const std::string& item) {
    doc_.List(genre).SetText(0, item);
  }
  std::string Written() const { return GetFile(path_); }
  // The index counts the headers: 0 to 7 are the genres, 8 is the first question. The file is read
  // again on each call, so the result is that of the latest run.
  std::string Record(int index) const {
    return Written().substr(256 * index, 256);
  }
  // Shows leftovers: a temporary file that was not removed would raise the count above 1.
  int FilesInDir() const { return static_cast<int>(dir_.Names().size()); }

  TempDirectory dir_;
  std::string path_;
  Document doc_;
  ScriptedHost host_;
};

TEST_F(QuizDataWriterTest, WholeStandardFileByteForByte) {
  doc_.player_data_file_name = "SPRING.KZD";
  ASSERT_EQ(GenerateQuizData(doc_, 1, host_), GenerateResult::kWritten);
  std::string expected;
  // With one question per genre the first record numbers are simply 8, 9 and so on up to 15.
  for (int g = 0; g < 8; ++g)
    expected += Header(DefaultName16(g), 1, 8 + g, "SPRING.KZD  ", "KZAMOQDT");
  expected += Repeat(kKanaRecord, 8);
  EXPECT_EQ(Written(), expected);
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_EQ(host_.busy_texts,
            std::vector<std::string>{path_ + "を作成中です..."});
  EXPECT_FALSE(doc_.modified());
}

TEST_F(QuizDataWriterTest, HeaderNamesAndEmptyPlayerName) {
  // Eight double-byte characters, 16 bytes, exactly the width of the name field.
  const std::string name16 =
      "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB\x82\xAD";
  std::array<std::string, kGenreCount> names = doc_.GenreNames();
  names[1] = name16;
  doc_.SetGenreNames(names);
  ASSERT_EQ(GenerateQuizData(doc_, 1, host_), GenerateResult::kWritten);
  // Genre 1's default name is 9 bytes and takes 7 spaces; a 16-byte name
  // fills its field; the empty player name is 12 spaces everywhere.
  EXPECT_EQ(Record(0), Header(std::string(kGenreWord) + "1" + "       ", 1, 8,
                              "            ", "KZAMOQDT"));
  EXPECT_EQ(Record(1), Header(name16, 1, 9, "            ", "KZAMOQDT"));
  for (int g = 2; g < 8; ++g)
    EXPECT_EQ(Record(g).substr(22, 12), "            ") << g;
}

TEST_F(QuizDataWriterTest, FirstRecordIndexFollowsCounts) {
  const int counts[8] = {3, 5, 1, 1, 1, 1, 1, 1};
  for (int g = 0; g < 8; ++g)
    for (int i = 1; i < counts[g]; ++i) Add(g, kKanaItem);
  ASSERT_EQ(GenerateQuizData(doc_, 1, host_), GenerateResult::kWritten);
  const std::string file = Written();
  ASSERT_EQ(file.size(), 256u * 22);
  // Each entry is the one before plus that genre's count: 8, 8 + 3 = 11, 11 + 5 = 16, then steps
  // of one. The 14 questions and 8 headers make the 22 records checked above.
  const int first[8] = {8, 11, 16, 17, 18, 19, 20, 21};
  for (int g = 0; g < 8; ++g) {
    EXPECT_EQ(file.substr(256 * g + 18, 2), Int16(counts[g])) << g;
    EXPECT_EQ(file.substr(256 * g + 20, 2), Int16(first[g])) << g;
  }
  EXPECT_EQ(file.substr(256 * 8), Repeat(kKanaRecord, 14));
}

struct RecordCase {
  const char* name;
  std::string item;
  std::string record;
};

TEST_F(QuizDataWriterTest, QuestionRecordsByteForByte) {
  // Drops the question field and keeps the 140 bytes of the five choices, for cases that change
  // only the question.
  const std::string kana_choices = kKanaRecord.substr(116);
  // In the items below, substr(2) removes the two bytes of the question and keeps the line feed
  // and the choices. In the expected bytes 'A' becomes 0x9E, 'B' 0x9D and a space 0xFF, which is
  // what sets a space of the text apart from a pad space, 0x20.
  const RecordCase cases[] = {
      {"116-byte question has no pad",
       Repeat("\x82\xA0", 58) + std::string(kKanaItem).substr(2),
       Repeat("\x5D\x7F", 58) + kana_choices},
      {"2-byte choices take 26 spaces", kKanaItem, kKanaRecord},
      {"a space inside a text is scrambled",
       std::string("A B") + std::string(kKanaItem).substr(2),
       Padded("\x9E\xFF\x9D", 116) + kana_choices},
      {"28-byte choice and trailing space",
       std::string("\x82\xA0\n") + Repeat("A", 28) + "\nB \nC\nD\nE",
       Padded("\x5D\x7F", 116) + Repeat("\x9E", 28) + Padded("\x9D\xFF", 28) +
           Padded("\x9C", 28) + Padded("\x9B", 28) + Padded("\x9A", 28)},
  };
  for (const RecordCase& c : cases) {
    SetOnly(0, c.item);
    // check_chr is 0 because some cases hold single-byte characters and the warning is not the
    // subject here.
    ASSERT_EQ(GenerateQuizData(doc_, 0, host_), GenerateResult::kWritten)
        << c.name;
    EXPECT_EQ(Record(8), c.record) << c.name;
    // The question of the next genre must come out unchanged, which shows that a full field did
    // not spill over the end of its record.
    EXPECT_EQ(Record(9), kKanaRecord) << c.name;
  }
}

struct TypeCase {
  const char* name;
  // Only this one text varies, so a single choice in a single genre has to be enough to change the
  // type.
  std::string choice3;  // of genre 5's question
  int check_chr;
  bool warned;
  const char* tag;
};

TEST_F(QuizDataWriterTest, HalfWidthScanChoosesTheType) {
  const TypeCase cases[] = {
      {"all double-byte", "\x82\xA4", 1, false, "KZAMOQDT"},
      {"ASCII digit",
       "\x82\xA4"
       "1",
       1, true, "KZAMOQDX"},
      {"space", "\x82\xA4 \x82\xA4", 1, true, "KZAMOQDX"},
      {"half-width katakana", "\xB1", 1, true, "KZAMOQDX"},
      {"CheckChr 0", "1", 0, false, "KZAMOQDX"},
  };
  for (const TypeCase& c : cases) {
    host_ = ScriptedHost();
    SetOnly(4, std::string("\x82\xA0\n\x82\xA2\n\x82\xA4\n") + c.choice3 +
                   "\n\x82\xA8\n\x82\xA9");
    ASSERT_EQ(GenerateQuizData(doc_, c.check_chr, host_),
              GenerateResult::kWritten)
        << c.name;
    // Without a scripted answer the host does not cancel, so a case with a warning still ends in
    // kWritten. The last case is extended but shows nothing, because check_chr is off.
    ASSERT_EQ(host_.messages.size(), c.warned ? 1u : 0u) << c.name;
    if (c.warned) {
      EXPECT_EQ(host_.messages[0].title, "Vexlorm");
      EXPECT_EQ(host_.messages[0].buttons, MessageButtons::kOkCancel);
      // rfind with position 0 compares only at the start of the text, so this tests for a prefix.
      EXPECT_EQ(
          host_.messages[0].text.rfind("文中に半角が含まれているため、", 0),
          0u);
    }
    // The type belongs to the whole file: the tag at offset 34 has to be the same in all eight
    // headers, though only genre 5 was changed.
    for (int g = 0; g < 8; ++g)
      EXPECT_EQ(Record(g).substr(34, 8), c.tag) << c.name << g;
  }
}

TEST_F(QuizDataWriterTest, CancelledWarningWritesNothing) {
  PutFile(path_, "OLD");
  SetOnly(2, "Q1\nA\nB\nC\nD\nE");
  host_.message_answers = {MessageResult::kCancel};
  EXPECT_EQ(GenerateQuizData(doc_, 1, host_), GenerateResult::kCancelled);
  EXPECT_EQ(Written(), "OLD");
  // One file means that no temporary file was begun before the question was answered.
  EXPECT_EQ(FilesInDir(), 1);
  EXPECT_TRUE(host_.busy_texts.empty());
}

// One kind of file operation to make fail, with the message the user must then see.
struct FaultCase {
  FileOp op;
  const char* message;
  int after_rename;  // operations of this kind that come after the rename
};

TEST_F(QuizDataWriterTest, FailedCreateOrWriteKeepsTheOldFile) {
  // Enough records for several blocks, so that a write in the middle fails
  // too.
  doc_.List(0).InsertStrings(0, std::vector<std::string>(2000, kKanaItem));
  const FaultCase cases[] = {
      {FileOp::kCreate, "ファイルが作れません", 0},
      {FileOp::kWrite, "ファイルに書き込めません", 0},
      {FileOp::kFlush, "ファイルに書き込めません", 0},
      {FileOp::kSync, "ファイルに書き込めません", 1},  // the directory's sync
      {FileOp::kRename, "ファイルに書き込めません", 0},
  };
  for (const FaultCase& c : cases) {
    FileFaults::Reset();
    // A run without faults comes first. It supplies the complete new file for comparison and the
    // number of operations of this kind, so the loop below can fail each of them in turn.
    ASSERT_EQ(GenerateQuizData(doc_, 1, host_), GenerateResult::kWritten);
    const std::string made = Written();
    const int operations = FileFaults::Count(c.op);
    ASSERT_GE(operations, 1 + c.after_rename);
    for (int nth = 1; nth <= operations; ++nth) {
      host_ = ScriptedHost();
      // The old content is put down before the reset, so that nth counts from the start of the
      // generator's own operations.
      PutFile(path_, "OLD");
      FileFaults::Reset();
      FileFaults::FailAt(c.op, nth, false);
      EXPECT_NE(GenerateQuizData(doc_, 1, host_), GenerateResult::kWritten)
          << c.message << nth;
      EXPECT_EQ(host_.LastMessageText(),
                std::string(c.message) + "\nファイル名:" + path_);
      EXPECT_EQ(host_.messages.back().title, "エラー");
      // Before the rename the old file stays; after it the new file is
      // whole, and the failure to make it durable is still said.
      const bool renamed = nth > operations - c.after_rename;
      EXPECT_EQ(Written(), renamed ? made : "OLD") << c.message << nth;
      // Whatever the step that failed, the temporary file must be gone and only the target remain.
      EXPECT_EQ(FilesInDir(), 1) << c.message << nth;
    }
  }
}

struct RefusalCase {
  const char* name;
  int genre;
  std::string item;        // replaces the genre's question when not empty
  std::string genre_name;  // replaces the genre's name when not empty
  const char* message;
};

// Each length case is one byte over its field: 117 for 116, 29 for 28, 17 for 16. The byte 0xFF is
// refused because 0xFF ^ 0xDF is 0x20, which in the file looks like a pad space.
TEST_F(QuizDataWriterTest, RefusesWhatAReaderWouldMisread) {
  const std::string g3 = "ジャンル3「ジャンル3」";
  const RefusalCase cases[] = {
      {"117-byte question", 2, Repeat("A", 117) + "\nA\nB\nC\nD\nE", "",
       "の2問目: 問題文が116バイトを超えています"},
      {"29-byte choice", 2, "Q\nA\n" + Repeat("B", 29) + "\nC\nD\nE", "",
       "の2問目: 選択肢2が28バイトを超えています"},
      {"text ends inside a character", 2, "Q\nA\nB\nC\n\x82\xA0\x82\nE", "",
       "の2問目: 選択肢4が全角文字の途中で終わっています"},
      {"last text ends inside a character", 2, "Q\nA\nB\nC\nD\nE\x82", "",
       "の2問目: 選択肢5が全角文字の途中で終わっています"},
      {"byte that scrambles to a space", 2, "Q\nA\nB\nC\nD\nE\xFF", "",
       "の2問目: 選択肢5に使えないバイト(0xFF)があります"},
      {"empty text", 2, "Q\n\nB\nC\nD\nE", "", "の2問目: 選択肢1が空です"},
      {"five texts", 2, "Q\nA\nB\nC\nD", "",
       "の2問目: 問題文と5つの選択肢がそろっていません"},
      {"17-byte genre name", 2, "", Repeat("N", 17),
       ": ジャンル名が16バイトを超えています"},
      {"genre name ends inside a character", 2, "", "N\x82",
       ": ジャンル名が全角文字の途中で終わっています"},
  };
  for (const RefusalCase& c : cases) {
    host_ = ScriptedHost();
    // A new document per case, so that a bad genre name or item does not carry over into the next
    // one.
    Document doc;
    doc.quiz_data_path = path_;
    for (int g = 0; g < kGenreCount; ++g) {
      doc.List(g).InsertString(0, kKanaItem);
      // The bad item goes behind a good one, so the message has to say question 2, which shows
      // that questions are counted from 1 within their genre.
      if (g == c.genre && !c.item.empty()) doc.List(g).InsertString(1, c.item);
    }
    std::string shown_name = g3;
    if (!c.genre_name.empty()) {
      std::array<std::string, kGenreCount> names = doc.GenreNames();
      names[c.genre] = c.genre_name;
      doc.SetGenreNames(names);
      shown_name =
          "ジャンル3「" +
          (c.genre_name == "N\x82" ? std::string("N\uFFFD") : c.genre_name) +
          "」";
    }
    PutFile(path_, "OLD");
    EXPECT_EQ(GenerateQuizData(doc, 1, host_), GenerateResult::kRefused)
        << c.name;
    EXPECT_EQ(host_.LastMessageText(), shown_name + c.message) << c.name;
    EXPECT_EQ(Written(), "OLD") << c.name;
  }
}

// A large set: the file is the one the record-by-record builder makes, the
// type follows one text late in the set, and of two problems far apart the
// earlier one is named.
TEST_F(QuizDataWriterTest, LargeSetIsBuiltAsRecordByRecord) {
  for (int g = 0; g < kGenreCount; ++g) {
    std::vector<std::string> items;
    for (int i = 0; i < 3000; ++i) {
      // Texts of varied lengths, double-byte characters only.
      std::string question = Repeat("\x82\xA0", 1 + (i * 7 + g) % 58);
      // The question above has 1 to 58 double-byte characters, 2 to 116 bytes, and the choices
      // have 1 to 14, at most 28 bytes. The lengths reach the full width of their fields without
      // passing it, and differ between neighbouring records, so a misplaced record shows.
      items.push_back(question + "\n" + Repeat("\x82\xA2", 1 + i % 14) +
                      "\n\x82\xA4\n\x82\xA6\n\x82\xA8\n" +
                      Repeat("\x88\x9F", 1 + (i + g) % 14));
    }
    doc_.List(g).InsertStrings(0, items);
  }
  ASSERT_EQ(GenerateQuizData(doc_, 0, host_), GenerateResult::kWritten);
  EXPECT_EQ(Written(), BuildQuizData(doc_, QuizDataType::kStandard));

  // One single-byte character in the last genre makes the set extended.
  doc_.List(7).SetText(2900,
                       "\x82\xA0"
                       "1\nB\nC\nD\nE\nF");
  // The changed text comes after more than 20,000 purely double-byte questions, so the type cannot
  // be settled from the first part of the set.
  ASSERT_EQ(GenerateQuizData(doc_, 0, host_), GenerateResult::kWritten);
  EXPECT_EQ(Written(), BuildQuizData(doc_, QuizDataType::kExtended));

  doc_.List(6).SetText(2500, "Q\nA\nB\nC\nD");
  // Rows count from 0 and messages from 1: row 100 of list 1 is question 101 of genre 2. It is set
  // after the problem in list 6 but comes earlier in the walk, so it must be the one named.
  doc_.List(1).SetText(100, "Q\nA\n\nC\nD\nE");
  PutFile(path_, "OLD");
  EXPECT_EQ(GenerateQuizData(doc_, 0, host_), GenerateResult::kRefused);
  EXPECT_EQ(host_.LastMessageText(),
            "ジャンル2「ジャンル2」の101問目: 選択肢2が空です");
  // With the earlier problem mended, the later one has to be found, row 2500 of list 6.
  doc_.List(1).SetText(100, "Q\nA\nB\nC\nD\nE");
  EXPECT_EQ(GenerateQuizData(doc_, 0, host_), GenerateResult::kRefused);
  EXPECT_EQ(host_.LastMessageText(),
            "ジャンル7「ジャンル7」の2501問目: "
            "問題文と5つの選択肢がそろっていません");
  EXPECT_EQ(Written(), "OLD");
}

// Random questions whose texts cross the 64-byte steps of the check, made
// of lead bytes of both ranges, ASCII, bytes that only follow a lead and
// 0xFF, with one text of most of them left as it came: the problems found
// are those of stepping through each text's characters, and a set without
// problems is written as the record-by-record builder writes it, with the
// type the width scan gives.
TEST_F(QuizDataWriterTest, CheckFindsWhatSteppingThroughCharactersFinds) {
  // A fixed seed, with plain remainders instead of library distributions, gives the same texts on
  // each run and with each standard library.
  std::mt19937 random(1220);
  // 0x81, 0x9F, 0xE0 and 0xFC are the ends of the two lead byte ranges; 0xA0 and 0xFD lie just
  // outside them, where a wrong comparison would show.
  const char kinds[] = {'\x81', '\x9F', '\xE0', '\xFC', '\x88', '\x40',
                        'a',    '\xA0', '\xFD', ' ',    '\xFF'};
  // `most` is the largest size in bytes. A clean text is put together from whole characters;
  // otherwise raw bytes are strung together, and a lead byte may end up anywhere, even last.
  const auto random_text = [&](std::size_t most, bool clean) {
    std::string text;
    const std::size_t size = random() % (most + 1);
    while (text.size() < size) {
      const char byte = kinds[random() % std::size(kinds)];
      if (!clean) {
        text += byte;
      } else if (IsLeadByte(byte) && text.size() + 2 <= size) {
        text += byte;
        // The second byte is itself a lead byte value, so a check that loses its place within the
        // characters would take it for the start of another one.
        text += '\x9F';
      } else if (!IsLeadByte(byte) && byte != '\xFF') {
        text += byte;
      } else if (text.size() + 1 == size) {
        // One byte is left and the byte drawn cannot fill it, so a plain letter does. With more
        // room, a drawn 0xFF adds nothing and the loop draws again.
        text += 'b';
      }
    }
    // An empty text would be a problem of its own, which the expected list below does not cover.
    return text.empty() ? std::string("c") : text;
  };
  for (const bool clean : {false, true}) {
    Document doc;
    doc.quiz_data_path = path_;
    std::vector<QuizDataProblem> expected;
    for (int g = 0; g < kGenreCount; ++g) {
      std::vector<std::string> items;
      for (int i = 0; i < 400; ++i) {
        // At most one text of an item may have a problem, so that each
        // problem is the only one the check has to see.
        const int dirty = clean ? -1 : static_cast<int>(random() % 8);
        // A dirty value of 6 or 7 matches none of the six texts, so about a quarter of the items
        // in the mixed set stay without a problem.
        std::string item;
        for (int f = 0; f < 6; ++f) {
          const std::string text = f == dirty
                                       ? random_text(f == 0 ? 120 : 30, false)
                                       : random_text(f == 0 ? 116 : 28, true);
          if (f > 0) item += '\n';
          item += text;
          // The first problem of the text, stepping through its characters.
          std::optional<QuizDataProblemKind> kind;
          // Length is tested first and the loops below stop once `kind` is set, so a text with
          // several problems is expected under one kind only. In 61 FF 81 the cut character is
          // reported and not the 0xFF.
          if (text.size() > (f == 0 ? 116u : 28u))
            kind = QuizDataProblemKind::kTextTooLong;
          // Steps by character: after a lead byte the next byte is skipped whatever its value. 81
          // 81 is one whole character, while 81 81 81 ends inside the second.
          for (std::size_t at = 0; !kind && at < text.size(); ++at) {
            if (IsLeadByte(text[at])) {
              if (at + 1 == text.size())
                kind = QuizDataProblemKind::kTextEndsInsideCharacter;
              ++at;
            }
          }
          // Looks at the byte where each character starts; a second byte is stepped over and not
          // compared.
          for (std::size_t at = 0; !kind && at < text.size(); ++at) {
            if (text[at] == '\xFF')
              kind = QuizDataProblemKind::kTextHoldsMaskedSpace;
            if (IsLeadByte(text[at])) ++at;
          }
          // Genre, question and field are counted from 0 and pushed in the order of the walk. The
          // comparison below goes entry by entry, so the check has to report in this same order.
          if (kind) expected.push_back({*kind, g, i, f});
        }
        items.push_back(item);
      }
      doc.List(g).InsertStrings(0, items);
    }
    const std::vector<QuizDataProblem> found = FindQuizDataProblems(doc, false);
    // An assertion that ends the test, because the loop indexes both vectors with the same k.
    ASSERT_EQ(found.size(), expected.size()) << clean;
    for (std::size_t k = 0; k < found.size(); ++k) {
      EXPECT_EQ(found[k].kind, expected[k].kind) << k;
      EXPECT_EQ(found[k].genre, expected[k].genre) << k;
      EXPECT_EQ(found[k].question, expected[k].question) << k;
      EXPECT_EQ(found[k].field, expected[k].field) << k;
    }
    if (clean) {
      ASSERT_TRUE(expected.empty());
      ASSERT_EQ(GenerateQuizData(doc, 0, host_), GenerateResult::kWritten);
      // GenerateQuizData settles the type during its check, while ScanQuizDataType is a separate
      // walk; equal files show that the two agree.
      EXPECT_EQ(Written(), BuildQuizData(doc, ScanQuizDataType(doc)));
    } else {
      EXPECT_GT(expected.size(), 800u);  // the texts do find every kind
    }
  }
}

TEST_F(QuizDataWriterTest, RecordNumbersMustFitSixteenBits) {
  // 32,760 questions make records 0..32767: the largest file there is.
  std::vector<std::string> many(32760 - 8, kKanaItem);
  doc_.List(0).InsertStrings(0, many);
  ASSERT_EQ(GenerateQuizData(doc_, 1, host_), GenerateResult::kWritten);
  EXPECT_EQ(Written().size(), 256u * 32768);

  // One more anywhere pushes the last question, genre 8's, past the limit.
  Add(1, kKanaItem);
  PutFile(path_, "OLD");
  EXPECT_EQ(GenerateQuizData(doc_, 1, host_), GenerateResult::kRefused);
  // The message names the question whose record number no longer fits, not the one that was added.
  EXPECT_EQ(host_.LastMessageText(),
            "ジャンル8「ジャンル8」の1問目: "
            "問題が多すぎます(全ジャンルで32760問まで)");
  EXPECT_EQ(Written(), "OLD");
}

}  // namespace
}  // namespace vexlorm
