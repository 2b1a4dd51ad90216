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
bool WritePrivateProfileString(const std::string& section,
                               const std::string& key, const std::string& value,
                               const std::string& path);

// The same write on a file's text in memory, for a caller that changes
// several keys and saves them in one step. False (the text untouched) when
// the section, key or value is refused: a line break anywhere, ']' in the
// section, '=' in the key, blanks around it, or a key that begins like a
// section or a comment.
bool SetProfileString(std::string& text, const std::string& section,
                      const std::string& key, const std::string& value);
// The file's text for such an edit: "" when the file is not there; false
// when it is there but cannot be read.
bool ReadProfileText(const std::string& path, std::string* text);
// Writes the edited text through the safe save, making its directory.
bool WriteProfileText(const std::string& path, const std::string& text);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_PROFILE_H_
