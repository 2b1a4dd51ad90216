#include "settings/recent_files.h"

#include <algorithm>

#include "platform/cp932.h"
#include "platform/profile.h"

namespace vexlorm {

namespace {

constexpr char kSection[] = "Recent";

std::string KeyFor(int index) { return "File" + std::to_string(index + 1); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The profile read drops blanks around a value and quotes around the whole
// of it, and reads whole code page 932 characters, so it drops a last byte
// that reads as the first of a pair (a UTF-8 name can end so); such a path
// would come back as another one.
bool ProfileKeepsValue(const std::string& value) {
  if (value.empty() || value.size() > RecentFiles::kMaxPathBytes) return false;
  if (!EndsOnCharBoundary(value)) return false;
  if (value.find_first_of("\r\n") != std::string::npos) return false;
  if (IsBlank(value.front()) || IsBlank(value.back())) return false;
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return false;
  return true;
}

}  // namespace

const std::string* RecentFiles::At(int index) const {
  if (index < 0 || index >= static_cast<int>(paths_.size())) return nullptr;
  return &paths_[index];
}

void RecentFiles::Add(const std::string& path) {
  if (!ProfileKeepsValue(path)) return;
  Remove(path);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > kRecentFileCount) paths_.resize(kRecentFileCount);
}

void RecentFiles::Remove(const std::string& path) {
  paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
}

RecentFiles LoadRecentFiles(const std::string& ini_path) {
  RecentFiles recent;
  // Read oldest first, so that each Add puts the newer one in front.
  for (int i = kRecentFileCount - 1; i >= 0; --i) {
    const std::string path = GetPrivateProfileString(
        kSection, KeyFor(i), "", RecentFiles::kMaxPathBytes + 1, ini_path);
    if (!path.empty()) recent.Add(path);
  }
  return recent;
}

bool StoreRecentFiles(const RecentFiles& recent, const std::string& ini_path,
                      std::string& text) {
  bool ok = true;
  for (int i = 0; i < kRecentFileCount; ++i) {
    const std::string* path = recent.At(i);
    const std::string value = path ? *path : std::string();
    // A key that is not there reads as empty: an empty slot stays unwritten.
    const std::string old_value = GetPrivateProfileString(
        kSection, KeyFor(i), "", RecentFiles::kMaxPathBytes + 1, ini_path);
    if (value == old_value) continue;
    ok = SetProfileString(text, kSection, KeyFor(i), value) && ok;
  }
  return ok;
}

}  // namespace vexlorm
