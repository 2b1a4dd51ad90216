#include "quiz_data/data_file_names.h"

#include <utility>

#include "document/document.h"
#include "platform/absolute_path.h"
#include "platform/cp932.h"
#include "platform/cp932_convert.h"

namespace vexlorm {

namespace {

// Where the directory part ends: one past the last '\' or '/' that begins a
// character.
std::size_t DirectoryEnd(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < text.size(); i = AnsiNext(text, i)) {
    if (text[i] == '\\' || text[i] == '/') end = i + 1;
  }
  return end;
}

std::size_t LastPeriod(std::string_view text) {
  std::size_t at = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); i = AnsiNext(text, i)) {
    if (text[i] == '.') at = i;
  }
  return at;
}

}  // namespace

PathParts SplitPath(std::string_view path) {
  std::size_t start = path.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  std::string_view rest = path.substr(start, 80);
  PathParts parts;
  if (rest.size() >= 2 && rest[1] == ':') {
    parts.drive = std::string(rest.substr(0, 2));
    rest.remove_prefix(2);
  }
  std::size_t dir_end = DirectoryEnd(rest);
  parts.directory = std::string(CutAtCharBoundary(rest.substr(0, dir_end), 65));
  rest.remove_prefix(dir_end);
  std::size_t period = LastPeriod(rest);
  std::string_view name =
      period == std::string_view::npos ? rest : rest.substr(0, period);
  parts.name = std::string(CutAtCharBoundary(name, 8));
  if (period != std::string_view::npos)
    parts.extension = std::string(CutAtCharBoundary(rest.substr(period), 4));
  return parts;
}

std::string JoinPath(const PathParts& parts) {
  return parts.drive + parts.directory + parts.name + parts.extension;
}

namespace {

// The directory (with its separator) and the name without its extension.
// The path is UTF-8 here, where 0x5C is always a backslash: a path written
// the old way ("C:\\Q\\SPRING.KZX") splits like a native one.
std::pair<std::string_view, std::string_view> DirectoryAndName(
    std::string_view source) {
  std::size_t slash = source.find_last_of("/\\");
  std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view file = source.substr(name_start);
  std::size_t period = file.find_last_of('.');
  std::string_view name =
      period == std::string_view::npos ? file : file.substr(0, period);
  return {source.substr(0, name_start), name};
}

}  // namespace

std::string DerivedQuizDataPath(const std::string& source_path) {
  auto [directory, name] = DirectoryAndName(source_path);
  return std::string(directory) + std::string(name) + ".KZQ";
}

std::string DerivedPlayerDataFileName(const std::string& source_path) {
  // The player data file name lives in a 12-byte field of the quiz data
  // file, in code page 932; a name with no such form proposes nothing.
  std::optional<std::string> cp932 =
      Utf8ToCp932(DirectoryAndName(source_path).second);
  return cp932 ? std::string(CutAtCharBoundary(*cp932, 8)) + ".KZD"
               : std::string();
}

bool AreDerivedDataFileNames(const std::string& source_path,
                             const std::string& quiz_data_path,
                             const std::string& player_data_file_name) {
  return quiz_data_path == DerivedQuizDataPath(source_path) &&
         player_data_file_name == DerivedPlayerDataFileName(source_path);
}

void DeriveDataFileNames(Document& document) {
  document.quiz_data_path = DerivedQuizDataPath(document.source_path);
  document.player_data_file_name =
      DerivedPlayerDataFileName(document.source_path);
}

std::string QuizDataFileTarget(const std::string& quiz_data_path,
                               const std::string& source_path) {
  if (quiz_data_path.empty() || IsAbsolutePath(quiz_data_path))
    return quiz_data_path;
  if (source_path.empty()) return AbsolutePath(quiz_data_path);
  return AbsolutePathAgainst(quiz_data_path,
                             FolderOf(AbsolutePath(source_path)));
}

}  // namespace vexlorm
