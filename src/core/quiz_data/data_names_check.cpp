#include "quiz_data/data_names_check.h"

#include <optional>

#include "document/question_item.h"
#include "platform/cp932.h"
#include "platform/cp932_convert.h"
#include "platform/host.h"
#include "quiz_data/data_file_names.h"

namespace vexlorm {

namespace {

constexpr std::size_t kQuizDataPathLimit = 255;

// The quiz data path's extension as SplitPath cuts it: from the last period
// of the file name part (after the last '\' or '/' that begins a
// character), at most four bytes. The whole name part counts, however long:
// SplitPath's 80-byte window would cut a long name short of its extension.
std::string_view QuizDataExtension(std::string_view path) {
  std::size_t period = std::string_view::npos;
  for (std::size_t i = 0; i < path.size(); i = AnsiNext(path, i)) {
    if (path[i] == '\\' || path[i] == '/') period = std::string_view::npos;
    if (path[i] == '.') period = i;
  }
  if (period == std::string_view::npos) return {};
  return CutAtCharBoundary(path.substr(period), 4);
}

}  // namespace

int CheckDataFileNames(std::string_view quiz_data_path,
                       std::string_view player_data_file_name) {
  int result = kDataFileNamesOk;
  if (QuizDataExtension(quiz_data_path) != ".KZQ") result = kQuizDataExtension;
  if (player_data_file_name.size() > kPlayerDataNameLimit)
    result = kPlayerNameTooLong;
  PathParts player = SplitPath(player_data_file_name);
  if (!player.drive.empty() || !player.directory.empty())
    result = kPlayerNameHasPath;
  return result;
}

int CheckDataFileNamesToStore(const std::string& source_path,
                              const std::string& quiz_data_path_utf8,
                              std::string_view player_cp932) {
  std::optional<std::string> path = Utf8ToCp932(quiz_data_path_utf8);
  if (!path) {
    // A player name problem still wins.
    int result = CheckDataFileNames(".KZQ", player_cp932);
    if (result != kDataFileNamesOk) return result;
    // The source file can keep such a path only as part of the pair its
    // own path derives: it then writes line 2 empty, and the next save or
    // make-data derives the same pair again.
    return AreDerivedDataFileNames(source_path, quiz_data_path_utf8,
                                   std::string(player_cp932))
               ? kDataFileNamesOk
               : kQuizDataPathNotCp932;
  }
  int result = CheckDataFileNames(*path, player_cp932);
  if (result == kDataFileNamesOk && path->size() > kQuizDataPathLimit)
    result = kQuizDataPathTooLong;
  return result;
}

int CheckDataFileNameTexts(const std::string& source_path,
                           const std::string& quiz_data_path_utf8,
                           const std::string& player_name_utf8,
                           std::string* player_cp932) {
  std::optional<std::string> player = Utf8ToCp932(player_name_utf8);
  if (!player) return kPlayerNameNotCp932;
  int result =
      CheckDataFileNamesToStore(source_path, quiz_data_path_utf8, *player);
  if (result == kDataFileNamesOk && player_cp932) *player_cp932 = *player;
  return result;
}

const char* DataFileNameMessage(int problem) {
  switch (problem) {
    case kPlayerNameHasPath:
      return "プレーヤーデータファイル名にはパスを指定できません";
    case kQuizDataExtension:
      return "けざもデータファイル名の拡張子は.KZQにしてください";
    case kPlayerNameTooLong:
      return "プレーヤーデータファイル名は12バイト以内にしてください";
    case kQuizDataPathNotCp932:
      return "けざもデータファイル名に使えない文字があります";
    case kPlayerNameNotCp932:
      return "プレーヤーデータファイル名に使えない文字があります";
    case kQuizDataPathTooLong:
      return "けざもデータファイル名は255バイト以内にしてください";
    default:
      return "";
  }
}

void ShowDataFileNameProblem(Host& host, int problem) {
  host.Beep(BeepSound::kExclamation);
  host.ShowMessage({"けざもデータの作成", DataFileNameMessage(problem),
                    MessageButtons::kOk, MessageIcon::kWarning,
                    MessageOwner::kActiveDialog});
}

}  // namespace vexlorm
