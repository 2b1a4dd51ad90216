// Reading a quiz data file into memory and checking it whole, before the
// document is touched.
#ifndef VEXLORM_QUIZ_DATA_QUIZ_DATA_PARSE_H_
#define VEXLORM_QUIZ_DATA_QUIZ_DATA_PARSE_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/question_item.h"
#include "platform/text_arena.h"

namespace vexlorm {

class Document;
class Host;

struct QuizDataContent {
  // As they stand in the headers, pad spaces included (16 and 12 bytes).
  std::array<std::string, kGenreCount> genre_names;
  std::string player_data_file_name;
  std::array<ArenaTexts, kGenreCount> items;  // QuestionItems
};

// Parses the bytes of a quiz data file. The question records are taken in
// file order, each genre the next `questionCount` of them (a count of 0 or
// less takes none); `firstRecordIndex` is not looked at. std::nullopt when
// the file is not one a writer of the format makes: shorter than the eight
// headers, a type tag other than the two, fewer question records than the
// counts announce, more than 32,760 questions in all, a text that is empty,
// holds a line feed or ends with half a character, or a genre name or player
// data file name that holds a line feed or ends with half a character. Bytes
// after the last record needed are ignored.
std::optional<QuizDataContent> ParseQuizData(std::string_view bytes);

enum class QuizDataLoadResult { kLoaded, kCannotOpen, kReadFailed, kBadFormat };

// Reads and checks the whole file at `path` with the checks of
// ParseQuizData; nothing is shown. `content` is complete only for kLoaded.
QuizDataLoadResult ReadQuizDataFile(const std::string& path,
                                    QuizDataContent& content);

// What a refused file is told with, beside its name: "ファイルが開けません",
// "読み込みエラーです" or "ファイル形式が違います"; "" for kLoaded.
const char* QuizDataLoadErrorText(QuizDataLoadResult result);

// Reads and checks the whole file at `path`, then puts it in place of the
// document: genre 1 current, the first entry of every list selected, the
// modified flag clear, no quiz data path, no source path (a later Save asks
// for a name), the title `file_title`. A failure is shown and leaves the
// document untouched.
QuizDataLoadResult LoadQuizDataFile(Document& document, Host& host,
                                    const std::string& path,
                                    const std::string& file_title);

}  // namespace vexlorm

#endif  // VEXLORM_QUIZ_DATA_QUIZ_DATA_PARSE_H_
