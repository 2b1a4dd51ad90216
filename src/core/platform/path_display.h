// File names are bytes: the system hands them over and takes them back as
// they are, whatever their encoding. Only where a name meets a person (the
// title, a message) is it decoded, and the decoded form is never used to
// reach the file.
#ifndef VEXLORM_PLATFORM_PATH_DISPLAY_H_
#define VEXLORM_PLATFORM_PATH_DISPLAY_H_

#include <string>
#include <string_view>

namespace vexlorm {

// A path or file name as UTF-8 text for display: the bytes as they stand
// when they are valid UTF-8, else their code page 932 reading when they are
// valid code page 932 (names copied from older systems), else UTF-8 with
// U+FFFD for every byte sequence that is not.
std::string PathForDisplay(std::string_view path);

// True when `path` holds U+FFFD (EF BF BD): the mark a conversion leaves
// where a name's bytes were lost on the way. Such a name is not the one the
// user chose, so nothing is read or written under it.
bool HoldsReplacementCharacter(std::string_view path);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_PATH_DISPLAY_H_
