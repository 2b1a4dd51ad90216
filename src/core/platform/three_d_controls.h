// The optional three-dimensional look of the dialogs: a library named
// CTL3DV2.DLL (else CTL3D.DLL), looked for in the system directory and then
// the Windows directory, loaded when found, and told about the program's
// instance through three entry points.
#ifndef VEXLORM_PLATFORM_THREE_D_CONTROLS_H_
#define VEXLORM_PLATFORM_THREE_D_CONTROLS_H_

#include <memory>
#include <string>

#include "platform/library_loader.h"

namespace vexlorm {

// The library's entry points, each called with the program's instance.
using Ctl3dEntry = int (*)(void* instance);

inline constexpr const char* kThreeDLibraryNames[] = {"CTL3DV2.DLL",
                                                      "CTL3D.DLL"};

// The two places the library is looked for, in this order.
struct ThreeDDirectories {
  std::string system_directory;
  std::string windows_directory;
};

struct ThreeDControls {
  void* instance = nullptr;
  void* library = nullptr;   // null: plain controls
  std::string library_path;  // the file that was found (and loaded or not)
  Ctl3dEntry register_entry = nullptr;
  Ctl3dEntry auto_subclass_entry = nullptr;
  Ctl3dEntry unregister_entry = nullptr;
};

// Looks for each candidate name in the system directory, then the Windows
// directory. The first file found is loaded and no other is tried, whether
// or not it loaded. When it loaded and has all three entry points, calls
// Ctl3dRegister and then Ctl3dAutoSubclass with `instance`.
std::unique_ptr<ThreeDControls> CreateThreeDControls(
    void* instance, const ThreeDDirectories& directories,
    LibraryLoader& loader);

// Calls Ctl3dUnregister with the instance when a library was taken into use,
// then frees the holder. The library itself stays loaded.
void ReleaseThreeDControls(std::unique_ptr<ThreeDControls> holder);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_THREE_D_CONTROLS_H_
