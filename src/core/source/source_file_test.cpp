/*
 * Drives the source file's save, load, prompt and dialog functions against real files in a
 * temporary directory, with a scripted host that supplies the answers and records messages,
 * dialogs and busy texts. The expected bytes are built by SourceText independently of the writer,
 * so the format is checked from outside as well as by loading back what was saved. File faults are
 * shared static state, so the fixture resets them before and after each test. A document's lists
 * end in a marker entry, which the helpers Add and Questions work around. Failure tests look at
 * three things together: the file on disk, the document, and what the user was told.
 */
#include "source/source_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/question_item.h"
#include "platform/byte_file.h"
#include "platform/cp932_convert.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// The first line a source file must carry. It is compared exactly: DamagedFilesAreRefused changes
// the case of one letter and expects a refusal.
constexpr char kHeader[] = "KZX - Source file for 'KEZAMO' - 1.00";

// Keeps the last status and title text the document sent, and counts the genre name updates, so
// that a test can tell one refresh from two. ShowGenre records nothing because no test here looks
// at it.
class RecordingView : public DocumentView {
 public:
  std::string status;
  std::string title;
  int genre_names_changed = 0;
  void SetStatusText(const std::string& text) override { status = text; }
  void GenreNamesChanged() override { ++genre_names_changed; }
  void ShowGenre(int) override {}
  void SetTitleText(const std::string& text) override { title = text; }
};

// The text must have a code page 932 form: value() on an empty result ends the test with an
// exception, so characters such as 😀 cannot go through here.
std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

// Six texts, the question and its five choices, joined by line feeds. There is none after the last
// text; SourceText adds it when it lays out the file.
std::string Item(const std::string& question) {
  return question + "\nA\nB\nC\nD\nE";
}

// One genre for SourceText. The count line comes from items.size(), so a test that needs a wrong
// count has to edit the finished bytes. An empty name stands for the default one.
struct GenreText {
  std::string name;
  std::vector<std::string> items;
};

// A source file as the writer lays it out; genres not given are empty and
// carry their default names.
std::string SourceText(const std::string& quiz, const std::string& player,
                       std::vector<GenreText> genres, const char* eol = "\n") {
  // Fills up the genres the caller left out, since a file lists all of them; the added ones are
  // empty, which gives the default name and a count of 0.
  genres.resize(kGenreCount);
  std::string out = std::string(kHeader) + eol + quiz + eol + player + eol;
  for (int g = 0; g < kGenreCount; ++g) {
    const GenreText& genre = genres[g];
    out += (genre.name.empty() ? DefaultGenreName(g) : genre.name) + eol;
    out += std::to_string(genre.items.size()) + eol;
    for (const std::string& item : genre.items) {
      std::string lines = item;
      // Items are joined by single line feeds, so for CR LF those inside an item have to be
      // replaced too. Stepping on by 2 assumes a two-byte line end and passes the new LF: in
      // "A\nB" the LF at 1 becomes CR LF and the search goes on at 3. A smaller step would find
      // the same LF again and never finish.
      if (std::string(eol) != "\n") {
        std::string::size_type at = 0;
        while ((at = lines.find('\n', at)) != std::string::npos) {
          lines.replace(at, 1, eol);
          at += 2;
        }
      }
      out += lines + eol;
    }
  }
  return out;
}

// Leaves out the last entry, the end-of-data marker, so that results compare directly with the
// items a test put in. The list must hold at least that marker, or the end iterator would be
// stepped back past the start.
std::vector<std::string> Questions(const Document& doc, int genre) {
  const auto& entries = doc.List(genre).Entries();
  return std::vector<std::string>(entries.begin(), entries.end() - 1);
}

// An emptied list still has a Count() of 1, the marker. The count is asserted before Text(0) is
// read; a failed assertion leaves this helper only, and the calling test goes on.
void ExpectEmptyWithDefaultNames(const Document& doc) {
  for (int g = 0; g < kGenreCount; ++g) {
    EXPECT_EQ(doc.GenreName(g), DefaultGenreName(g));
    ASSERT_EQ(doc.List(g).Count(), 1);
    EXPECT_EQ(doc.List(g).Text(0), kEndOfDataMarker);
  }
  EXPECT_FALSE(doc.modified());
}

// The view is declared before the document that points to it, so the document is destroyed first
// and never outlives its view.
class SourceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An armed fault or a count left by another test would change which operation fails here.
    FileFaults::Reset();
    doc_.SetView(&view_);
  }
  void TearDown() override { FileFaults::Reset(); }

  void Add(int genre, std::vector<std::string> items) {
    ListBox& list = doc_.List(genre);
    // Inserts in front of the marker, which has to stay last: in an empty list Count() is 1, so
    // the first items go in at 0. Repeated calls for one genre append in order.
    list.InsertStrings(list.Count() - 1, std::move(items));
  }
  // The whole text of a file error box: the message, then the path on a line of its own. Tests
  // compare against it exactly, so a changed label shows up as a failure.
  std::string FileError(const std::string& message,
                        const std::string& path) const {
    return message + "\nファイル名:" + path;
  }

  TempDirectory dir_;
  ScriptedHost host_;
  RecordingView view_;
  Document doc_;
};

TEST_F(SourceFileTest, SaveWritesEveryLineAndLoadGivesTheDocumentBack) {
  // Only genres 0 and 2 get names of their own, one in code page 932 and one in ASCII; the others
  // keep their defaults. Genre names and items are held as code page 932 bytes, while the quiz
  // data path below is UTF-8.
  std::array<std::string, kGenreCount> names;
  for (int g = 0; g < kGenreCount; ++g) names[g] = DefaultGenreName(g);
  names[0] = Sjis("歴史");
  names[2] = "Sports";
  doc_.SetGenreNames(names);
  const std::string fuji =
      Sjis("富士山の高さは？\n3776m\n3000m\n4000m\n2000m\n5000m");
  Add(0, {Item("Q1"), fuji});
  Add(2, {Item("Z")});
  doc_.quiz_data_path = dir_.File("データ.KZQ");
  doc_.player_data_file_name = "PLAYER.KZD";
  doc_.SetModified(true);
  const std::string path = dir_.File("OUT.KZX");

  ASSERT_EQ(SaveSource(doc_, host_, path), SaveResult::kSaved);

  // An empty genre writes its name and "0", nothing else.
  EXPECT_EQ(GetFile(path),
            SourceText(
                Sjis(dir_.File("データ.KZQ")), "PLAYER.KZD",
                {{names[0], {Item("Q1"), fuji}}, {}, {"Sports", {Item("Z")}}}));
  EXPECT_FALSE(doc_.modified());
  EXPECT_EQ(host_.busy_texts,
            std::vector<std::string>{path + "を保存しています..."});
  // The busy text must be taken down again by the time the save returns; a depth above 0 would
  // mean an unmatched start.
  EXPECT_EQ(host_.busy_depth, 0);
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_NE(view_.status.find("総問題数 3問"), std::string::npos);

  Document loaded;
  RecordingView loaded_view;
  loaded.SetView(&loaded_view);
  // Set beforehand so that the cleared flag checked after the load is the load's own doing and not
  // the state of a new document.
  loaded.SetModified(true);
  ASSERT_EQ(LoadSource(loaded, host_, path), SourceLoadResult::kLoaded);
  EXPECT_EQ(loaded.GenreNames(), names);
  for (int g = 0; g < kGenreCount; ++g)
    EXPECT_EQ(Questions(loaded, g), Questions(doc_, g)) << g;
  EXPECT_EQ(loaded.quiz_data_path, dir_.File("データ.KZQ"));
  EXPECT_EQ(loaded.player_data_file_name, "PLAYER.KZD");
  EXPECT_FALSE(loaded.modified());
  // A load also puts the user at the start: genre 0 current, with the caret and the selection on
  // its first entry.
  EXPECT_EQ(loaded.current_genre(), 0);
  EXPECT_EQ(loaded.List(0).Caret(), 0);
  EXPECT_TRUE(loaded.List(0).IsSelected(0));
  EXPECT_EQ(host_.busy_texts.back(), path + "を開いています...");
  EXPECT_EQ(host_.busy_depth, 0);
  // The view rewrites the names once for the clearing and once for the file.
  EXPECT_EQ(loaded_view.genre_names_changed, 2);
}

// An untitled document saved for the first time proposes the data file
// names from its new path: lines 2 and 3.
TEST_F(SourceFileTest, FirstSaveRecordsTheDerivedDataFileNames) {
  struct Case {
    std::string path;         // relative paths are inside the test directory
    std::string quiz_line;    // UTF-8; the file holds it in code page 932
    std::string player_line;  // UTF-8 as well
  };
  // The save creates the file but is not relied on to create its directory, so the one with no
  // code page 932 form has to be there first.
  std::filesystem::create_directory(dir_.File("😀"));
  // The player name keeps at most 8 bytes before its extension, counted in code page 932:
  // "spring-festival" becomes "spring-f", and "表計算ファイル" becomes the four two-byte characters
  // "表計算フ". With ".KZD" that makes the 12 bytes the line can hold. The extension is replaced
  // whatever its case, as the ".kzx" case shows.
  const std::vector<Case> cases = {
      {"C:\\Q\\SPRING.KZX", "C:\\Q\\SPRING.KZQ", "SPRING.KZD"},
      {dir_.File("spring-festival.KZX"), dir_.File("spring-festival.KZQ"),
       "spring-f.KZD"},
      {dir_.File("表計算ファイル.kzx"), dir_.File("表計算ファイル.KZQ"),
       "表計算フ.KZD"},
      // The directory has no code page 932 form: line 2 stays empty, and the
      // same names are derived again from this path when needed.
      {dir_.File("😀/quiz.KZX"), "", "quiz.KZD"},
  };
  // A backslash is an ordinary character in a file name here, so "C:\Q\SPRING.KZX" is a relative
  // path and lands in the working directory. Moving into the temporary directory keeps that file
  // out of the way, and the old directory is put back at the end.
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Document doc;
    doc.source_path = c.path;
    ASSERT_EQ(SaveSource(doc, host_, c.path), SaveResult::kSaved)
        << host_.LastMessageText();
    const std::string text = GetFile(c.path);
    const std::string expected_start = std::string(kHeader) + "\n" +
                                       Sjis(c.quiz_line) + "\n" +
                                       Sjis(c.player_line) + "\n";
    EXPECT_EQ(text.substr(0, expected_start.size()), expected_start);
    Document reloaded;
    ASSERT_EQ(LoadSource(reloaded, host_, c.path), SourceLoadResult::kLoaded);
    // For the last case this expects an empty path: the name that could not be encoded is absent
    // from the file, not replaced by a damaged one.
    EXPECT_EQ(reloaded.quiz_data_path, c.quiz_line);
  }
  ASSERT_EQ(::chdir(cwd), 0);
}

// Line 2 is decoded to a path on loading; saving must not encode it again
// while it is unchanged, since characters with two codes would come back
// under the other one.
TEST_F(SourceFileTest, LoadAndSaveKeepTheQuizDataPathLineAsItWas) {
  const std::string path = dir_.File("KEEP.KZX");
  const std::string lines[] = {
      "C:\\Q\\\xED\x40.KZQ",          // 纊 under NEC's IBM selection
      "C:\\Q\\\x87\x90\xFA\x5C.KZQ",  // ≒ under NEC's row 13, then 纊
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(testing::PrintToString(line));
    const std::string bytes =
        SourceText(line, "Q.KZD", {{"G", {Item("\xED\x40")}}});
    PutFile(path, bytes);
    Document doc;
    ASSERT_EQ(LoadSource(doc, host_, path), SourceLoadResult::kLoaded)
        << host_.LastMessageText();
    ASSERT_EQ(SaveSource(doc, host_, path), SaveResult::kSaved)
        << host_.LastMessageText();
    EXPECT_EQ(GetFile(path), bytes);
  }
  // A path changed after loading is written as it encodes.
  PutFile(path, SourceText(lines[0], "Q.KZD", {}));
  Document doc;
  ASSERT_EQ(LoadSource(doc, host_, path), SourceLoadResult::kLoaded);
  // Now the line kept from loading no longer belongs to the path, and writing it would bring back
  // the old name. The expected line therefore comes from Sjis and not from the loaded bytes.
  doc.quiz_data_path = "C:\\Q\\纊2.KZQ";
  ASSERT_EQ(SaveSource(doc, host_, path), SaveResult::kSaved);
  EXPECT_EQ(GetFile(path), SourceText(Sjis("C:\\Q\\纊2.KZQ"), "Q.KZD", {}));
}

TEST_F(SourceFileTest, QuizDataPathWithoutCp932FormIsNotSaved) {
  const std::string path = dir_.File("QUIZ.KZX");
  // Content that no save would produce, so that even a partial write over the target would be
  // noticed.
  PutFile(path, "old");
  doc_.source_path = path;
  doc_.quiz_data_path = dir_.File("😀.KZQ");
  doc_.player_data_file_name = "QUIZ.KZD";
  doc_.SetModified(true);
  EXPECT_EQ(SaveSource(doc_, host_, path), SaveResult::kFailed);
  EXPECT_EQ(GetFile(path), "old");
  EXPECT_TRUE(doc_.modified());
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].title, "エラー");
  EXPECT_NE(host_.LastMessageText().find("シフトJIS"), std::string::npos);
  EXPECT_NE(host_.LastMessageText().find(dir_.File("😀.KZQ")),
            std::string::npos);
  EXPECT_EQ(host_.busy_depth, 0);
}

TEST_F(SourceFileTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag) {
  // Fails the nth operation of kind op, counted from the reset just before the save. Failing to
  // create the file has its own message; failures from the first write up to the rename share
  // another.
  struct Case {
    FileOp op;
    int nth;
    const char* message;
  };
  const Case cases[] = {
      {FileOp::kCreate, 1, "ファイルが開けません"},
      {FileOp::kWrite, 1, "ファイルに書き込めません"},
      {FileOp::kWrite, 3, "ファイルに書き込めません"},  // well inside the file
      {FileOp::kFlush, 1, "ファイルに書き込めません"},
      {FileOp::kSync, 1, "ファイルに書き込めません"},
      {FileOp::kRename, 1, "ファイルに書き込めません"},
  };
  // Enough questions for several blocks of writes.
  std::vector<std::string> items;
  // About 489,000 bytes in all, so that a third write takes place and its failure comes after
  // earlier blocks have been written.
  for (int i = 0; i < 20000; ++i)
    items.push_back(Item("Question " + std::to_string(i)));
  Add(3, items);
  const std::string path = dir_.File("OLD.KZX");
  const std::string old_bytes = SourceText("", "", {{"old", {Item("kept")}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int>(c.op) << " #" << c.nth);
    PutFile(path, old_bytes);
    doc_.SetModified(true);
    host_.messages.clear();
    FileFaults::Reset();
    FileFaults::FailAt(c.op, c.nth, false);
    EXPECT_EQ(SaveSource(doc_, host_, path), SaveResult::kFailed);
    // Shows that the save got as far as the armed operation. Without this, a case whose fault was
    // never reached could fail for another reason and still look right.
    ASSERT_GE(FileFaults::Count(c.op), c.nth);
    EXPECT_EQ(GetFile(path), old_bytes);
    // The old file must be alone in the directory: a leftover temporary file would show up as a
    // second name.
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"OLD.KZX"});
    EXPECT_TRUE(doc_.modified());
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, FileError(c.message, path));
    EXPECT_EQ(host_.messages[0].icon, MessageIcon::kWarning);
    EXPECT_EQ(host_.busy_depth, 0);
  }
  FileFaults::Reset();
  // The same document saves once the faults are gone, and all its questions load back, so the
  // failed attempts took nothing from it.
  ASSERT_EQ(SaveSource(doc_, host_, path), SaveResult::kSaved);
  Document saved;
  ASSERT_EQ(LoadSource(saved, host_, path), SourceLoadResult::kLoaded);
  EXPECT_EQ(Questions(saved, 3), items);
}

// Files written with other line ends, or at the limits of their lines, load
// as the same document as the plain file.
TEST_F(SourceFileTest, VariantsOfOneFileLoadTheSame) {
  // The longest lines a CR LF file can carry are one byte shorter.
  auto genres_with = [](std::size_t question_bytes, std::size_t choice_bytes) {
    const std::string choice(choice_bytes, 'c');
    return std::vector<GenreText>{{"First", {Item("Q1"), Item("Q2")}},
                                  {},
                                  {Sjis("第三"),
                                   {std::string(question_bytes, 'q') + "\n" +
                                    choice + "\nB\nC\nD\n" + choice}}};
  };
  // 299 and 129 bytes are the longest question and choice lines accepted; DamagedFilesAreRefused
  // has 300 and 130 refused. A CR counts towards the limit although it is dropped from the text,
  // hence 298 and 128 for the CR LF file.
  const std::vector<GenreText> longest = genres_with(299, 129);
  const std::vector<GenreText> shorter = genres_with(298, 128);
  const std::string plain =
      SourceText("C:\\Q\\SPRING.KZQ", "123456789012", longest);
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<GenreText> genres;
  };
  // The plain file ends with the last genre's count, "0" and a line feed, so cutting one byte
  // leaves a count line ended by the end of the file. Text after that genre is not an error.
  const Case cases[] = {
      {"LF, longest lines", plain, longest},
      {"CR LF, longest lines",
       SourceText("C:\\Q\\SPRING.KZQ", "12345678901", shorter, "\r\n"),
       shorter},
      {"no LF at the end", plain.substr(0, plain.size() - 1), longest},
      {"more lines after the last genre", plain + "extra\nlines\n", longest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.File("V.KZX");
    PutFile(path, c.bytes);
    Document doc;
    ASSERT_EQ(LoadSource(doc, host_, path), SourceLoadResult::kLoaded)
        << host_.LastMessageText();
    EXPECT_EQ(doc.quiz_data_path, "C:\\Q\\SPRING.KZQ");
    // The CR LF file has room for only 11 bytes of player name, so the comparison stops at the
    // part both names share.
    EXPECT_EQ(doc.player_data_file_name.substr(0, 11), "12345678901");
    EXPECT_EQ(doc.GenreName(0), "First");
    EXPECT_EQ(doc.GenreName(2), Sjis("第三"));
    EXPECT_EQ(Questions(doc, 0), c.genres[0].items);
    EXPECT_EQ(Questions(doc, 2), c.genres[2].items);
    EXPECT_EQ(doc.TotalQuestionCount(), 3);
  }
}

// Lines with a CR or a NUL at any place of their question block, in a file
// many times larger than one read of the reader, load as their texts: each
// CR dropped, each text ended at its NUL.
TEST_F(SourceFileTest, MendedLinesAnywhereInABlockLoadAsTheirTexts) {
  std::vector<std::string> raw, expected;
  for (int i = 0; i < 6000; ++i) {
    std::vector<std::string> texts;
    for (int f = 0; f < kFieldCount; ++f)
      texts.push_back("T" + std::to_string(i) + "." + std::to_string(f) +
                      std::string(static_cast<std::size_t>(i % 37), 'x'));
    std::vector<std::string> lines = texts;
    // The mended line moves through the six fields, every seventh question stays plain, and odd
    // and even questions get different damage. With lengths repeating every 37 questions, each
    // combination comes round once in 7 * 2 * 37 = 518, which spreads the damage over many offsets
    // in the reader's blocks.
    const int mended = i % 7;  // 6: none
    if (mended < kFieldCount) {
      // The CR goes in after the leading "T", inside the text and not at its end. The other form
      // needs an explicit length, since a plain literal would stop at its first NUL; the CR behind
      // that NUL must vanish with the tail.
      if (i % 2)
        lines[mended].insert(1, "\r");
      else
        lines[mended] += std::string("\0tail\r", 7);
    }
    raw.push_back(JoinItem(lines));
    expected.push_back(JoinItem(texts));
  }
  const std::string path = dir_.File("MENDED.KZX");
  PutFile(path, SourceText("", "P.KZD", {{"G", raw}}));
  Document doc;
  ASSERT_EQ(LoadSource(doc, host_, path), SourceLoadResult::kLoaded)
      << host_.LastMessageText();
  EXPECT_EQ(Questions(doc, 0), expected);
}

// Damaged files are refused as a whole; the document is left empty with the
// default genre names, whatever it held before.
// A set whose file is several megabytes is read into blocks of their own
// kind; every question comes back, and the blocks go when the set does.
TEST_F(SourceFileTest, LargeSetLoadsBackWhole) {
  for (int g = 0; g < kGenreCount; ++g) {
    std::vector<std::string> items;
    // Each question takes about 86 bytes, so 80,000 of them make roughly 6.9 million. The varying
    // run of letters keeps questions from lining up with block ends in a fixed pattern.
    for (int i = 0; i < 10000; ++i)
      items.push_back(Item("Question " + std::to_string(g) + "." +
                           std::to_string(i) + std::string(40 + i % 41, 'q')));
    Add(g, items);
  }
  const std::string path = dir_.File("LARGE.KZX");
  ASSERT_EQ(SaveSource(doc_, host_, path), SaveResult::kSaved);
  // Guards the premise of the test: if the items were made shorter, the file could drop below the
  // size it is meant to exercise.
  ASSERT_GT(GetFile(path).size(), 6u << 20);

  // Held by pointer so that the document can be destroyed inside the test body, after its entries,
  // markers included, have been compared.
  auto loaded = std::make_unique<Document>();
  ASSERT_EQ(LoadSource(*loaded, host_, path), SourceLoadResult::kLoaded);
  for (int g = 0; g < kGenreCount; ++g)
    EXPECT_EQ(loaded->List(g).Entries(), doc_.List(g).Entries()) << g;
  loaded.reset();
}

TEST_F(SourceFileTest, DamagedFilesAreRefused) {
  const std::string good =
      SourceText("", "P.KZD", {{"G", {Item("Q1"), Item("Q2")}}});
  // Everything from the first genre's name on. with_player puts new leading lines before it, so
  // that only the player name, and the line ends around it, differ from a good file.
  const std::string tail = good.substr(good.find("G\n"));
  auto with_player = [&](const std::string& player, const char* eol) {
    return std::string(kHeader) + eol + eol + player + eol + tail;
  };
  // Replaces the single digit of the first count. With "3", the third question swallows the six
  // lines of the next three genres; the eight lines left serve four genres where seven are due,
  // and the file runs out.
  auto with_count = [&](const std::string& count) {
    std::string bytes = good;
    return bytes.replace(bytes.find("G\n2\n") + 2, 1, count);
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The long count becomes 2147483647 in ParseSourceCount, still far beyond the file's size. The
  // cut at "Q2" plus 6 keeps "Q2", "A" and "B", three of six texts. The cut before genre 4's name
  // leaves four complete genres, so a file that ends cleanly between genres is refused too.
  const Case cases[] = {
      {"empty file", ""},
      {"one letter of the header in another case",
       "KZX - Source file for 'KEZAMo' - 1.00\n" +
           good.substr(good.find('\n') + 1)},
      {"header only", std::string(kHeader) + "\n"},
      {"player name of 13 bytes", with_player("1234567890123", "\n")},
      {"player name of 12 bytes and CR LF",
       with_player("123456789012", "\r\n")},
      {"question line of 300 bytes",
       SourceText("", "",
                  {{"G", {std::string(300, 'q') + "\nA\nB\nC\nD\nE"}}})},
      {"choice line of 130 bytes",
       SourceText("", "",
                  {{"G", {"Q\nA\nB\n" + std::string(130, 'c') + "\nD\nE"}}})},
      {"count larger than the questions that follow", with_count("3")},
      {"count beyond anything the file could hold",
       with_count("99999999999999999999999")},
      {"file cut inside the last question",
       good.substr(0, good.find("Q2") + 6)},
      {"file cut after four genres",
       good.substr(0, good.find(DefaultGenreName(4)))},
      {"quiz data path that is not code page 932",
       std::string(kHeader) + "\nC:\\\x80.KZQ\nP.KZD\n" + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.File("BAD.KZX");
    PutFile(path, c.bytes);
    // Fills the document again before each case, because the previous failed load emptied it.
    // Otherwise the checks for an empty document would pass even if this load had touched nothing.
    Add(1, {Item("before")});
    std::array<std::string, kGenreCount> names;
    names.fill("name");
    doc_.SetGenreNames(names);
    doc_.quiz_data_path = "x";
    doc_.SetModified(true);
    host_.messages.clear();
    EXPECT_EQ(LoadSource(doc_, host_, path), SourceLoadResult::kFailed);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text,
              FileError("ファイル形式が違います", path));
    EXPECT_EQ(host_.messages[0].title, "エラー");
    ExpectEmptyWithDefaultNames(doc_);
    EXPECT_EQ(doc_.quiz_data_path, "");
    EXPECT_EQ(host_.busy_depth, 0);
  }
}

// A file that is not there gets a different message from a damaged one, but the document is
// emptied all the same, since the clearing comes before the open.
TEST_F(SourceFileTest, MissingFileCannotBeOpened) {
  Add(0, {Item("before")});
  const std::string path = dir_.File("NONE.KZX");
  EXPECT_EQ(LoadSource(doc_, host_, path), SourceLoadResult::kFailed);
  EXPECT_EQ(host_.LastMessageText(), FileError("ファイルが開けません", path));
  ExpectEmptyWithDefaultNames(doc_);
}

// A count is read the way atoi reads it. A count of 2 before three blocks
// takes two questions; the third block's lines become the next genres' name
// and count lines.
TEST_F(SourceFileTest, CountLinesAreReadAsTheyStand) {
  std::string bytes = std::string(kHeader) + "\n\n\n" + "G0\n2\n" + Item("Q1") +
                      "\n" + Item("Q2") + "\n" + Item("Q3") + "\n";
  for (int g = 1; g < kGenreCount; ++g)
    bytes += "R" + std::to_string(g) + "\n0\n";
  const std::string path = dir_.File("SHIFT.KZX");
  PutFile(path, bytes);
  ASSERT_EQ(LoadSource(doc_, host_, path), SourceLoadResult::kLoaded)
      << host_.LastMessageText();
  EXPECT_EQ(Questions(doc_, 0),
            (std::vector<std::string>{Item("Q1"), Item("Q2")}));
  // After "Q2" the reader takes lines in pairs: "Q3" with "A", "B" with "C", "D" with "E", each
  // letter read as a count of 0. Then "R1" to "R4" fill genres 4 to 7, and the remaining lines lie
  // after the last genre and are ignored.
  const char* shifted_names[] = {"G0", "Q3", "B", "D", "R1", "R2", "R3", "R4"};
  for (int g = 0; g < kGenreCount; ++g) {
    EXPECT_EQ(doc_.GenreName(g), shifted_names[g]) << g;
    if (g > 0) EXPECT_EQ(doc_.QuestionCount(g), 0) << g;
  }

  struct CountCase {
    const char* line;
    int questions;
  };
  const CountCase counts[] = {
      {" \t2xyz", 2}, {"+1", 1}, {"-3", 0}, {"", 0}, {"abc", 0}};
  for (const CountCase& c : counts) {
    SCOPED_TRACE(c.line);
    std::string text = std::string(kHeader) + "\n\n\nG\n" + c.line + "\n";
    // Writes exactly as many questions as the count should give. A misread count would shift the
    // lines after it, and genre 1 would no longer be called "N".
    for (int i = 0; i < c.questions; ++i)
      text += Item("Q" + std::to_string(i)) + "\n";
    for (int g = 1; g < kGenreCount; ++g) text += "N\n0\n";
    PutFile(path, text);
    ASSERT_EQ(LoadSource(doc_, host_, path), SourceLoadResult::kLoaded)
        << host_.LastMessageText();
    EXPECT_EQ(doc_.QuestionCount(0), c.questions);
    EXPECT_EQ(doc_.GenreName(1), "N");
  }
}

TEST_F(SourceFileTest, AskSaveChangesNamesTheDocument) {
  struct Case {
    bool modified;
    std::string source_path;
    MessageResult answer;
    const char* text;  // nullptr: no box
  };
  // The first case queues kYes although no box may appear: the result must be kNo, so an answer
  // taken from the queue would show.
  const Case cases[] = {
      {false, "", MessageResult::kYes, nullptr},
      {true, "", MessageResult::kYes,
       "このデータは変更されています。保存しますか？"},
      {true, "/q/春.KZX", MessageResult::kNo,
       "/q/春.KZXは変更されています。保存しますか？"},
      {true, "/q/A.KZX", MessageResult::kCancel,
       "/q/A.KZXは変更されています。保存しますか？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source_path);
    // A new host for each case, so that an answer left unused by one case is not given to the
    // next.
    ScriptedHost host;
    host.message_answers.push_back(c.answer);
    doc_.SetModified(c.modified);
    doc_.source_path = c.source_path;
    const MessageResult result = AskSaveChanges(doc_, host);
    if (!c.text) {
      EXPECT_EQ(result, MessageResult::kNo);
      EXPECT_TRUE(host.messages.empty());
      continue;
    }
    EXPECT_EQ(result, c.answer);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, c.text);
    EXPECT_EQ(host.messages[0].title, "Vexlorm");
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::kYesNoCancel);
    EXPECT_EQ(host.messages[0].icon, MessageIcon::kQuestion);
    EXPECT_EQ(host.messages[0].owner, MessageOwner::kMainWindow);
  }
}

TEST_F(SourceFileTest, SaveAsAsksForTheFileAndKeepsTheDataFileNames) {
  doc_.source_path = dir_.File("OLD.KZX");
  doc_.quiz_data_path = dir_.File("OLD.KZQ");
  doc_.player_data_file_name = "OLD.KZD";
  doc_.SetModified(true);

  // An empty answer stands for a cancelled dialog. The path, the modified flag and the directory
  // must then be as before; OLD.KZX was never written, so the directory is still empty.
  host_.file_dialog_answers.push_back(std::nullopt);
  EXPECT_EQ(SaveSourceAs(doc_, host_), SaveResult::kCancelled);
  ASSERT_EQ(host_.file_dialogs.size(), 1u);
  const FileDialogRequest& asked = host_.file_dialogs[0];
  EXPECT_EQ(asked.kind, FileDialogRequest::Kind::kSave);
  EXPECT_EQ(asked.title, "問題ソースを保存");
  EXPECT_EQ(asked.path, dir_.File("OLD.KZX"));
  EXPECT_EQ(asked.filters, (std::vector<std::pair<std::string, std::string>>{
                               {"問題ソース(*.KZX)", "*.KZX"}}));
  EXPECT_EQ(asked.default_extension, "KZX");
  EXPECT_EQ(doc_.source_path, dir_.File("OLD.KZX"));
  EXPECT_TRUE(doc_.modified());
  EXPECT_TRUE(dir_.Names().empty());

  host_.file_dialog_answers.push_back(dir_.File("NEW.KZX"));
  EXPECT_EQ(SaveSourceAs(doc_, host_), SaveResult::kSaved);
  EXPECT_EQ(doc_.source_path, dir_.File("NEW.KZX"));
  EXPECT_EQ(view_.title, "Vexlorm - NEW.KZX");
  EXPECT_FALSE(doc_.modified());
  EXPECT_EQ(doc_.quiz_data_path, dir_.File("OLD.KZQ"));
  EXPECT_EQ(GetFile(dir_.File("NEW.KZX")).substr(0, 60),
            SourceText(dir_.File("OLD.KZQ"), "OLD.KZD", {}).substr(0, 60));
}

TEST_F(SourceFileTest, OpenLoadsTheChosenFileAndTakesItsName) {
  const std::string good = dir_.File("GOOD.KZX");
  PutFile(good, SourceText("", "", {{"G", {Item("Q1")}}}));
  const std::string bad = dir_.File("BAD.KZX");
  PutFile(bad, "not a source file\n");

  // This file does not exist; the path only has to turn up as the dialog's starting point.
  doc_.source_path = dir_.File("PREVIOUS.KZX");
  host_.file_dialog_answers.push_back(good);
  OpenSourceCommand(doc_, host_);
  ASSERT_EQ(host_.file_dialogs.size(), 1u);
  EXPECT_EQ(host_.file_dialogs[0].kind, FileDialogRequest::Kind::kOpen);
  EXPECT_EQ(host_.file_dialogs[0].title, "問題ソースを開く");
  EXPECT_EQ(host_.file_dialogs[0].path, dir_.File("PREVIOUS.KZX"));
  EXPECT_EQ(host_.file_dialogs[0].default_extension, "");
  EXPECT_EQ(doc_.source_path, good);
  EXPECT_EQ(view_.title, "Vexlorm - GOOD.KZX");
  EXPECT_EQ(Questions(doc_, 0), std::vector<std::string>{Item("Q1")});
  EXPECT_NE(view_.status.find("総問題数 1問"), std::string::npos);

  // A file that does not load leaves an untitled document, so that a save
  // cannot replace the damaged file with an empty one.
  host_.file_dialog_answers.push_back(bad);
  OpenSourceCommand(doc_, host_);
  EXPECT_EQ(host_.LastMessageText(), FileError("ファイル形式が違います", bad));
  EXPECT_EQ(doc_.source_path, "");
  EXPECT_EQ(view_.title, "Vexlorm - 無題");
  ExpectEmptyWithDefaultNames(doc_);

  // The document is empty after the failed load, and the path is set by hand to a file that would
  // load one question. A count still at 0 shows that cancelling did not reload it.
  host_.file_dialog_answers.push_back(std::nullopt);
  doc_.source_path = good;
  OpenSourceCommand(doc_, host_);
  EXPECT_EQ(doc_.source_path, good);
  EXPECT_EQ(doc_.TotalQuestionCount(), 0);
}

}  // namespace
}  // namespace vexlorm
