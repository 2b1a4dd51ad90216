#include "recovery/recovery_copy.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "document/document.h"
#include "platform/file_stamp.h"
#include "source/source_file.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// A question line and five choice lines, enough for SaveSource to accept the item.
std::string Item(const std::string& question) {
  return question + "\nA\nB\nC\nD\nE";
}

void Fill(Document& doc, int genre, std::vector<std::string> items) {
  ListBox& list = doc.List(genre);
  // The last entry of a list is its end marker, so the items go in just before it.
  list.InsertStrings(list.Count() - 1, std::move(items));
}

// The copy's header ends at the seventh LF.
std::size_t BodyStart(const std::string& copy) {
  std::size_t at = 0;
  // When no LF is left, find gives npos and adding 1 wraps to 0, so the copy must still hold its
  // whole header.
  for (int i = 0; i < 7; ++i) at = copy.find('\n', at) + 1;
  return at;
}

TEST(RecoveryCopyTest, HoldsExactlyTheBytesASaveWritesAfterItsHeader) {
  TempDirectory dir;
  ScriptedHost host;
  Document doc;
  Fill(doc, 0, {Item("Q1"), Item("Q2")});
  Fill(doc, 5, {Item("\x93\xfa\x96\x7b")});  // 日本 in code page 932
  doc.quiz_data_path = dir.File("SET.KZQ");
  doc.player_data_file_name = "SET.KZD";
  doc.source_path = dir.File("SET.KZX");
  ASSERT_EQ(SaveSource(doc, host, doc.source_path), SaveResult::kSaved);
  // The document now differs from the file just saved. The copy must hold this edited state, not
  // what SET.KZX has on disk.
  doc.List(0).DeleteString(0);
  doc.SetModified(true);
  // Genres count from 0 in the program and from 1 in the header, so this one is expected below as
  // "genre 6".
  doc.SwitchGenre(5);

  const std::optional<std::string> copy = RecoveryCopyBytes(doc, 1700000000);
  ASSERT_TRUE(copy);
  // Taken before the second save, so that the expected header is built from the stamp the copy was
  // made with.
  const FileStamp stamp = doc.source_stamp;
  ASSERT_EQ(SaveSource(doc, host, dir.File("AGAIN.KZX")), SaveResult::kSaved);
  const std::string saved = GetFile(dir.File("AGAIN.KZX"));
  EXPECT_EQ(copy->substr(BodyStart(*copy)), saved);
  // Sixteen hex digits, padded with zeros, and the closing NUL.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(Fnv1a64(saved)));
  std::string hex;
  for (unsigned char c : doc.source_path) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", c);
    hex += two;
  }
  EXPECT_EQ(copy->substr(0, BodyStart(*copy)),
            "Vexlorm recovery copy 1\nsource " + hex +
                "\ngenre 6\ntime 1700000000\nstamp " +
                std::to_string(stamp.device) + " " +
                std::to_string(stamp.inode) + " " + std::to_string(stamp.size) +
                " " + std::to_string(stamp.modified_seconds) + " " +
                std::to_string(stamp.modified_nanoseconds) + "\nlength " +
                std::to_string(saved.size()) + "\ncheck " + hash + "\n");
}

// Sets each header field to a value of its own, so that a mix-up between two fields shows. The
// path is written as hex, which is how a line break in it can pass through a header read line by
// line.
TEST(RecoveryCopyTest, ReadsBackWhatItWrote) {
  TempDirectory dir;
  Document doc;
  Fill(doc, 2, {Item("Q1"), Item("Q2")});
  doc.SetGenreNames({"a", "b", "c", "d", "e", "f", "g", "h"});
  // A name that is no UTF-8 and holds a line break survives as bytes.
  doc.source_path = dir.File("odd\x83\x5c\nname.KZX");
  doc.source_stamp = {doc.source_path, true, 1, 2, 3, 4, 5};
  doc.SwitchGenre(2);
  doc.SetModified(true);
  const std::string path = dir.File("copy");
  PutFile(path, RecoveryCopyBytes(doc, 42).value());

  RecoveryReadResult read = ReadRecoveryCopy(path);
  ASSERT_TRUE(read.copy) << read.damage.line << read.damage.reason;
  EXPECT_EQ(read.copy->info.source_path, doc.source_path);
  // Written as "genre 3" and turned back to the zero-based 2 by the reader.
  EXPECT_EQ(read.copy->info.genre, 2);
  EXPECT_EQ(read.copy->info.time, 42);
  EXPECT_EQ(read.copy->info.source_stamp, doc.source_stamp);
  Document back;
  ApplySourceContent(std::move(read.copy->content), back);
  for (int g = 0; g < kGenreCount; ++g)
    EXPECT_EQ(back.List(g).Entries(), doc.List(g).Entries()) << g;
  EXPECT_EQ(back.GenreNames(), doc.GenreNames());

  // Untitled, and a stamp of no file: both written as "-".
  Document untitled;
  untitled.SetModified(true);
  PutFile(path, RecoveryCopyBytes(untitled, 0).value());
  read = ReadRecoveryCopy(path);
  ASSERT_TRUE(read.copy);
  EXPECT_EQ(read.copy->info.source_path, "");
  EXPECT_FALSE(read.copy->info.source_stamp.exists);
}

// An item without choices does not fit the source format, so the result is nullopt.
// RecoveryStore's writer thread reports that case as a failed write.
TEST(RecoveryCopyTest, ADocumentNoSourceFileCanHoldHasNoCopy) {
  Document doc;
  Fill(doc, 0, {"only a question, no choices"});
  EXPECT_FALSE(RecoveryCopyBytes(doc, 0));
}

// Damage of each kind, and where and why it is told.
struct DamageCase {
  const char* name;
  std::function<void(std::string&)> damage;
  int line;
  const char* reason;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

void ReplaceLine(std::string& copy, int line, const std::string& text) {
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = copy.find('\n', start) + 1;
  copy.replace(start, copy.find('\n', start) - start, text);
}

class RecoveryDamageTest : public ::testing::TestWithParam<DamageCase> {};

// The header cases sit just outside what is accepted: "2f7" has an odd number of digits, "2f00"
// decodes to a slash and a NUL, genres run from 1 to 8, a time of twenty nines exceeds 64 bits,
// and the short check has 15 digits instead of 16. FlippedByte keeps the length right, so only the
// hash can tell it.
const DamageCase kDamageCases[] = {
    {"Empty", [](std::string& c) { c.clear(); }, 1,
     "ファイルが途中で切れています"},
    {"ForeignFile", [](std::string& c) { ReplaceLine(c, 1, "KZX - Source"); },
     1, "復元用ファイルの見出しがありません"},
    {"CrLfHeader",
     [](std::string& c) { ReplaceLine(c, 1, "Vexlorm recovery copy 1\r"); }, 1,
     "復元用ファイルの見出しがありません"},
    {"OddHexPath", [](std::string& c) { ReplaceLine(c, 2, "source 2f7"); }, 2,
     "元のファイル名が正しくありません"},
    {"NulInPath", [](std::string& c) { ReplaceLine(c, 2, "source 2f00"); }, 2,
     "元のファイル名が正しくありません"},
    {"UpperCaseHex", [](std::string& c) { ReplaceLine(c, 2, "source 2F"); }, 2,
     "元のファイル名が正しくありません"},
    {"GenreZero", [](std::string& c) { ReplaceLine(c, 3, "genre 0"); }, 3,
     "ジャンルの番号が正しくありません"},
    {"GenreNine", [](std::string& c) { ReplaceLine(c, 3, "genre 9"); }, 3,
     "ジャンルの番号が正しくありません"},
    {"GenreLeadingZero", [](std::string& c) { ReplaceLine(c, 3, "genre 01"); },
     3, "ジャンルの番号が正しくありません"},
    {"NegativeTime", [](std::string& c) { ReplaceLine(c, 4, "time -1"); }, 4,
     "書き込んだ時刻が正しくありません"},
    {"TimeOverflows",
     [](std::string& c) { ReplaceLine(c, 4, "time 99999999999999999999"); }, 4,
     "書き込んだ時刻が正しくありません"},
    {"StampShort", [](std::string& c) { ReplaceLine(c, 5, "stamp 1 2 3 4"); },
     5, "元のファイルの情報が正しくありません"},
    {"StampNanosecondsTooBig",
     [](std::string& c) { ReplaceLine(c, 5, "stamp 1 2 3 4 1000000000"); }, 5,
     "元のファイルの情報が正しくありません"},
    {"LengthNotANumber", [](std::string& c) { ReplaceLine(c, 6, "length x"); },
     6, "長さが正しくありません"},
    {"CheckTooShort",
     [](std::string& c) { ReplaceLine(c, 7, "check 0123456789abcde"); }, 7,
     "検査値が正しくありません"},
    {"CutInTheHeader", [](std::string& c) { c.resize(c.find("time")); }, 4,
     "ファイルが途中で切れています"},
    {"CutInTheSource", [](std::string& c) { c.pop_back(); }, 8,
     "ファイルが途中で切れています"},
    {"BytesAfterTheSource", [](std::string& c) { c += "x"; }, 8,
     "問題ソースのあとに余分なバイトがあります"},
    {"FlippedByte", [](std::string& c) { c[c.size() - 3] ^= 1; }, 8,
     "内容が壊れています"},
    // Length and hash agree, but what they cover is no source file.
    {"NoSourceFile",
     [](std::string& c) {
       c.resize(BodyStart(c));
       const std::string body = "not a source file\n";
       char hash[17];
       std::snprintf(hash, sizeof hash, "%016llx",
                     static_cast<unsigned long long>(Fnv1a64(body)));
       ReplaceLine(c, 6, "length " + std::to_string(body.size()));
       ReplaceLine(c, 7, std::string("check ") + hash);
       c += body;
     },
     8, "問題ソースの形式が違います"},
};

TEST_P(RecoveryDamageTest, IsRefusedWithItsLineAndReason) {
  TempDirectory dir;
  Document doc;
  Fill(doc, 0, {Item("Q1")});
  doc.source_path = "/x";
  doc.SetModified(true);
  std::string copy = RecoveryCopyBytes(doc, 7).value();
  // The unspoiled copy has to be readable first, or a reader that refuses everything would pass
  // each case. The comma operator makes sure the file is written before it is read.
  ASSERT_TRUE(
      ReadRecoveryCopy((PutFile(dir.File("good"), copy), dir.File("good")))
          .copy);
  GetParam().damage(copy);
  PutFile(dir.File("copy"), copy);
  const RecoveryReadResult read = ReadRecoveryCopy(dir.File("copy"));
  EXPECT_FALSE(read.copy);
  EXPECT_EQ(read.damage.line, GetParam().line);
  EXPECT_EQ(read.damage.reason, GetParam().reason);
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Damage, RecoveryDamageTest,
                         ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vexlorm
