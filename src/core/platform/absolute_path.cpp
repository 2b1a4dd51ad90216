/*
 * Makes paths absolute by working on their bytes; the file system is asked only for the current
 * folder. AbsolutePath picks the base, and AbsolutePathAgainst joins the two and rebuilds the
 * result component by component.
 */
#include "platform/absolute_path.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace vexlorm {

bool IsAbsolutePath(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

std::string AbsolutePathAgainst(std::string_view path, std::string_view base) {
  if (path.empty()) return std::string();
  std::string joined;
  if (!IsAbsolutePath(path)) {
    joined.assign(base);
    joined.push_back('/');
  }
  joined.append(path);
  std::string result;
  result.reserve(joined.size());
  std::size_t at = 0;
  while (at < joined.size()) {
    std::size_t end = joined.find('/', at);
    if (end == std::string::npos) end = joined.size();
    const std::string_view part(joined.data() + at, end - at);
    // Base "/home/a/" and path "./sub//x" join to "/home/a//./sub//x"; without the empty and "."
    // parts that gives "/home/a/sub/x".
    if (!part.empty() && part != ".") {
      result.push_back('/');
      result.append(part);
    }
    at = end + 1;
  }
  // A path such as "/" or "/." leaves no component, which means the root.
  if (result.empty()) result = "/";
  return result;
}

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // ERANGE means the buffer was too short; it doubles from 4096 bytes up to 2 MiB before giving
    // up.
    if (errno != ERANGE || buffer.size() > (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

std::string AbsolutePath(std::string_view path) {
  return IsAbsolutePath(path) ? AbsolutePathAgainst(path, "")
                              : AbsolutePathAgainst(path, CurrentFolder());
}

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return std::string();
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace vexlorm
