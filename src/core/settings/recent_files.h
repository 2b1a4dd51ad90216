// The recent files list: the last source files opened or saved, newest
// first, kept in the [Recent] section of the INI file as File1..File8.
#ifndef VEXLORM_SETTINGS_RECENT_FILES_H_
#define VEXLORM_SETTINGS_RECENT_FILES_H_

#include <string>
#include <vector>

namespace vexlorm {

inline constexpr int kRecentFileCount = 8;

class RecentFiles {
 public:
  // Paths are the file system's bytes, as they came.
  const std::vector<std::string>& paths() const { return paths_; }
  bool empty() const { return paths_.empty(); }
  // The path of item `index`, or nullptr when the list is shorter.
  const std::string* At(int index) const;

  // Puts `path` at the front, once; the oldest falls off past eight. A path
  // the INI file cannot give back byte for byte (a line break, blanks at
  // either end, quotes around the whole, a last byte that reads as half a
  // code page 932 character, more than kMaxPathBytes) is not kept, so the
  // list never shows what the next start would not have.
  void Add(const std::string& path);
  void Remove(const std::string& path);
  void Clear() { paths_.clear(); }

  static constexpr std::size_t kMaxPathBytes = 4096;

 private:
  std::vector<std::string> paths_;
};

// [Recent] File1..File8 of the INI text at `ini_path`; empty and repeated
// entries are skipped.
RecentFiles LoadRecentFiles(const std::string& ini_path);
// Sets File1..File8 in the INI text: the list's paths, then empty values for
// the rest of the keys that the text holds. A list that was never there
// and is empty adds nothing. False when a value was refused.
bool StoreRecentFiles(const RecentFiles& recent, const std::string& ini_path,
                      std::string& text);

}  // namespace vexlorm

#endif  // VEXLORM_SETTINGS_RECENT_FILES_H_
