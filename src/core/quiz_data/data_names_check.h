// The check of the two names typed in the make-data dialog (and given to
// `vexlorm-cli make`).
#ifndef VEXLORM_QUIZ_DATA_DATA_NAMES_CHECK_H_
#define VEXLORM_QUIZ_DATA_DATA_NAMES_CHECK_H_

#include <string>
#include <string_view>

namespace vexlorm {

class Host;

enum DataFileNameProblem : int {
  kDataFileNamesOk = 0,
  kPlayerNameHasPath =
      1,  // a drive or a directory in the player data file name
  kQuizDataExtension = 2,  // the quiz data path's extension is not ".KZQ"
  kPlayerNameTooLong = 3,  // more than 12 bytes
  kQuizDataPathNotCp932 =
      4,  // the quiz data path cannot be stored in a source file
  kPlayerNameNotCp932 = 5,
  kQuizDataPathTooLong = 6,  // more than 255 bytes
};

// CheckDataFileNames on the two texts in code page 932. Only the quiz data
// path's file name part is looked at, all of it, so neither a long
// directory nor a long name hides its extension. A problem of the player
// data file name wins.
int CheckDataFileNames(std::string_view quiz_data_path,
                       std::string_view player_data_file_name);

// The names about to be stored for the source file at `source_path`
// (UTF-8): the quiz data path as an operating-system path (UTF-8) and the
// player data file name in code page 932. Adds the limits of the source file
// that will keep the path: a code page 932 form of at most 255 bytes. A path
// with no such form passes only in the pair `source_path` derives, which
// that file keeps without writing the path.
int CheckDataFileNamesToStore(const std::string& source_path,
                              const std::string& quiz_data_path_utf8,
                              std::string_view player_cp932);

// The texts as typed (UTF-8): converts them and checks them. On success
// `player_cp932` receives the player data file name to store.
int CheckDataFileNameTexts(const std::string& source_path,
                           const std::string& quiz_data_path_utf8,
                           const std::string& player_name_utf8,
                           std::string* player_cp932);

// The message (UTF-8) for a non-zero problem.
const char* DataFileNameMessage(int problem);

// Exclamation beep, then a box owned by the dialog, titled with its
// caption, with the message.
void ShowDataFileNameProblem(Host& host, int problem);

}  // namespace vexlorm

#endif  // VEXLORM_QUIZ_DATA_DATA_NAMES_CHECK_H_
