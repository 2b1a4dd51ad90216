/*
 * Checks profile reads and writes byte for byte on real files, each test in a temporary directory
 * of its own that teardown removes. Two tables do most of the work: a read case gives a file and
 * what both getters return for one key, a write case gives the whole file before and after one
 * write. The plain tests cover what a table row cannot hold: size limits, missing or unreadable
 * files, refused writes and a save whose rename fails. FileFaults keeps its state outside the
 * fixtures, so teardown resets it too.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/byte_file.h"

namespace vexlorm {
namespace {

namespace fs = std::filesystem;

// Deliberately has no testing::Test base: TestWithParam already brings one, and a second would
// make the fixture ambiguous. Each fixture below therefore calls MakeDir and RemoveDir from its
// own SetUp and TearDown.
class ProfileFileTest {
 protected:
  void MakeDir() {
    // mkdtemp writes over the six X's in place, so the string must be writable, and after the call
    // it holds the real directory name.
    std::string pattern =
        (fs::temp_directory_path() / "profile_test.XXXXXX").string();
    // On failure this returns from MakeDir with dir_ still empty, and googletest skips the test
    // body.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/Vexlorm.INI";
  }
  void RemoveDir() {
    // A fault set by one test would otherwise still be in force for the next.
    FileFaults::Reset();
    fs::remove_all(dir_);
  }
  void Put(const std::string& bytes) {
    // Binary mode and the string's own length keep CR and NUL bytes as given. The temporary stream
    // is closed at the end of the statement, so the file is complete before the code under test
    // opens it.
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  std::string Get() {
    std::string out;
    // EXPECT rather than ASSERT, whose bare return does not compile in a function that returns a
    // string.
    EXPECT_EQ(ReadWholeFile(path_, &out), FileStatus::kOk);
    return out;
  }

  std::string dir_;
  std::string path_;
};

// ---------------------------------------------------------------------------
// Reads

struct ReadCase {
  // Ends the generated test's name, so it must be unique within the table and hold only letters,
  // digits or underscores.
  const char* name;
  std::string file;
  std::string section;
  std::string key;
  // 77 shows that the default was used, 0 that a value was found but began with no number.
  int int_value;             // GetPrivateProfileInt with default 77
  std::string string_value;  // GetPrivateProfileString with default "dflt"
};

class ProfileReadTest : public ProfileFileTest,
                        public ::testing::TestWithParam<ReadCase> {
 protected:
  void SetUp() override { MakeDir(); }
  void TearDown() override { RemoveDir(); }
};

TEST_P(ProfileReadTest, Reads) {
  const ReadCase& c = GetParam();
  Put(c.file);
  EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, 77, path_), c.int_value);
  // 256 is more than any value in the table needs, so nothing is cut here.
  EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "dflt", 256, path_),
            c.string_value);
}

// The integer parser holds its running value at INT_MAX + 1, so 99999999999 ends as INT_MAX and
// its negative as exactly INT_MIN. An empty value counts as missing for the integer read (77) but
// not for the string read (""). Quotes are removed after the outer blanks, so blanks inside them
// survive. "[W" without its bracket is no header, which leaves X=1 outside any section. The row
// with NUL bytes passes its length, 16, because a plain literal would stop at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Profile, ProfileReadTest,
    ::testing::Values(
        ReadCase{"Plain", "[Window]\nX=120\n", "Window", "X", 120, "120"},
        ReadCase{"NamesIgnoreCase", "[window]\nanchor=1\n", "WINDOW", "Anchor",
                 1, "1"},
        ReadCase{"MissingSection", "[Window]\nX=1\n", "Toolbar", "X", 77,
                 "dflt"},
        ReadCase{"MissingKey", "[Window]\nX=1\n", "Window", "Y", 77, "dflt"},
        ReadCase{"EmptyFile", "", "Window", "X", 77, "dflt"},
        ReadCase{"KeyOfAnotherSection", "[Window]\nX=1\n[Toolbar]\nButtons=0\n",
                 "Toolbar", "X", 77, "dflt"},
        ReadCase{"KeyBeforeAnySection", "X=5\n[Window]\n", "Window", "X", 77,
                 "dflt"},
        ReadCase{"DigitsThenLetters", "[W]\nX=12abc\n", "W", "X", 12, "12abc"},
        ReadCase{"NoDigits", "[W]\nX=abc\n", "W", "X", 0, "abc"},
        ReadCase{"Negative", "[W]\nX=-5\n", "W", "X", -5, "-5"},
        ReadCase{"SignAndBlanks", "[W]\nX =  +7 \n", "W", "X", 7, "+7"},
        ReadCase{"SignAlone", "[W]\nX=-\n", "W", "X", 0, "-"},
        ReadCase{"BlankBetweenSignAndDigits", "[W]\nX=- 5\n", "W", "X", 0,
                 "- 5"},
        ReadCase{"EmptyValue", "[W]\nX=\n", "W", "X", 77, ""},
        ReadCase{"TooLargeStopsAtTheLimit", "[W]\nX=99999999999\n", "W", "X",
                 INT_MAX, "99999999999"},
        ReadCase{"TooSmallStopsAtTheLimit", "[W]\nX=-99999999999\n", "W", "X",
                 INT_MIN, "-99999999999"},
        ReadCase{"CrLfFile", "[W]\r\nX=3\r\nQuizDriver=VIRQ.EXE\r\n", "W",
                 "QuizDriver", 0, "VIRQ.EXE"},
        ReadCase{"FirstOfTwoKeys", "[W]\nX=1\nX=2\n", "W", "X", 1, "1"},
        ReadCase{"BlanksAroundNames", "  [ W ]  \n  X  = 9\n", "w", "x", 9,
                 "9"},
        ReadCase{"CommentIsNoKey", "[W]\n;X=5\n", "W", "X", 77, "dflt"},
        ReadCase{"QuotedValue", "[V]\nQuizDriver=\" C:\\VIRQ.EXE \"\n", "V",
                 "QuizDriver", 0, " C:\\VIRQ.EXE "},
        ReadCase{"EqualsInValue", "[V]\nK=a=b\n", "V", "K", 0, "a=b"},
        ReadCase{"LastLineWithoutNewline", "[W]\nH=360", "W", "H", 360, "360"},
        ReadCase{"CrEndsTheLastLine", "[W]\nQuizDriver=A.EXE\r", "W",
                 "QuizDriver", 0, "A.EXE"},
        ReadCase{"NulBytes", std::string("[W]\nX=4\0junk\n\0\0\n", 16), "W",
                 "X", 4, std::string("4\0junk", 6)},
        ReadCase{"HeaderWithoutBracket", "[W\nX=1\n", "W", "X", 77, "dflt"},
        // Code page 932 names: 0x5C and letters inside a double-byte
        // character are no ASCII.
        ReadCase{"DoubleByteNames", "[\x95\x5C]\n\x83\x61=1\n", "\x95\x5C",
                 "\x83\x41", 77, "dflt"}),
    [](const auto& info) { return std::string(info.param.name); });

class ProfileTest : public ProfileFileTest, public ::testing::Test {
 protected:
  void SetUp() override { MakeDir(); }
  void TearDown() override { RemoveDir(); }
};

TEST_F(ProfileTest, MissingFileGivesTheDefaults) {
  const std::string path = "/nonexistent-dir/none/Vexlorm.INI";
  EXPECT_EQ(GetPrivateProfileInt("Window", "W", 600, path), 600);
  EXPECT_EQ(
      GetPrivateProfileString("Vexlorm", "QuizDriver", "VIRQ.EXE", 256, path),
      "VIRQ.EXE");
  EXPECT_EQ(GetPrivateProfileInt("Window", "W", 600, ""), 600);
}

TEST_F(ProfileTest, StringReadIsCutAtACharacterBoundary) {
  // "表示表" in code page 932: six bytes.
  Put("[V]\nK=\x95\x5C\x8E\xA6\x95\x5C\n");
  EXPECT_EQ(GetPrivateProfileString("V", "K", "", 7, path_),
            "\x95\x5C\x8E\xA6\x95\x5C");
  // Five bytes are allowed, but the fifth is only the first half of the third character, so four
  // come back.
  EXPECT_EQ(GetPrivateProfileString("V", "K", "", 6, path_),
            "\x95\x5C\x8E\xA6");
  EXPECT_EQ(GetPrivateProfileString("V", "K", "", 4, path_), "\x95\x5C");
  EXPECT_EQ(GetPrivateProfileString("V", "K", "", 1, path_), "");
  EXPECT_EQ(GetPrivateProfileString("V", "K", "", 0, path_), "");
  // The default goes through the same cut as a stored value: size 4 leaves three bytes.
  EXPECT_EQ(GetPrivateProfileString("V", "none", "abcdef", 4, path_), "abc");
}

TEST_F(ProfileTest, HugeLinesAreRead) {
  // As a line of its own this has no '=', so the search passes over it; the key wanted comes after
  // two such lengths.
  std::string huge(3 * 1024 * 1024, 'x');
  Put("[W]\n" + huge + "\nK=" + huge + "\nX=8");
  EXPECT_EQ(GetPrivateProfileInt("W", "X", 0, path_), 8);
  // One more than the length, since the read gives at most size - 1 bytes.
  EXPECT_EQ(GetPrivateProfileString("W", "K", "", huge.size() + 1, path_),
            huge);
  EXPECT_TRUE(WritePrivateProfileString("W", "X", "9", path_));
  EXPECT_EQ(Get(), "[W]\n" + huge + "\nK=" + huge + "\nX=9");
}

// ---------------------------------------------------------------------------
// Writes

struct WriteCase {
  const char* name;
  std::string before;
  std::string section;
  std::string key;
  std::string value;
  // The whole file, so that a change to any other line, blank or line ending fails the case.
  std::string after;
};

class ProfileWriteTest : public ProfileFileTest,
                         public ::testing::TestWithParam<WriteCase> {
 protected:
  void SetUp() override { MakeDir(); }
  void TearDown() override { RemoveDir(); }
};

TEST_P(ProfileWriteTest, ChangesOnlyItsOwnLine) {
  const WriteCase& c = GetParam();
  Put(c.before);
  EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, path_));
  EXPECT_EQ(Get(), c.after);
  // Reading back gives c.value itself only while no row's value has outer blanks or quotes, which
  // the read would drop. An empty value comes back as "", not as the default.
  EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "dflt", 1000, path_),
            c.value);
}

// The blanks around '=' and the empty line after each section matter: the cases below depend on
// where a value starts and where a section's last non-blank line ends.
const char kHandSet[] =
    "; written by hand\n"
    "[Vexlorm]\n"
    "CanReadKZQ=1\n"
    "checkchr = 0   \n"
    "\n"
    "[Window]\n"
    "X=12abc\n"
    "\n";

// A replacement starts just after the '=', so "checkchr = 0   " becomes "checkchr =1": the blank
// before the sign stays, those after it go. A new key follows the section's last non-blank line,
// hence ahead of the empty line that parts it from the next section. A new section gets an empty
// line before it only where none is there: kHandSet already ends in one, while "[W]\nX=1" first
// needs its own line ended and then the empty line.
INSTANTIATE_TEST_SUITE_P(
    Profile, ProfileWriteTest,
    ::testing::Values(
        WriteCase{"ReplacesValueKeepsKeySpelling", kHandSet, "VEXLORM",
                  "CheckChr", "1",
                  "; written by hand\n[Vexlorm]\nCanReadKZQ=1\ncheckchr =1\n\n"
                  "[Window]\nX=12abc\n\n"},
        WriteCase{
            "AddsKeyAtTheEndOfItsSection", kHandSet, "Vexlorm", "QuizDriver",
            "VIRQ.EXE",
            "; written by hand\n[Vexlorm]\nCanReadKZQ=1\ncheckchr = 0   \n"
            "QuizDriver=VIRQ.EXE\n\n[Window]\nX=12abc\n\n"},
        WriteCase{
            "AddsKeyToTheLastSection", kHandSet, "Window", "Y", "-5",
            "; written by hand\n[Vexlorm]\nCanReadKZQ=1\ncheckchr = 0   \n\n"
            "[Window]\nX=12abc\nY=-5\n\n"},
        WriteCase{"AddsSectionAtTheEnd", kHandSet, "Toolbar", "Buttons", "0",
                  std::string(kHandSet) + "[Toolbar]\nButtons=0\n"},
        WriteCase{"AddsSectionAfterALastLineWithoutNewline", "[W]\nX=1", "T",
                  "B", "1", "[W]\nX=1\n\n[T]\nB=1\n"},
        WriteCase{"AddsKeyAfterALastLineWithoutNewline", "[W]\nX=1", "W", "Y",
                  "2", "[W]\nX=1\nY=2\n"},
        // A last line ending in CR alone gets its LF, and no second CR.
        WriteCase{"AddsKeyAfterALastLineEndingInCr", "[W]\r\nX=1\r", "W", "Y",
                  "2", "[W]\r\nX=1\r\nY=2\r\n"},
        WriteCase{"AddsSectionAfterALastLineEndingInCr", "[W]\r\nX=1\r", "T",
                  "B", "1", "[W]\r\nX=1\r\n\r\n[T]\r\nB=1\r\n"},
        WriteCase{"AddsKeyToAnEmptySection", "[W]\n[T]\nB=1\n", "W", "X", "3",
                  "[W]\nX=3\n[T]\nB=1\n"},
        WriteCase{"ReplacesOnLastLineWithoutNewline", "[W]\nX=1", "W", "X",
                  "22", "[W]\nX=22"},
        WriteCase{"KeepsCrLf", "[W]\r\nX=1\r\nY=2\r\n", "W", "X", "5",
                  "[W]\r\nX=5\r\nY=2\r\n"},
        WriteCase{"NewLinesUseCrLfOfACrLfFile", "[W]\r\nX=1\r\n", "W", "Y", "6",
                  "[W]\r\nX=1\r\nY=6\r\n"},
        WriteCase{"NewSectionUsesCrLfOfACrLfFile", "[W]\r\nX=1\r\n", "T", "B",
                  "0", "[W]\r\nX=1\r\n\r\n[T]\r\nB=0\r\n"},
        WriteCase{"EmptyFile", "", "Vexlorm", "CheckChr", "1",
                  "[Vexlorm]\nCheckChr=1\n"},
        WriteCase{"EmptyValue", "[W]\nX=1\n", "W", "X", "", "[W]\nX=\n"},
        WriteCase{"OnlyTheFirstOfTwoKeys", "[W]\nX=1\nX=2\n", "W", "X", "3",
                  "[W]\nX=3\nX=2\n"},
        WriteCase{"CodePageBytesKept",
                  "[V]\nQuizDriver=\x95\x5C.EXE\n; \x83\x5C\x83\x74\x83\x67\n",
                  "V", "QuizDriver", "\x83\x5C.EXE",
                  "[V]\nQuizDriver=\x83\x5C.EXE\n; \x83\x5C\x83\x74\x83\x67\n"},
        WriteCase{"GarbageAroundIsKept",
                  std::string("\0\xFF\n[W]\nX=1\n\0", 12), "W", "X", "2",
                  std::string("\0\xFF\n[W]\nX=2\n\0", 12)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, FirstWriteCreatesTheFileAndItsDirectories) {
  std::string path = dir_ + "/config/vexlorm/Vexlorm.INI";
  // Neither directory level exists yet. The missing file counts as empty text, and both levels are
  // made just before the save.
  EXPECT_TRUE(WritePrivateProfileString("Vexlorm", "CheckChr", "1", path));
  EXPECT_TRUE(WritePrivateProfileString("Window", "X", "12", path));
  std::string text;
  ASSERT_EQ(ReadWholeFile(path, &text), FileStatus::kOk);
  EXPECT_EQ(text, "[Vexlorm]\nCheckChr=1\n\n[Window]\nX=12\n");
}

TEST_F(ProfileTest, RefusedWritesLeaveTheFileAlone) {
  const std::string before = "[W]\nX=1\n";
  Put(before);
  const struct {
    std::string section, key, value;
  } refused[] = {
      {"W", "X", "1\n[Evil]"},  // a value may not add lines
      {"W", "X", "1\r"},       {"W", "X=", "1"}, {"W", "", "1"},
      {"W", "[T]", "1"},       {"W]", "X", "1"}, {"", "X", "1"},
  };
  for (const auto& r : refused) {
    EXPECT_FALSE(WritePrivateProfileString(r.section, r.key, r.value, path_))
        << r.section << "/" << r.key << "/" << r.value;
  }
  EXPECT_EQ(Get(), before);
  // An empty path is turned down while reading, before the edit is tried.
  EXPECT_FALSE(WritePrivateProfileString("W", "X", "1", ""));
}

TEST_F(ProfileTest, FailedSaveKeepsTheOldFile) {
  const std::string before = "[W]\nX=1\n";
  Put(before);
  // The new value must differ from the old one, or the write would succeed without saving and
  // never reach the rename.
  FileFaults::FailAt(FileOp::kRename, 1, false);
  EXPECT_FALSE(WritePrivateProfileString("W", "X", "2", path_));
  EXPECT_EQ(Get(), before);
  // One entry, the profile itself: the failed save has left no other file behind.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ProfileTest, AnUnreadableFileIsNotReplaced) {
  // Something that exists but cannot be read as a file: writing would
  // replace it with a file holding one key.
  fs::create_directory(path_);
  // The read fails but stat finds something at the path, which tells this case from a missing file
  // and stops the write.
  EXPECT_FALSE(WritePrivateProfileString("W", "X", "2", path_));
  EXPECT_TRUE(fs::is_directory(path_));
}

TEST_F(ProfileTest, UnchangedValueDoesNotTouchTheFile) {
  Put("[W]\nX=1\n");
  // Starts the counts from zero, so those below cover only the two writes.
  FileFaults::Reset();
  // The names match without case and the edited text equals the old, so the write reports success
  // before any save begins.
  EXPECT_TRUE(WritePrivateProfileString("w", "x", "1", path_));
  EXPECT_EQ(FileFaults::Count(FileOp::kCreate), 0);
  EXPECT_TRUE(WritePrivateProfileString("W", "X", "2", path_));
  // Still a total since the reset: the first write added nothing, this one a single create.
  EXPECT_EQ(FileFaults::Count(FileOp::kCreate), 1);
}

}  // namespace
}  // namespace vexlorm
