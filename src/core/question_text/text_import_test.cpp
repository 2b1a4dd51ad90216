/*
 * Checks the import of question text files from the single line up to the boxes the user sees. The
 * line reader is tested alone on bytes in memory; the other tests write a real file, queue its
 * path as the scripted host's dialog answer and run ImportQuestionText against a document whose
 * first genre holds known questions. Afterwards they compare the return value, the entries, the
 * selection, the modified flag and what the host recorded. Tables of cases share one fixture, so
 * each pass first puts the document and the recorded messages back to a known state.
 */
#include "question_text/text_import.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "lines/import_line_reader.h"
#include "platform/cp932_convert.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

using namespace std::string_literals;

// The argument must have a code page 932 form throughout, since the result is unwrapped without a
// check.
std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

// An entry as the list stores it: the question and five choices joined by LF, with no LF at the
// end. Block adds that last LF to make the same text a piece of a file.
std::string Item(const std::string& question) {
  return question + "\nA\nB\nC\nD\nE";
}
// One question block of a text file.
std::string Block(const std::string& question) { return Item(question) + "\n"; }

// The whole text of a box about one line, for instance "3行:", the message, a line break and then
// the offending line.
std::string LineError(int line, const std::string& message,
                      const std::string& text) {
  return std::to_string(line) + "行:" + message + "\n" + text;
}

// The result is the number of bytes kept plus one, so an empty line gives 1 and 0 is left to mean
// the end of the file. "x\ry" loses its CR before the count and gives 3.
TEST(ReadImportLineTest, CutsLinesAt127BytesAndDropsCr) {
  const std::string b127(127, 'b');
  const std::string bytes = "abc\n"s + "\r\n" + "x\ry\n" + b127 + "\n" +
                            "next\n" + std::string(200, 'c') + "\n" + "tail";
  QuestionTextFile file(bytes);
  struct Expected {
    int result;
    std::string text;
  };
  // The 200-byte line gives 128 like the 127-byte one, and the call after it returns "tail": the
  // 73 bytes that did not fit are dropped, not handed out as a line of their own.
  const Expected lines[] = {
      {4, "abc"},  {1, ""},     {3, "xy"},
      {128, b127}, {5, "next"}, {128, std::string(127, 'c')},
      {5, "tail"},  // bytes after the last LF form the last line
      {0, ""},
  };
  std::string line;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ReadImportLine(file, &line), lines[i].result);
    // At the end of the file there is no line, so what `line` holds then is left unchecked.
    if (lines[i].result > 0) EXPECT_EQ(line, lines[i].text);
    // The number goes up with every call, also the one that finds the end: after seven lines the
    // eighth call leaves it at 8.
    EXPECT_EQ(file.importLineNumber, static_cast<int>(i) + 1);
  }
  // CR bytes alone after the last LF form no line.
  QuestionTextFile cr_only("a\n\r\r");
  // The result is 2 for "a" and its LF. The two CRs that follow are dropped, which leaves nothing
  // to form a line.
  EXPECT_EQ(ReadImportLine(cr_only, &line), 2);
  EXPECT_EQ(ReadImportLine(cr_only, &line), 0);
}

class TextImportTest : public ::testing::Test {
 protected:
  // A new document's list already ends with the marker, so inserting at 0 puts both questions
  // before it: Old1 is entry 0, Old2 entry 1 and the marker entry 2.
  TextImportTest() {
    ListBox& list = doc_.List(0);
    list.InsertStrings(0, {Item("Old1"), Item("Old2")});
  }

  // Imports `bytes` with the caret of genre 0 on `caret`.
  int Import(const std::string& bytes, int caret) {
    // The file, the caret and the dialog's answer must all be in place before the call, which
    // reads the caret from the current list and gets its path from the dialog.
    PutFile(path_, bytes);
    doc_.SelectSingleItem(0, caret);
    host_.file_dialog_answers.push_back(path_);
    return ImportQuestionText(doc_, host_, import_path_);
  }
  // Checks that the marker is still the last entry and leaves it out, so that the cases list only
  // questions.
  std::vector<std::string> Entries() const {
    const auto& entries = doc_.List(0).Entries();
    EXPECT_EQ(entries.back(), kEndOfDataMarker);
    return std::vector<std::string>(entries.begin(), entries.end() - 1);
  }

  // Members are built in the order they are declared, and `path_` is made from `dir_`, so the
  // directory has to come first.
  TempDirectory dir_;
  const std::string path_ = dir_.File("Q.QT1");
  ScriptedHost host_;
  Document doc_;
  // Starts empty and lives as long as the fixture, as the caller's path does for a run; a second
  // import in the same test therefore sees the first one's choice.
  std::string import_path_;
};

// A failed case can still expect new entries and `modified` set: `result` is 0 for any failure,
// while blocks read before the error stay in the list.
struct ImportCase {
  const char* name;
  std::string file;
  int caret;  // in Old1, Old2, marker
  int result;
  std::vector<std::string> entries;  // genre 0 afterwards, without the marker
  std::string message;               // the one box shown
  bool modified;
  // Equals `caret` plus the number of questions that went in, for failures as well: caret 2 with
  // one block kept before an error gives 3, the marker's new index.
  int selected;  // the only selected entry afterwards
};

TEST_F(TextImportTest, EdgeCases) {
  // These are the longest question and choice that are accepted; the cases with 117 and 29 bytes
  // are the first lengths refused.
  const std::string q116(116, 'q'), c28(28, 'c');
  const std::string long_q = "This question is longer than 28 bytes";
  // clang-format off
  const ImportCase cases[] = {
      {.name = "two blocks appended on the marker", .file = "title\n" + Block("Q1") + Block("Q2"), .caret = 2, .result = 2, .entries = {Item("Old1"), Item("Old2"), Item("Q1"), Item("Q2")}, .message = "2問読み込みました", .modified = true, .selected = 4},
      {.name = "two blocks inserted before the second question", .file = "title\n" + Block("Q1") + Block("Q2"), .caret = 1, .result = 2, .entries = {Item("Old1"), Item("Q1"), Item("Q2"), Item("Old2")}, .message = "2問読み込みました", .modified = true, .selected = 3},
      {.name = "empty file", .file = "", .caret = 1, .result = 0, .entries = {Item("Old1"), Item("Old2")}, .message = "0問読み込みました", .modified = false, .selected = 1},
      {.name = "leading line only", .file = "title\n", .caret = 2, .result = 0, .entries = {Item("Old1"), Item("Old2")}, .message = "0問読み込みました", .modified = false, .selected = 2},
      {.name = "comment and empty lines everywhere", .file = "\n/c\ntitle\n/c\nQ1\n\n/A\nA\nB\n//\nC\nD\n\nE\n\n/end\n" + Block("Q2"), .caret = 2, .result = 2, .entries = {Item("Old1"), Item("Old2"), Item("Q1"), Item("Q2")}, .message = "2問読み込みました", .modified = true, .selected = 4},
      {.name = "line numbers count skipped lines", .file = "title\nQ1\n/c\n\nA\nB\nC\nD\nE\n\n// between\nQ2\nA\n/x\nB\n" + std::string(29, 'C') + "\n", .caret = 2, .result = 0, .entries = {Item("Old1"), Item("Old2"), Item("Q1")}, .message = LineError(16, "選択肢文長エラー", std::string(29, 'C')), .modified = true, .selected = 3},
      {.name = "CR LF line ends and a stray CR", .file = "title\r\n" "Q\r1\r\nA\r\nB\r\nC\r\nD\r\nE\r\n", .caret = 2, .result = 1, .entries = {Item("Old1"), Item("Old2"), Item("Q1")}, .message = "1問読み込みました", .modified = true, .selected = 3},
      {.name = "116-byte question and 28-byte choices", .file = "t\n" + q116 + "\n" + c28 + "\n" + c28 + "\n" + c28 + "\n" + c28 + "\n" + c28 + "\n", .caret = 2, .result = 1, .entries = {Item("Old1"), Item("Old2"), q116 + "\n" + c28 + "\n" + c28 + "\n" + c28 + "\n" + c28 + "\n" + c28}, .message = "1問読み込みました", .modified = true, .selected = 3},
      {.name = "117-byte question", .file = "t\n" + std::string(117, 'q') + "\nA\nB\nC\nD\nE\n", .caret = 2, .result = 0, .entries = {Item("Old1"), Item("Old2")}, .message = LineError(2, "問題文長エラー", std::string(117, 'q')), .modified = false, .selected = 2},
      {.name = "29-byte choice", .file = "t\nQ\n" + std::string(29, 'c') + "\nB\nC\nD\nE\n", .caret = 2, .result = 0, .entries = {Item("Old1"), Item("Old2")}, .message = LineError(3, "選択肢文長エラー", std::string(29, 'c')), .modified = false, .selected = 2},
      {.name = "200-byte question shown with its first 127 bytes", .file = "t\n" + std::string(200, 'q') + "\nA\nB\nC\nD\nE\n", .caret = 2, .result = 0, .entries = {Item("Old1"), Item("Old2")}, .message = LineError(2, "問題文長エラー", std::string(127, 'q')), .modified = false, .selected = 2},
      {.name = "no leading line: the blocks are read one place out of step", .file = Block("Q1") + Block(long_q), .caret = 2, .result = 0, .entries = {Item("Old1"), Item("Old2")}, .message = LineError(7, "選択肢文長エラー", long_q), .modified = false, .selected = 2},
      {.name = "an error in the third block keeps the first two", .file = "t\n" + Block("Q1") + Block("Q2") + Block(std::string(117, 'x')), .caret = 2, .result = 0, .entries = {Item("Old1"), Item("Old2"), Item("Q1"), Item("Q2")}, .message = LineError(14, "問題文長エラー", std::string(117, 'x')), .modified = true, .selected = 4},
      {.name = "a final comment line without LF", .file = "t\n" + Block("Q1") + "/end", .caret = 2, .result = 1, .entries = {Item("Old1"), Item("Old2"), Item("Q1")}, .message = "1問読み込みました", .modified = true, .selected = 3},
      {.name = "file ending inside a block", .file = "t\n" + Block("Q1") + "Q2\nA\nB", .caret = 2, .result = 0, .entries = {Item("Old1"), Item("Old2"), Item("Q1")}, .message = LineError(10, "ファイルが途中で終わっています", "B"), .modified = true, .selected = 3},
      {.name = "a last choice line without LF", .file = "t\n" + Block("Q1") + Item("Q2"), .caret = 2, .result = 2, .entries = {Item("Old1"), Item("Old2"), Item("Q1"), Item("Q2")}, .message = "2問読み込みました", .modified = true, .selected = 4},
      {.name = "a last choice line without LF after CR LF lines", .file = "t\r\nQ1\r\nA\r\nB\r\nC\r\nD\r\nE\r", .caret = 2, .result = 1, .entries = {Item("Old1"), Item("Old2"), Item("Q1")}, .message = "1問読み込みました", .modified = true, .selected = 3},
      {.name = "a file ending inside a block names its last text line, not the " "empty and comment lines after it", .file = "t\n" + Block("Q1") + "Q2\nA\n/c\nB\n\n/ end\n\r\n\n/ no LF", .caret = 2, .result = 0, .entries = {Item("Old1"), Item("Old2"), Item("Q1")}, .message = LineError(11, "ファイルが途中で終わっています", "B"), .modified = true, .selected = 3},
      {.name = "a file ending after a question line", .file = "t\n" + Block("Q1") + "/c\nQ2\n\n", .caret = 2, .result = 0, .entries = {Item("Old1"), Item("Old2"), Item("Q1")}, .message = LineError(9, "ファイルが途中で終わっています", "Q2"), .modified = true, .selected = 3},
      {.name = "127 bytes after the last LF form a line", .file = "t\n" + Block("Q1") + std::string(130, 'x'), .caret = 2, .result = 0, .entries = {Item("Old1"), Item("Old2"), Item("Q1")}, .message = LineError(8, "問題文長エラー", std::string(127, 'x')), .modified = true, .selected = 3},
      {.name = "a NUL ends a line's text; a line that begins with one is empty", .file = "t\n"s + "\0skipped\n"s + "Q\0tail\n"s + "A\nB\nC\nD\nE\n", .caret = 2, .result = 1, .entries = {Item("Old1"), Item("Old2"), Item("Q")}, .message = "1問読み込みました", .modified = true, .selected = 3},
      {.name = "code page 932 file taken byte for byte", .file = Sjis("題\n日本の首都は？\n東京\n大阪\n京都\n名古屋\n札幌\n"), .caret = 2, .result = 1, .entries = {Item("Old1"), Item("Old2"), Sjis("日本の首都は？\n東京\n大阪\n京都\n名古屋\n札幌")}, .message = "1問読み込みました", .modified = true, .selected = 3},
      {.name = "UTF-8 file", .file = "題\n日本の首都は？\n東京\n大阪\n京都\n名古屋\n札幌\n", .caret = 2, .result = 1, .entries = {Item("Old1"), Item("Old2"), Sjis("日本の首都は？\n東京\n大阪\n京都\n名古屋\n札幌")}, .message = "1問読み込みました（UTF-8）", .modified = true, .selected = 3},
      {.name = "UTF-8 file with a byte-order mark", .file = "\xEF\xBB\xBFtitle\nQ\n〜\nB\nC\nD\nE\n", .caret = 2, .result = 1, .entries = {Item("Old1"), Item("Old2"), "Q\n" + Sjis("〜") + "\nB\nC\nD\nE"}, .message = "1問読み込みました（UTF-8）", .modified = true, .selected = 3},
      {.name = "UTF-8 file with Latin-1 symbols only", .file = "title\nWater boils at?\n100°C\n±0°C\n50°C\n§5\n8÷2\n", .caret = 2, .result = 1, .entries = {Item("Old1"), Item("Old2"), "Water boils at?\n" + Sjis("100°C\n±0°C\n50°C\n§5\n8÷2")}, .message = "1問読み込みました（UTF-8）", .modified = true, .selected = 3},
      // Half-width katakana alone can pass for UTF-8 ("ﾃｽ" is C3 BD, "ý"):
      // it is read as the code page 932 it is.
      {.name = "half-width katakana file that is valid UTF-8 too", .file = "title\n\xC3\xBD\xC3\xBD\nA\nB\nC\nD\nE\n", .caret = 2, .result = 1, .entries = {Item("Old1"), Item("Old2"), "\xC3\xBD\xC3\xBD\nA\nB\nC\nD\nE"}, .message = "1問読み込みました", .modified = true, .selected = 3},
      {.name = "UTF-8 character with no code page 932 form", .file = "title\n" + Block("Q1") + "Q2\nA\nB\nC 😀\nD\nE\n", .caret = 2, .result = 0, .entries = {Item("Old1"), Item("Old2")}, .message = LineError(11, "シフトJISに変換できない文字があります", "C 😀"), .modified = false, .selected = 2},
  };
  // clang-format on
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.name);
    host_.messages.clear();
    // This empties the list of its marker too, which is why the marker is inserted again here,
    // though the constructor does not need to.
    doc_.List(0).ResetContent();
    doc_.List(0).InsertStrings(0,
                               {Item("Old1"), Item("Old2"), kEndOfDataMarker});
    // An earlier case may have left the flag set; cleared, it shows what this import alone did.
    doc_.SetModified(false);

    EXPECT_EQ(Import(c.file, c.caret), c.result);
    EXPECT_EQ(Entries(), c.entries);
    // Success and failure both end in exactly one box. The check is fatal because the next line
    // reads the first message.
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, c.message);
    EXPECT_EQ(doc_.modified(), c.modified);
    // After a block error the import returns without selecting anything itself, so those cases
    // also check that the selection moves down with the entry it was on when questions go in
    // before it.
    EXPECT_EQ(doc_.List(0).SelectedIndices(), std::vector<int>{c.selected});
    // The table reaches the success, decoding error and block error exits, and each must have
    // closed the busy state it opened.
    EXPECT_EQ(host_.busy_depth, 0);
  }
}

TEST_F(TextImportTest, BoxesAndDialogLookAsTheyShould) {
  EXPECT_EQ(Import("t\n" + Block("Q1"), 2), 1);
  ASSERT_EQ(host_.file_dialogs.size(), 1u);
  const FileDialogRequest& asked = host_.file_dialogs[0];
  EXPECT_EQ(asked.kind, FileDialogRequest::Kind::kOpen);
  EXPECT_EQ(asked.title, "インポート");
  // No file has been chosen yet, so the dialog gets the empty path the fixture starts with.
  EXPECT_EQ(asked.path, "");
  EXPECT_EQ(asked.filters, (std::vector<std::pair<std::string, std::string>>{
                               {"問題テキスト(*.qt?)", "*.QT?"}}));
  EXPECT_EQ(asked.default_extension, "");
  EXPECT_EQ(host_.busy_texts,
            std::vector<std::string>{path_ + "を読み込んでいます..."});
  // A successful import shows the count box and no other; its look is compared with that of the
  // error box further down.
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].title, "インポート");
  EXPECT_EQ(host_.messages[0].icon, MessageIcon::kInformation);
  EXPECT_EQ(host_.messages[0].buttons, MessageButtons::kOk);
  EXPECT_EQ(host_.messages[0].owner, MessageOwner::kMainWindow);

  // The second import of the run proposes the first one's file.
  EXPECT_EQ(Import("t\n" + Block("Q2"), 0), 1);
  ASSERT_EQ(host_.file_dialogs.size(), 2u);
  EXPECT_EQ(host_.file_dialogs[1].path, path_);

  // Clears what the two successful imports left, so that the box and the beep checked below come
  // from the failing one.
  host_.messages.clear();
  host_.beeps.clear();
  EXPECT_EQ(Import("t\n" + std::string(117, 'q') + "\n", 0), 0);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].title, "エラー");
  EXPECT_EQ(host_.messages[0].icon, MessageIcon::kError);
  EXPECT_EQ(host_.messages[0].owner, MessageOwner::kNone);
  EXPECT_EQ(host_.beeps, std::vector<BeepSound>{BeepSound::kExclamation});
}

TEST_F(TextImportTest, CancelledOrUnreadableImportChangesNothing) {
  import_path_ = "/earlier/choice.QT1";
  // An empty answer stands for a cancelled dialog. The import must then return before it stores a
  // path or shows a box.
  host_.file_dialog_answers.push_back(std::nullopt);
  EXPECT_EQ(ImportQuestionText(doc_, host_, import_path_), 0);
  EXPECT_EQ(import_path_, "/earlier/choice.QT1");
  EXPECT_TRUE(host_.messages.empty());

  const std::string missing = dir_.File("MISSING.QT1");
  host_.file_dialog_answers.push_back(missing);
  EXPECT_EQ(ImportQuestionText(doc_, host_, import_path_), 0);
  // The path was accepted in the dialog, so it replaces the earlier one although the file could
  // not be opened.
  EXPECT_EQ(import_path_, missing);
  EXPECT_EQ(host_.LastMessageText(),
            "ファイルが開けません\nファイル名:" + missing);
  EXPECT_EQ(Entries(), (std::vector<std::string>{Item("Old1"), Item("Old2")}));
  EXPECT_FALSE(doc_.modified());
  // A file that cannot be opened is reported before the busy state begins, so there is none to
  // end.
  EXPECT_EQ(host_.busy_depth, 0);
}

// A file of `size` bytes: a hole of NULs, which takes no disk space, and
// then `tail`.
void PutSparseFile(const std::string& path, std::uint64_t size,
                   const std::string& tail) {
  // The ASSERT macros return from the function they stand in, which is why this helper returns
  // void. `size` must be at least the length of `tail`, or the write offset below would wrap
  // around.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
  // Written so that the last byte of `tail` is the last byte of the file; the size set above does
  // not change.
  ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(),
                     static_cast<off_t>(size - tail.size())),
            static_cast<ssize_t>(tail.size()));
  ::close(fd);
}

TEST_F(TextImportTest, FileOverTheSizeLimitIsRefused) {
  // The NULs form one line that begins with a NUL, an empty line; the
  // question at the very end shows that the file was read to its last byte.
  const std::string tail = "\ntitle\n" + Block("Q1");
  // The limit itself, 67108864 bytes, is still accepted and one byte more is refused. The last
  // size, 2147483648, is one above what a signed 32-bit integer holds, so a size cut to that type
  // would show up here.
  struct {
    std::uint64_t size;
    int result;
    std::string message;
  } const cases[] = {
      {kQuestionTextSizeLimit, 1, "1問読み込みました"},
      {kQuestionTextSizeLimit + 1, 0,
       "ファイルが大きすぎます\nファイル名:" + path_},
      {std::uint64_t{2} << 30, 0,
       "ファイルが大きすぎます\nファイル名:" + path_},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    host_.messages.clear();
    doc_.List(0).ResetContent();
    doc_.List(0).InsertStrings(0, {Item("Old1"), kEndOfDataMarker});
    doc_.SetModified(false);
    // With only Old1 in the list, entry 1 is the marker, so the question is appended.
    doc_.SelectSingleItem(0, 1);
    PutSparseFile(path_, c.size, tail);
    // One answer is queued for the one dialog that each pass opens.
    host_.file_dialog_answers.push_back(path_);
    EXPECT_EQ(ImportQuestionText(doc_, host_, import_path_), c.result);
    EXPECT_EQ(host_.LastMessageText(), c.message);
    // Old1 stays in any case, and `result` is 1 or 0, so it serves as the number of added entries.
    EXPECT_EQ(Entries().size(), 1u + c.result);
    EXPECT_EQ(doc_.modified(), c.result > 0);
    EXPECT_EQ(host_.busy_depth, 0);
  }
  // The messages are cleared at the start of each pass, so the one left is from the last, refused
  // file. A file error carries the warning icon, where a line error has the error icon.
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].title, "エラー");
  EXPECT_EQ(host_.messages[0].icon, MessageIcon::kWarning);
}

}  // namespace
}  // namespace vexlorm
