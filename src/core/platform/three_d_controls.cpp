#include "platform/three_d_controls.h"

#include <filesystem>
#include <system_error>

namespace vexlorm {

namespace {

// A file counts as present when it is a regular file (a directory or a
// dangling link of that name is not).
bool FileExists(const std::string& directory, const char* name) {
  if (directory.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(
      std::filesystem::path(directory) / name, error);
}

std::string FindLibrary(const ThreeDDirectories& directories) {
  for (const char* name : kThreeDLibraryNames) {
    for (const std::string* directory :
         {&directories.system_directory, &directories.windows_directory}) {
      if (FileExists(*directory, name))
        return (std::filesystem::path(*directory) / name).string();
    }
  }
  return {};
}

}  // namespace

std::unique_ptr<ThreeDControls> CreateThreeDControls(
    void* instance, const ThreeDDirectories& directories,
    LibraryLoader& loader) {
  auto holder = std::make_unique<ThreeDControls>();
  holder->instance = instance;
  holder->library_path = FindLibrary(directories);
  if (holder->library_path.empty()) return holder;
  // The file that was found is the one loaded: there is no search order on
  // this system that would lead a bare name to the program's directories.
  void* library = loader.Load(holder->library_path);
  if (!library) return holder;
  auto entry = [&](const char* name) {
    return reinterpret_cast<Ctl3dEntry>(loader.Resolve(library, name));
  };
  Ctl3dEntry register_entry = entry("Ctl3dRegister");
  Ctl3dEntry auto_subclass_entry = entry("Ctl3dAutoSubclass");
  Ctl3dEntry unregister_entry = entry("Ctl3dUnregister");
  // A library lacking an entry point is not the 3-D library: leave it be
  // rather than call through a null pointer.
  if (!register_entry || !auto_subclass_entry || !unregister_entry)
    return holder;
  holder->library = library;
  holder->register_entry = register_entry;
  holder->auto_subclass_entry = auto_subclass_entry;
  holder->unregister_entry = unregister_entry;
  register_entry(instance);
  auto_subclass_entry(instance);
  return holder;
}

void ReleaseThreeDControls(std::unique_ptr<ThreeDControls> holder) {
  if (holder && holder->library) holder->unregister_entry(holder->instance);
}

}  // namespace vexlorm
