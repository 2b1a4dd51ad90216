// LibraryLoader over QLibrary (dlopen): the program's way to load the 3-D
// library.
#ifndef VEXLORM_APP_QT_LIBRARY_LOADER_H_
#define VEXLORM_APP_QT_LIBRARY_LOADER_H_

#include "platform/library_loader.h"

namespace vexlorm {

class QtLibraryLoader : public LibraryLoader {
 public:
  // The handle is a QLibrary that is never unloaded.
  void* Load(const std::string& path) override;
  void* Resolve(void* library, const char* name) override;
};

}  // namespace vexlorm

#endif  // VEXLORM_APP_QT_LIBRARY_LOADER_H_
