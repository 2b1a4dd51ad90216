// What the fuzz targets share: a host that answers every box with its first
// button and serves one scripted clipboard text and file dialog answer, a
// scratch directory for the readers that take a path, and the check that
// turns a broken property into a crash libFuzzer keeps.
#ifndef VEXLORM_FUZZ_FUZZ_SUPPORT_H_
#define VEXLORM_FUZZ_FUZZ_SUPPORT_H_

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "support/scripted_host.h"

// A property that does not hold: print it and abort, so the input is saved
// as a crash.
#define FUZZ_CHECK(condition)                                                  \
  do {                                                                         \
    if (!(condition)) {                                                        \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, \
                   #condition);                                                \
      std::abort();                                                            \
    }                                                                          \
  } while (0)

namespace vexlorm::fuzz {

// One directory per fuzzing process, in memory when /dev/shm is there,
// removed at exit.
class ScratchDir {
 public:
  static const std::string& Path() {
    static ScratchDir dir;
    return dir.path_;
  }
  static std::string File(const char* name) { return Path() + "/" + name; }

 private:
  ScratchDir() {
    std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    pattern += "/vexlorm-fuzz.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string path_;
};

inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

}  // namespace vexlorm::fuzz

#endif  // VEXLORM_FUZZ_FUZZ_SUPPORT_H_
