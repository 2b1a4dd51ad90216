#include "app/qt_library_loader.h"

#include <QLibrary>

namespace vexlorm {

void* QtLibraryLoader::Load(const std::string& path) {
  // Deliberately kept: a loaded library is never freed, so its code stays
  // valid for whoever still calls into it.
  auto* library = new QLibrary(QString::fromStdString(path));
  if (!library->load()) {
    delete library;
    return nullptr;
  }
  return library;
}

void* QtLibraryLoader::Resolve(void* library, const char* name) {
  return reinterpret_cast<void*>(
      static_cast<QLibrary*>(library)->resolve(name));
}

}  // namespace vexlorm
