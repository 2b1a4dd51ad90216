// Loading a shared library at run time and finding its entry points by
// name. The program loads through its toolkit; tests can count the loads.
#ifndef VEXLORM_PLATFORM_LIBRARY_LOADER_H_
#define VEXLORM_PLATFORM_LIBRARY_LOADER_H_

#include <string>

namespace vexlorm {

class LibraryLoader {
 public:
  virtual ~LibraryLoader() = default;
  // Loads the library file at `path`; null when it cannot be loaded. A
  // loaded library stays loaded for the rest of the run.
  virtual void* Load(const std::string& path) = 0;
  // The entry point `name` of a loaded library; null when it has none.
  virtual void* Resolve(void* library, const char* name) = 0;
};

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_LIBRARY_LOADER_H_
