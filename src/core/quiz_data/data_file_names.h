// The path split of the old file system, shared by the name check of the
// make-data dialog, and DeriveDataFileNames.
#ifndef VEXLORM_QUIZ_DATA_DATA_FILE_NAMES_H_
#define VEXLORM_QUIZ_DATA_DATA_FILE_NAMES_H_

#include <string>
#include <string_view>

namespace vexlorm {

class Document;

struct PathParts {
  std::string drive;  // "C:" or empty
  std::string
      directory;  // up to and including the last '\' or '/', at most 65 bytes
  std::string name;       // up to the last period of the rest, at most 8 bytes
  std::string extension;  // from that period, at most 4 bytes
};

// Splits a code page 932 path: leading spaces skipped, at most the next 80
// bytes looked at; the drive is the first two bytes when the second is a
// colon; a '\' that is the second byte of a double-byte character does not
// end the directory.
PathParts SplitPath(std::string_view cp932_path);
std::string JoinPath(const PathParts& parts);

// Proposes the quiz data path and the player data file name from the
// document's source path. The quiz data path keeps the source's whole
// directory and whole name with ".KZQ" (the old 65- and 8-byte cuts would
// send it elsewhere on this platform); the player data file name is the
// name cut to 8 bytes at a character boundary, plus ".KZD".
void DeriveDataFileNames(Document& document);

// The two proposals for a given source path (UTF-8), without touching a
// document: the quiz data path (UTF-8), and the player data file name
// (CP932; empty when the name has no code page 932 form).
std::string DerivedQuizDataPath(const std::string& source_path);
std::string DerivedPlayerDataFileName(const std::string& source_path);

// Whether the two names are exactly what `source_path` proposes. Such a
// pair needs no quiz data path line in the source file: an empty line 2
// derives the same two names again.
bool AreDerivedDataFileNames(const std::string& source_path,
                             const std::string& quiz_data_path,
                             const std::string& player_data_file_name);

// Where the quiz data file named `quiz_data_path` is written. An absolute
// path stands as it is. A relative one (line 2 of a file written by other
// tools or by earlier versions) is taken against the folder of the source
// file `source_path`, not the current folder, which may be any; for an
// untitled document (no source path), against the current folder.
std::string QuizDataFileTarget(const std::string& quiz_data_path,
                               const std::string& source_path);

}  // namespace vexlorm

#endif  // VEXLORM_QUIZ_DATA_DATA_FILE_NAMES_H_
