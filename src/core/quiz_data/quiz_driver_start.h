// Starting the quiz driver on a quiz data file, with an argument list and
// never through a shell.
#ifndef VEXLORM_QUIZ_DATA_QUIZ_DRIVER_START_H_
#define VEXLORM_QUIZ_DATA_QUIZ_DRIVER_START_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlorm {

class Host;

// Splits a command into words the way a POSIX shell does, without any
// expansion: blanks separate words; '...' keeps everything literally;
// "..." keeps everything but lets a backslash escape \ " $ ` and a newline;
// outside quotes a backslash keeps the next character. std::nullopt for an
// unterminated quote or a trailing backslash.
std::optional<std::vector<std::string>> SplitCommandWords(
    std::string_view command);

// Starts the driver named by the QuizDriver setting (code page 932): its
// first word is the program, the other words its own arguments, and the
// quiz data path one more argument whatever characters it holds. A driver
// that cannot be started shows nothing; false then.
bool StartQuizDriver(Host& host, const std::string& quiz_driver_cp932,
                     const std::string& quiz_data_path);

// "%sを起動できません" with the driver's program (its first word), and where
// the driver is set.
std::string QuizDriverStartFailureText(const std::string& quiz_driver_cp932);

}  // namespace vexlorm

#endif  // VEXLORM_QUIZ_DATA_QUIZ_DRIVER_START_H_
