#include "play/test_play_files.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/path_display.h"

namespace vexlorm {

namespace {

constexpr std::time_t kUntakenAge = 60 * 60;

// A directory (not a link to one) of this user's that no one else may
// enter or list.
bool IsPrivateDirectory(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Cuts a UTF-8 name to at most `limit` bytes at a character's start.
std::string CutUtf8(std::string name, std::size_t limit) {
  if (name.size() <= limit) return name;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
    --end;
  name.resize(end);
  return name;
}

}  // namespace

std::string TestPlayBasePath(const char* runtime_directory,
                             const std::string& fallback_root) {
  if (runtime_directory != nullptr && runtime_directory[0] == '/' &&
      IsPrivateDirectory(runtime_directory))
    return std::string(runtime_directory) + "/vexlorm-testplay";
  return fallback_root + "/vexlorm-testplay-" + std::to_string(::geteuid());
}

bool MakePrivateDirectory(const std::string& path) {
  // An existing entry of that name is taken only when it passes the check.
  ::mkdir(path.c_str(), 0700);
  return IsPrivateDirectory(path);
}

void ClearLeftoverTestPlays(const std::string& base, std::time_t now) {
  namespace fs = std::filesystem;
  std::vector<std::string> left;
  std::error_code error;
  for (fs::directory_iterator it(base, error), end; !error && it != end;
       it.increment(error)) {
    if (it->path().filename().string().rfind("play.", 0) != 0) continue;
    const std::string path = it->path().string();
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    bool fresh = false;
    std::error_code inner;
    for (fs::directory_iterator file(path, inner), file_end;
         !inner && file != file_end; file.increment(inner)) {
      struct stat file_st;
      if (::lstat(file->path().c_str(), &file_st) == 0 &&
          now - file_st.st_mtime < kUntakenAge)
        fresh = true;
    }
    // Left: an empty directory, or one whose files are an hour old or more.
    if (!inner && !fresh) left.push_back(path);
  }
  for (const std::string& path : left) RemoveTestPlayDirectory(path);
}

std::optional<std::string> MakeTestPlayDirectory(const std::string& base) {
  std::string pattern = base + "/play.XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return pattern;
}

std::string TestPlayFileName(const std::string& source_path) {
  std::string stem = std::filesystem::path(source_path).stem().string();
  if (stem.empty() || stem == "." || stem == "..") stem = "無題";
  stem = PathForDisplay(stem);
  constexpr std::string_view kExtension = ".KZQ";
  return CutUtf8(stem, NAME_MAX - kExtension.size()) + std::string(kExtension);
}

void RemoveTestPlayDirectory(const std::string& directory) {
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

}  // namespace vexlorm
