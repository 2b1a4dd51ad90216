// Where a test play's quiz data lies: a directory of its own (mode 0700)
// under one base directory that only this user may enter, in the user's
// runtime directory. The player removes the file once it has read it; a
// directory left behind by a player that was killed is cleared at the next
// test play.
#ifndef VEXLORM_PLAY_TEST_PLAY_FILES_H_
#define VEXLORM_PLAY_TEST_PLAY_FILES_H_

#include <ctime>
#include <optional>
#include <string>

namespace vexlorm {

// The base directory: "vexlorm-testplay" in `runtime_directory` (the value
// of XDG_RUNTIME_DIR; null or empty when unset) when that is an absolute
// path to a directory of this user's that no one else may enter; otherwise
// "vexlorm-testplay-UID" in `fallback_root` (/tmp).
std::string TestPlayBasePath(const char* runtime_directory,
                             const std::string& fallback_root);

// Makes the directory `path` (mode 0700) when missing; true when it then is a
// directory of this user's alone. A symbolic link, another owner's entry or
// one open to others answers false, and nothing is to be written there.
bool MakePrivateDirectory(const std::string& path);

// Removes what earlier test plays left in `base`: every directory whose
// file the player has taken (an empty one), and every directory whose file
// was not taken within an hour before `now` (its player never read it).
// A file written a moment ago, for a player just starting, stays.
void ClearLeftoverTestPlays(const std::string& base, std::time_t now);

// A fresh directory of its own in `base`, mode 0700.
std::optional<std::string> MakeTestPlayDirectory(const std::string& base);

// The file's name, after the source file so that the player's title shows
// the set's name: "SPRING.KZX" gives "SPRING.KZQ", an untitled document
// "無題.KZQ". Always UTF-8 (a name in another encoding is decoded for
// display), so that it passes through any program start unchanged.
std::string TestPlayFileName(const std::string& source_path);

// Removes a test play's directory with everything in it.
void RemoveTestPlayDirectory(const std::string& directory);

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_TEST_PLAY_FILES_H_
