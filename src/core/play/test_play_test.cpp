/*
 * Runs test play end to end against a scripted host, and calls the file helpers beneath it
 * directly. The fixture supplies a private runtime directory, an editor directory holding a stub
 * player and a filled document, so a test need only change the condition it is about. Results are
 * then read from three places: the returned code, what the host recorded (messages, beeps, program
 * starts) and what lies on disk under the base directory. The stub is a script without commands,
 * so a started play's file stays there to be read. GenerateQuizData supplies the bytes and the
 * refusal message to compare with.
 */
#include "play/test_play.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "document/document.h"
#include "platform/cp932_convert.h"
#include "play/quiz.h"
#include "play/test_play_files.h"
#include "quiz_data/quiz_data_parse.h"
#include "quiz_data/quiz_data_writer.h"
#include "support/scoped_env.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

namespace fs = std::filesystem;

// The conversion's result is dereferenced unchecked, so pass only text that code page 932 can
// hold.
std::string Sjis(const char* utf8) { return *Utf8ToCp932(utf8); }

void MakeProgram(const std::string& path, mode_t mode = 0755) {
  PutFile(path, "#!/bin/sh\n");
  ::chmod(path.c_str(), mode);
}

// Permission bits alone, links followed. A path that cannot be read gives 0, which no expected
// mode here equals, so a missing directory fails the comparison.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

class TestPlayTest : public ::testing::Test {
 protected:
  // PATH is emptied so that a player installed on the machine running the tests cannot be found in
  // place of the stub.
  TestPlayTest()
      : runtime_env_("XDG_RUNTIME_DIR", runtime_.path()),
        path_env_("PATH", "") {}

  void SetUp() override {
    MakeProgram(editor_dir_.File("vexlorm-play"));
    Fill(Sjis("日本一高い山は？\n富士山\n北岳\n奥穂高岳\n槍ヶ岳\n御嶽山"));
    doc_.source_path = "/home/author/SPRING.KZX";
    doc_.quiz_data_path = "/home/author/SPRING.KZQ";
    doc_.player_data_file_name = "SPRING.KZD";
    // Set beforehand, because a test play that cleared the flag would go unnoticed on an
    // unmodified document.
    doc_.SetModified(true);
  }

  void Fill(const std::string& item) {
    for (int g = 0; g < kGenreCount; ++g) {
      doc_.List(g).InsertStrings(0, {item, item});
    }
  }

  // Holds only while runtime_ passes the private directory check; otherwise TestPlayBasePath would
  // answer with the fallback under another root.
  std::string Base() const { return runtime_.path() + "/vexlorm-testplay"; }

  // The test plays' directories in the base.
  std::vector<std::string> PlayDirectories() const {
    // Takes every entry, whatever its name. With the error code passed in, a base that was never
    // made gives an empty list instead of an exception, so "no base" and "nothing in it" look the
    // same to the tests.
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Base(), error))
      names.push_back(entry.path().filename().string());
    return names;
  }

  // What F5 writes for the same document (with CheckChr off, so no box).
  std::string F5Bytes() {
    // The file goes with this directory at the end of the function, so its bytes are read into the
    // returned string first.
    TempDirectory out;
    Document copy = doc_;
    copy.quiz_data_path = out.File("F5.KZQ");
    ScriptedHost host;
    // EXPECT, not ASSERT: a failing ASSERT returns without a value, which a function returning a
    // string cannot do.
    EXPECT_EQ(GenerateQuizData(copy, 0, host), GenerateResult::kWritten);
    return GetFile(copy.quiz_data_path);
  }

  // The order of these members matters: runtime_env_ is initialised from runtime_.path(), so
  // runtime_ must be declared before it.
  TempDirectory runtime_;
  TempDirectory editor_dir_;
  ScopedEnv runtime_env_;
  ScopedEnv path_env_;
  Document doc_;
  ScriptedHost host_;
};

TEST_F(TestPlayTest, StartsThePlayerOnAPrivateCopyOfWhatF5Makes) {
  for (const bool half_width : {false, true}) {
    // The second pass adds an item with half-width characters to the same document, so F5Bytes()
    // sees it too, and the type in the file must change.
    if (half_width) doc_.List(4).InsertStrings(0, {"Q 1\nA\nB\nC\nD\nE"});
    ScriptedHost host;
    ASSERT_EQ(StartTestPlay(doc_, host, editor_dir_.path()),
              TestPlayResult::kStarted);
    EXPECT_TRUE(host.messages.empty());  // no half-width warning either
    ASSERT_EQ(host.started_programs.size(), 1u);
    const ScriptedHost::ProgramStart& start = host.started_programs[0];
    EXPECT_EQ(start.program, editor_dir_.File("vexlorm-play"));
    ASSERT_EQ(start.arguments.size(), 2u);
    EXPECT_EQ(start.arguments[0], "--delete-input");
    const fs::path file(start.arguments[1]);
    EXPECT_EQ(file.filename(), "SPRING.KZQ");
    // The file lies two levels down, as Base()/play.XXXXXX/SPRING.KZQ, so the parent's parent is
    // the base.
    EXPECT_EQ(file.parent_path().parent_path(), Base());
    EXPECT_EQ(ModeOf(file.parent_path()), 0700u);
    EXPECT_EQ(ModeOf(Base()), 0700u);
    const std::string bytes = GetFile(file);
    EXPECT_EQ(bytes, F5Bytes());
    // The eight bytes from offset 34 tell the two types apart by their last letter: X once a list
    // holds half-width text, T otherwise.
    EXPECT_EQ(bytes.substr(34, 8), half_width ? "KZAMOQDX" : "KZAMOQDT");
  }
  // Nothing of the document changed, and its own data file was not made.
  EXPECT_TRUE(doc_.modified());
  EXPECT_EQ(doc_.quiz_data_path, "/home/author/SPRING.KZQ");
  EXPECT_EQ(doc_.source_path, "/home/author/SPRING.KZX");
}

// A set being written: only genre 2 holds questions; the other genres go
// into the file with a count of 0, and the reader takes the file.
TEST_F(TestPlayTest, ASetWithEmptyGenresPlaysWhatItHolds) {
  Document partial;
  partial.List(1).InsertStrings(0, {"Q1\nA\nB\nC\nD\nE", "Q2\nA\nB\nC\nD\nE"});
  ASSERT_EQ(StartTestPlay(partial, host_, editor_dir_.path()),
            TestPlayResult::kStarted);
  EXPECT_TRUE(host_.messages.empty());
  const std::string bytes =
      GetFile(host_.started_programs.at(0).arguments.at(1));
  const std::optional<QuizDataContent> content = ParseQuizData(bytes);
  ASSERT_TRUE(content);
  const Quiz quiz = MakeQuiz(*content);
  for (int g = 0; g < kGenreCount; ++g)
    EXPECT_EQ(quiz.QuestionCount(g), g == 1 ? 2 : 0) << g;
  EXPECT_EQ(quiz.questions[1][1].text, "Q2");
}

TEST_F(TestPlayTest, AnUntitledSetPlaysUnderTheUntitledName) {
  doc_.source_path.clear();
  ASSERT_EQ(StartTestPlay(doc_, host_, editor_dir_.path()),
            TestPlayResult::kStarted);
  EXPECT_EQ(fs::path(host_.started_programs.at(0).arguments.at(1)).filename(),
            "無題.KZQ");
}

TEST_F(TestPlayTest, RefusesWhatF5RefusesWithTheSameMessage) {
  // The correct answer is 29 bytes long, one more than the 28 a choice may have.
  doc_.List(3).InsertStrings(
      1, {Sjis("問題\n") + std::string(29, 'x') + "\nB\nC\nD\nE"});
  Document copy = doc_;
  ScriptedHost f5;
  ASSERT_EQ(GenerateQuizData(copy, 0, f5), GenerateResult::kRefused);

  EXPECT_EQ(StartTestPlay(doc_, host_, editor_dir_.path()),
            TestPlayResult::kRefused);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text, f5.messages.at(0).text);
  EXPECT_EQ(host_.messages[0].title, "エラー");
  EXPECT_TRUE(host_.started_programs.empty());
  EXPECT_TRUE(PlayDirectories().empty());
}

TEST_F(TestPlayTest, FindsThePlayerOnThePathWhenNotBesideTheEditor) {
  TempDirectory bin;
  MakeProgram(bin.File("vexlorm-play"));
  // Two empty entries and a missing directory come first; the search has to pass over all three
  // and go on to the last entry.
  ScopedEnv path("PATH", "::/nonexistent:" + bin.path());
  TempDirectory empty_editor_dir;
  ASSERT_EQ(StartTestPlay(doc_, host_, empty_editor_dir.path()),
            TestPlayResult::kStarted);
  EXPECT_EQ(host_.started_programs.at(0).program, bin.File("vexlorm-play"));
}

TEST_F(TestPlayTest, PlayerLookupOrder) {
  TempDirectory first, second, not_executable;
  MakeProgram(first.File("vexlorm-play"));
  MakeProgram(second.File("vexlorm-play"));
  MakeProgram(not_executable.File("vexlorm-play"), 0644);
  fs::create_directory(editor_dir_.File("sub"));
  const std::string path =
      not_executable.path() + ":" + first.path() + ":" + second.path();
  EXPECT_EQ(FindPlayerProgram(editor_dir_.path(), path.c_str()),
            editor_dir_.File("vexlorm-play"));
  // The file with mode 0644 is passed over twice, beside the editor and again as the first PATH
  // entry. Of the two directories left, the earlier one wins.
  EXPECT_EQ(FindPlayerProgram(not_executable.path(), path.c_str()),
            first.File("vexlorm-play"));
  EXPECT_EQ(FindPlayerProgram("", second.path().c_str()),
            second.File("vexlorm-play"));
  EXPECT_EQ(FindPlayerProgram(not_executable.path(), nullptr), std::nullopt);
  // A directory of that name is not a program; an empty entry is not ".".
  fs::create_directory(first.File("d"));
  fs::create_directory(first.File("d/vexlorm-play"));
  ::chdir(editor_dir_.path().c_str());
  // The working directory now holds a real stub, so a search that read an empty entry as the
  // current directory would find it and fail here. The directory named like the player has execute
  // bits, so testing those alone would not reject it.
  EXPECT_EQ(FindPlayerProgram(first.File("d"), ":"), std::nullopt);
}

TEST_F(TestPlayTest, NoPlayerIsToldAndLeavesNoFile) {
  TempDirectory empty_editor_dir;
  EXPECT_EQ(StartTestPlay(doc_, host_, empty_editor_dir.path()),
            TestPlayResult::kPlayerNotFound);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text,
            "テストプレイに使うvexlorm-playが見つかりません\n"
            "Vexlormと同じディレクトリか、PATHのディレクトリに置いてください");
  EXPECT_EQ(host_.beeps, std::vector<BeepSound>{BeepSound::kExclamation});
  EXPECT_TRUE(host_.started_programs.empty());
  EXPECT_TRUE(PlayDirectories().empty());
}

TEST_F(TestPlayTest, APlayerThatDoesNotStartIsToldAndItsFileRemoved) {
  // Lets everything before the start succeed, so the quiz data has already been written when the
  // host reports failure and must be removed again.
  host_.start_program_result = false;
  EXPECT_EQ(StartTestPlay(doc_, host_, editor_dir_.path()),
            TestPlayResult::kCannotStart);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text,
            "vexlorm-playを起動できません\nファイル名:" +
                editor_dir_.File("vexlorm-play"));
  EXPECT_TRUE(PlayDirectories().empty());
}

TEST_F(TestPlayTest, ARuntimeDirectoryEntryThatIsNotPrivateIsNotUsed) {
  TempDirectory elsewhere;
  // The link's target could pass the check itself; the base is refused because lstat looks at the
  // link and not at what it points to.
  fs::create_directory_symlink(elsewhere.path(), Base());
  EXPECT_EQ(StartTestPlay(doc_, host_, editor_dir_.path()),
            TestPlayResult::kCannotMakeData);
  EXPECT_EQ(host_.LastMessageText(),
            "テストプレイ用のディレクトリが作れません\nファイル名:" + Base());
  EXPECT_TRUE(elsewhere.Names().empty());
  EXPECT_TRUE(host_.started_programs.empty());
}

TEST_F(TestPlayTest, ClearsWhatKilledPlayersLeft) {
  // Made through the helper for its 0700 mode. A base left open to others by the umask would be
  // refused, and nothing would be cleared.
  ASSERT_TRUE(MakePrivateDirectory(Base()));
  const std::string taken = Base() + "/play.taken";
  const std::string untaken = Base() + "/play.untaken";
  const std::string starting = Base() + "/play.starting";
  // Empty like play.taken, so only the missing "play." prefix keeps it from being removed.
  const std::string other = Base() + "/notes";
  for (const std::string& d : {taken, untaken, starting, other})
    fs::create_directory(d);
  PutFile(untaken + "/OLD.KZQ", "x");
  // Two hours are 7200 seconds, past the 3600 after which an untaken file counts as abandoned. The
  // file in play.starting keeps its present time and so stays.
  fs::last_write_time(untaken + "/OLD.KZQ",
                      fs::file_time_type::clock::now() - std::chrono::hours(2));
  PutFile(starting + "/NEW.KZQ", "x");

  ASSERT_EQ(StartTestPlay(doc_, host_, editor_dir_.path()),
            TestPlayResult::kStarted);
  EXPECT_FALSE(fs::exists(taken));
  EXPECT_FALSE(fs::exists(untaken));
  EXPECT_TRUE(fs::exists(starting + "/NEW.KZQ"));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_EQ(PlayDirectories().size(), 3u);  // starting, notes, the new one
}

TEST(TestPlayFilesTest, BaseDirectoryIsTheRuntimeDirectoryOnlyWhenPrivate) {
  TempDirectory runtime, open_dir, fallback;
  ::chmod(open_dir.path().c_str(), 0755);
  const std::string uid = std::to_string(::geteuid());
  const std::string fallback_base =
      fallback.path() + "/vexlorm-testplay-" + uid;
  EXPECT_EQ(TestPlayBasePath(runtime.path().c_str(), fallback.path()),
            runtime.path() + "/vexlorm-testplay");
  EXPECT_EQ(TestPlayBasePath(nullptr, fallback.path()), fallback_base);
  EXPECT_EQ(TestPlayBasePath("", fallback.path()), fallback_base);
  EXPECT_EQ(TestPlayBasePath("relative/run", fallback.path()), fallback_base);
  EXPECT_EQ(TestPlayBasePath(open_dir.path().c_str(), fallback.path()),
            fallback_base);
  EXPECT_EQ(TestPlayBasePath(runtime.File("missing").c_str(), fallback.path()),
            fallback_base);

  EXPECT_TRUE(MakePrivateDirectory(fallback_base));
  EXPECT_EQ(ModeOf(fallback_base), 0700u);
  EXPECT_TRUE(MakePrivateDirectory(fallback_base));  // already there
  // An existing directory is judged as it stands: mkdir fails on it, its mode 0755 is not
  // tightened, and the check says no.
  EXPECT_FALSE(MakePrivateDirectory(open_dir.path()));
  fs::create_directory_symlink(fallback_base, runtime.File("link"));
  EXPECT_FALSE(MakePrivateDirectory(runtime.File("link")));
}

TEST(TestPlayFilesTest, FileNameFollowsTheSourceFile) {
  // Longer than a file name may be. With NAME_MAX at 255, four bytes go to ".KZQ" and 251 remain
  // for the stem.
  const std::string long_name(300, 'n');
  const std::pair<std::string, std::string> cases[] = {
      {"/home/a/SPRING.KZX", "SPRING.KZQ"},
      {"/home/a/spring.kzx", "spring.KZQ"},
      {"/home/a/春の問題.KZX", "春の問題.KZQ"},
      {"/home/a/NOEXT", "NOEXT.KZQ"},
      {"/home/a/a.b.KZX", "a.b.KZQ"},
      {"", "無題.KZQ"},
      // A name in code page 932 bytes is decoded for display.
      {"/home/a/" + Sjis("春") + ".KZX", "春.KZQ"},
      {"/home/a/" + long_name + ".KZX", std::string(251, 'n') + ".KZQ"},
  };
  for (const auto& [source, name] : cases)
    EXPECT_EQ(TestPlayFileName(source), name) << source;
  // Cut at a character's start: 84 three-byte characters are 252 bytes.
  std::string kana;
  // 90 characters make 270 bytes. Byte 251 falls inside the 84th character, so the cut steps back
  // to 249, which is 83 whole characters, and the extension brings the name to 253 bytes.
  for (int i = 0; i < 90; ++i) kana += "あ";
  const std::string cut = TestPlayFileName("/" + kana + ".KZX");
  EXPECT_EQ(cut.size(), 83u * 3 + 4);
  EXPECT_TRUE(IsValidUtf8(cut));
}

}  // namespace
}  // namespace vexlorm
