// The message for a save whose target the file layer would not open.
#ifndef VEXLORM_SOURCE_SAVE_OPEN_ERROR_H_
#define VEXLORM_SOURCE_SAVE_OPEN_ERROR_H_

#include <string>

#include "platform/byte_file.h"

namespace vexlorm {

class Host;

// ShowFileError with the reason the status gives: not a regular file, or
// write-protected; any other failure says `otherwise` (each writer keeps its
// own words for a file it cannot create).
void ShowSaveOpenError(Host& host, FileStatus status, const char* otherwise,
                       const std::string& path);

}  // namespace vexlorm

#endif  // VEXLORM_SOURCE_SAVE_OPEN_ERROR_H_
