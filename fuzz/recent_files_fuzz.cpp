// The recent files read from an INI file whose content is arbitrary.
//
// Reading never fails; it gives at most eight paths, none empty, none twice.
// Stored back (after a path put at the front) and read again, the list is
// the same, and every other key of the file reads as before.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/profile.h"
#include "settings/recent_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string added = input.ConsumeRandomLengthString(64);
  const std::string old_text = input.ConsumeRemainingBytesAsString();
  const std::string path = vexlorm::fuzz::ScratchDir::File("recent.INI");
  vexlorm::fuzz::WriteFile(path, old_text);

  vexlorm::RecentFiles recent = vexlorm::LoadRecentFiles(path);
  const auto& paths = recent.paths();
  FUZZ_CHECK(paths.size() <= vexlorm::kRecentFileCount);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    FUZZ_CHECK(!paths[i].empty());
    FUZZ_CHECK(std::count(paths.begin(), paths.end(), paths[i]) == 1);
  }
  const std::string other_before =
      vexlorm::GetPrivateProfileString("Window", "X", "<none>", 256, path);

  recent.Add(added);
  std::string text = old_text;
  FUZZ_CHECK(vexlorm::StoreRecentFiles(recent, path, text));
  FUZZ_CHECK(vexlorm::WriteProfileText(path, text));
  FUZZ_CHECK(vexlorm::LoadRecentFiles(path).paths() == recent.paths());
  FUZZ_CHECK(vexlorm::GetPrivateProfileString("Window", "X", "<none>", 256,
                                              path) == other_before);
  return 0;
}
