// CM_TESTPLAY: the quiz data of the current document, made into a private
// temporary file, played at once by vexlorm-play, which removes the file
// when it has read it. Nothing of the document changes: neither the lists,
// nor the data file names, nor the modified flag, nor the status line; the
// document's own quiz data file is not touched.
#ifndef VEXLORM_PLAY_TEST_PLAY_H_
#define VEXLORM_PLAY_TEST_PLAY_H_

#include <optional>
#include <string>

namespace vexlorm {

class Document;
class Host;

inline constexpr char kPlayerProgramName[] = "vexlorm-play";

enum class TestPlayResult {
  kStarted,
  kRefused,         // the document's first problem, shown as F5 shows it
  kCannotMakeData,  // the directory or the file could not be made; shown
  kPlayerNotFound,  // shown: where the player was looked for
  kCannotStart,     // shown with the player's path
};

// The player's path: vexlorm-play in `executable_directory` (the editor's
// own directory) when it is an executable file there, else the first one in
// the directories of `path_variable` (PATH's value; empty entries are
// skipped, never taken for the current directory).
std::optional<std::string> FindPlayerProgram(
    const std::string& executable_directory, const char* path_variable);

// Refuses what F5 refuses, with the same message, and asks nothing: the type
// is decided by the half-width scan without the warning. Clears what killed
// players left behind, writes the file "NAME.KZQ" (TestPlayFileName) into a
// directory of its own in the user's runtime directory, and starts
// `vexlorm-play --delete-input FILE` through the host. Every failure is
// shown, and leaves no file behind.
TestPlayResult StartTestPlay(const Document& document, Host& host,
                             const std::string& executable_directory);

}  // namespace vexlorm

#endif  // VEXLORM_PLAY_TEST_PLAY_H_
