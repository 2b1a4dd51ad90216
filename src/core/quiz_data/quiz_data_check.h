// What stops the generator: everything in the document that would make a
// quiz data file that a reader misreads. The editor shows the first
// problem and writes nothing; `vexlorm-cli check` lists them all.
#ifndef VEXLORM_QUIZ_DATA_QUIZ_DATA_CHECK_H_
#define VEXLORM_QUIZ_DATA_QUIZ_DATA_CHECK_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/question_item.h"

namespace vexlorm {

class Document;

enum class QuizDataProblemKind {
  kNotSixTexts,  // the item is not a question and five choices
  kEmptyText,
  kTextTooLong,              // longer than its field (116 or 28 bytes)
  kTextEndsInsideCharacter,  // its last byte is the first of a double-byte
                             // character
  kTextHoldsMaskedSpace,     // holds, where a character begins, the byte that
                             // scrambles to 0x20
  kGenreNameTooLong,         // longer than 16 bytes
  kGenreNameEndsInsideCharacter,
  kTooManyRecords,  // the question's record number would not fit 16 bits
  kEmptyGenre,      // not refused by the generator; `make` needs a question per
                    // genre
};

struct QuizDataProblem {
  QuizDataProblemKind kind;
  int genre;     // 0..7
  int question;  // index in the genre's list; -1 for the genre itself
  int field;     // 0 = question text, 1..5 = choices; -1 for the whole item
};

// The problems that stop the generator, in genre and list order; only the
// first one when `first_only`.
std::vector<QuizDataProblem> FindQuizDataProblems(const Document& document,
                                                  bool first_only);

// The check and the walk the generator makes in one pass: every question in
// genre and list order is checked as FindQuizDataProblems does, and each
// one without a problem is handed to `each` with its six texts and whether
// every one of them is double-byte characters only (what decides the
// standard type). The problems go into `problems`; with `first_only` the
// walk stops at the first. True when there was none.
bool WalkQuizDataQuestions(
    const Document& document, bool first_only,
    std::vector<QuizDataProblem>& problems,
    const std::function<void(const ItemFields& fields, bool double_byte_only)>&
        each);

// Whether every genre name fits its header field whole.
bool GenreNamesFit(const Document& document);

// The generator's check of the questions alone: each question is checked as
// WalkQuizDataQuestions does, and each one without a problem is handed to
// `record` with its place among all the set's questions (genre by genre,
// from 0) and its six texts. False when a question has a problem, as soon
// as one is found; which problem comes first is then for
// WalkQuizDataQuestions to say. `*double_byte_only` tells
// whether every text is double-byte characters only. Genre names and the
// number of questions are not looked at.
bool CheckQuestions(const Document& document,
                    const std::function<void(std::size_t index,
                                             const ItemFields& fields)>& record,
                    bool* double_byte_only);

// A problem for every genre without a question.
std::vector<QuizDataProblem> FindEmptyGenres(const Document& document);

// The message, UTF-8, naming the genre and the question number (from 1).
std::string QuizDataProblemText(const Document& document,
                                const QuizDataProblem& problem);

// The line of the source file (from 1) that holds the problem, as the
// document's source file lays it out: the text's own line, the genre's
// name line, or its count line for an empty genre.
int SourceLineOf(const Document& document, const QuizDataProblem& problem);

// The line of the source file (from 1) of text `field` (0 = the question
// text, 1..5 = choices) of question `question` of genre `genre`.
int SourceLineOfText(const Document& document, int genre, int question,
                     int field);

}  // namespace vexlorm

#endif  // VEXLORM_QUIZ_DATA_QUIZ_DATA_CHECK_H_
