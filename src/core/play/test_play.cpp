/*
 * Starts the separate player program on the current document. StartTestPlay goes through the
 * refusal check, the search for the player, a private base directory, a fresh directory in it, the
 * data file and the launch, and stops at the first of these that fails. Failures before the fresh
 * directory exists leave no data to remove; later ones delete that directory again.
 */
#include "play/test_play.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string_view>

#include "document/document.h"
#include "platform/byte_file.h"
#include "platform/host.h"
#include "play/test_play_files.h"
#include "quiz_data/quiz_data_writer.h"
#include "source/save_open_error.h"

namespace vexlorm {

namespace {

constexpr char kPlayerNotFound[] =
    "テストプレイに使うvexlorm-playが見つかりません\n"
    "Vexlormと同じディレクトリか、PATHのディレクトリに置いてください";
constexpr char kCannotStartPlayer[] = "vexlorm-playを起動できません";
constexpr char kCannotMakeDirectory[] =
    "テストプレイ用のディレクトリが作れません";

// stat follows links, so a link to a program counts. The regular-file test rules out directories,
// on which execute permission means the right to enter.
bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// Writes the data into `path`; false after showing why not.
bool WriteTestPlayData(const Document& document, Host& host,
                       const std::string& path) {
  SafeFileWriter writer;
  if (FileStatus opened = writer.Open(path); opened != FileStatus::kOk) {
    ShowSaveOpenError(host, opened, "ファイルが作れません", path);
    return false;
  }
  // The callback can't tell BuildQuizData about a failed Write, so it just drops the remaining
  // pieces; the result of Commit decides what is reported.
  bool writing = true;
  BuildQuizData(document, ScanQuizDataType(document),
                [&](std::string_view piece) {
                  if (writing) writing = writer.Write(piece);
                });
  if (writer.Commit() != FileStatus::kOk) {
    ShowFileError(host, "ファイルに書き込めません", path);
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> FindPlayerProgram(
    const std::string& executable_directory, const char* path_variable) {
  if (!executable_directory.empty()) {
    const std::string beside = executable_directory + "/" + kPlayerProgramName;
    if (IsExecutableFile(beside)) return beside;
  }
  // getenv gives null for an unset PATH, which is taken here as an empty one.
  const std::string_view path(path_variable ? path_variable : "");
  std::size_t start = 0;
  // In "/usr/bin::/bin" the empty middle entry is skipped, not read as the current directory.
  // After the last entry `start` becomes size() + 1, which ends the loop.
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) {
      const std::string candidate =
          std::string(path.substr(start, end - start)) + "/" +
          kPlayerProgramName;
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

TestPlayResult StartTestPlay(const Document& document, Host& host,
                             const std::string& executable_directory) {
  if (ShowQuizDataRefusal(document, host)) return TestPlayResult::kRefused;

  // Looked up before anything is created, so a missing player leaves no directory behind.
  const std::optional<std::string> player =
      FindPlayerProgram(executable_directory, ::getenv("PATH"));
  if (!player) {
    host.Beep(BeepSound::kExclamation);
    host.ShowMessage({"エラー", kPlayerNotFound, MessageButtons::kOk,
                      MessageIcon::kWarning, MessageOwner::kMainWindow});
    return TestPlayResult::kPlayerNotFound;
  }

  const std::string base =
      TestPlayBasePath(::getenv("XDG_RUNTIME_DIR"), "/tmp");
  if (!MakePrivateDirectory(base)) {
    ShowFileError(host, kCannotMakeDirectory, base);
    return TestPlayResult::kCannotMakeData;
  }
  // Done before this run's own directory is made, so that one can't be among those cleared.
  ClearLeftoverTestPlays(base, std::time(nullptr));
  const std::optional<std::string> directory = MakeTestPlayDirectory(base);
  if (!directory) {
    ShowFileError(host, kCannotMakeDirectory, base);
    return TestPlayResult::kCannotMakeData;
  }
  const std::string file =
      *directory + "/" + TestPlayFileName(document.source_path);
  if (!WriteTestPlayData(document, host, file)) {
    RemoveTestPlayDirectory(*directory);
    return TestPlayResult::kCannotMakeData;
  }

  // On success the directory stays, since the player is handed the file's path and may open it
  // after this function returns.
  if (!host.StartProgram(*player, {"--delete-input", file})) {
    RemoveTestPlayDirectory(*directory);
    ShowFileError(host, kCannotStartPlayer, *player);
    return TestPlayResult::kCannotStart;
  }
  return TestPlayResult::kStarted;
}

}  // namespace vexlorm
