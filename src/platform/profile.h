// Private-profile (INI) files with the semantics of the original API:
// section and key names compare without ASCII case, a missing file, section
// or key gives the default, the integer read takes leading white space, an
// optional sign and the digits up to the first non-digit (none gives 0), and
// a write changes only its own line, keeping every other line, key and
// comment of the file. The file is created with its directory on the first
// write and always written through the safe-save path.
//
// Names and values are code page 932 bytes, like the file.
#ifndef VEXLORM_PLATFORM_PROFILE_H_
#define VEXLORM_PLATFORM_PROFILE_H_

#include <cstddef>
#include <string>

namespace vexlorm {

int GetPrivateProfileInt(const std::string& section, const std::string& key,
                         int default_value, const std::string& path);

// At most `size` - 1 bytes of the value (cut at a character boundary);
// leading and trailing blanks of the value are dropped.
std::string GetPrivateProfileString(const std::string& section,
                                    const std::string& key,
                                    const std::string& default_value,
                                    std::size_t size, const std::string& path);

// False when the file could not be written; the old file then stays as it
// was.
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& path);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_PROFILE_H_
