/*
 * Tests a document's genre names and questions against the field widths and character rules of the
 * quiz data format, and turns what it finds into messages and source line numbers. Two walks share
 * CheckQuestion: WalkQuizDataQuestions gathers problems and can go on past them, while
 * CheckQuestions gives up at the first bad question. A problem holds only its kind and indexes, so
 * the message and line functions look up names and counts in the document again and need it
 * unchanged since the check. Empty genres are looked for separately, by FindEmptyGenres.
 */
#include "quiz_data/quiz_data_check.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "document/document.h"
#include "document/question_item.h"
#include "platform/cp932.h"
#include "platform/cp932_convert.h"
#include "platform/format.h"
#include "quiz_data/quiz_data_format.h"

namespace vexlorm {

namespace {

// What one pass over a text gathers. Mixed text sets both byte-width flags; an empty text sets
// neither.
struct TextShape {
  std::size_t size = 0;
  bool ends_inside_character = false;
  bool holds_masked_space_source = false;
  bool double_byte = false;  // holds a double-byte character
  bool single_byte = false;  // holds a single-byte character
};

// The shape of one text (no LF inside): a lead byte at its end is half a
// character.
TextShape ShapeOf(std::string_view text) {
  TextShape shape;
  shape.size = text.size();
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(byte)) {
      if (i + 1 == text.size()) shape.ends_inside_character = true;
      shape.double_byte = true;
      // Skipping the second byte keeps it from being judged as a character start. After a lone
      // lead byte, `i` ends one past the size, which the loop condition still stops.
      i += 2;
    } else {
      if (byte == kScrambledSpaceSource) shape.holds_masked_space_source = true;
      shape.single_byte = true;
      ++i;
    }
  }
  return shape;
}

// Appends the problems of one item; true when there was one.
// `*double_byte_only` tells whether every text is double-byte characters
// only.
bool CheckItem(const ItemFields& fields, int genre, int question,
               std::vector<QuizDataProblem>& out, bool* double_byte_only) {
  // `out` may already hold problems of earlier questions, so the result comes from its growth, not
  // from whether it is empty.
  std::size_t before = out.size();
  *double_byte_only = true;
  // The loop below reads six texts, so an item with another count is reported as a whole, with
  // field -1, and none of its texts is examined.
  if (fields.count != kFieldCount) {
    out.push_back({QuizDataProblemKind::kNotSixTexts, genre, question, -1});
    return true;
  }
  for (int f = 0; f < kFieldCount; ++f) {
    const TextShape shape = ShapeOf(fields.texts[f]);
    // An empty text also clears the flag, since it holds no double-byte character.
    if (!shape.double_byte || shape.single_byte) *double_byte_only = false;
    QuizDataProblemKind kind;
    // Each text gets at most one problem, the first that applies. A 29-byte choice that ends in a
    // lead byte is reported only as too long, its width being 28; one of exactly 28 bytes passes
    // the length test.
    if (shape.size == 0) {
      kind = QuizDataProblemKind::kEmptyText;
    } else if (shape.size > kTextFieldWidths[f]) {
      kind = QuizDataProblemKind::kTextTooLong;
    } else if (shape.ends_inside_character) {
      kind = QuizDataProblemKind::kTextEndsInsideCharacter;
    } else if (shape.holds_masked_space_source) {
      kind = QuizDataProblemKind::kTextHoldsMaskedSpace;
    } else {
      continue;
    }
    out.push_back({kind, genre, question, f});
  }
  return out.size() != before;
}

std::optional<QuizDataProblemKind> GenreNameProblem(std::string_view name) {
  if (name.size() > kGenreNameWidth)
    return QuizDataProblemKind::kGenreNameTooLong;
  if (!EndsOnCharBoundary(name))
    return QuizDataProblemKind::kGenreNameEndsInsideCharacter;
  return std::nullopt;
}

// The check of one question, text by text, which appends its problems.
// True when it has one; `fields` and `*double_byte_only` are set otherwise.
bool CheckQuestion(std::string_view item, int genre, int question,
                   std::vector<QuizDataProblem>& problems, ItemFields& fields,
                   bool* double_byte_only) {
  fields = SplitItem(item);
  return CheckItem(fields, genre, question, problems, double_byte_only);
}

std::string GenreLabel(const Document& document, int genre) {
  return Format("ジャンル%d「%s」", genre + 1,
                Cp932ToDisplay(document.GenreName(genre)).c_str());
}

// A text as problem messages name it: "問題文", "選択肢1".."選択肢5".
std::string ProblemFieldLabel(int field) {
  return field == 0 ? std::string("問題文") : Format("選択肢%d", field);
}

}  // namespace

bool WalkQuizDataQuestions(
    const Document& document, bool first_only,
    std::vector<QuizDataProblem>& problems,
    const std::function<void(const ItemFields& fields, bool double_byte_only)>&
        each) {
  // The caller's vector need not be empty: only problems added after this point stop the walk or
  // make it return false.
  const std::size_t before = problems.size();
  int total = 0;
  bool too_many_reported = false;
  for (int g = 0; g < kGenreCount; ++g) {
    if (const std::optional<QuizDataProblemKind> kind =
            GenreNameProblem(document.GenreName(g)))
      problems.push_back({*kind, g, -1, -1});
    if (first_only && problems.size() != before) return false;
    const ListTexts entries = document.List(g).Entries();
    const int count = document.QuestionCount(g);
    for (int i = 0; i < count; ++i) {
      // The increment stands left of the && so that every question is counted, even after the
      // report. The limit is 32767 + 1 - 8 = 32760, so question 32,761 of the whole set is the one
      // reported.
      if (++total > kMaxQuestionTotal && !too_many_reported) {
        // Reported once, at the first question past the limit.
        problems.push_back({QuizDataProblemKind::kTooManyRecords, g, i, -1});
        too_many_reported = true;
      }
      const std::string_view item = entries[i];
      ItemFields fields;
      bool double_byte_only;
      // The check comes first because it must append its problems even when `each` is empty, as it
      // is when FindQuizDataProblems passes nullptr.
      if (!CheckQuestion(item, g, i, problems, fields, &double_byte_only) &&
          each)
        each(fields, double_byte_only);
      if (first_only && problems.size() != before) return false;
    }
  }
  return problems.size() == before;
}

bool GenreNamesFit(const Document& document) {
  for (int g = 0; g < kGenreCount; ++g) {
    if (GenreNameProblem(document.GenreName(g))) return false;
  }
  return true;
}

// `record` is called while the walk is still going, so after a false result it may already have
// received the questions before the bad one, and `*double_byte_only` has not been written.
// `record` must be callable, as it is not tested here. A document without questions gives true for
// both.
bool CheckQuestions(const Document& document,
                    const std::function<void(std::size_t index,
                                             const ItemFields& fields)>& record,
                    bool* double_byte_only) {
  std::vector<QuizDataProblem> problems;  // which is first is not asked here
  bool all_double_byte_only = true;
  std::size_t index = 0;
  for (int g = 0; g < kGenreCount; ++g) {
    const ListTexts entries = document.List(g).Entries();
    const int count = document.QuestionCount(g);
    // `index` is not reset between genres: with 3 questions in the first genre, the second genre's
    // first question gets 3.
    for (int i = 0; i < count; ++i, ++index) {
      ItemFields fields;
      bool item_double_byte_only;
      if (CheckQuestion(entries[i], g, i, problems, fields,
                        &item_double_byte_only))
        return false;
      all_double_byte_only = all_double_byte_only && item_double_byte_only;
      record(index, fields);
    }
  }
  *double_byte_only = all_double_byte_only;
  return true;
}

std::vector<QuizDataProblem> FindQuizDataProblems(const Document& document,
                                                  bool first_only) {
  std::vector<QuizDataProblem> problems;
  WalkQuizDataQuestions(document, first_only, problems, nullptr);
  return problems;
}

std::vector<QuizDataProblem> FindEmptyGenres(const Document& document) {
  std::vector<QuizDataProblem> problems;
  for (int g = 0; g < kGenreCount; ++g) {
    if (document.QuestionCount(g) == 0)
      problems.push_back({QuizDataProblemKind::kEmptyGenre, g, -1, -1});
  }
  return problems;
}

std::string QuizDataProblemText(const Document& document,
                                const QuizDataProblem& problem) {
  const std::string genre = GenreLabel(document, problem.genre);
  // Indexes count from 0 and messages from 1: genre 2, question 4 is shown as genre 3, question 5.
  // A negative question leaves the genre label alone.
  const std::string where =
      problem.question < 0
          ? genre
          : Format("%sの%d問目", genre.c_str(), problem.question + 1);
  // Built for every kind, but only the kinds that concern a single text use it; for field -1 the
  // label is meaningless and goes unused.
  const std::string field = ProblemFieldLabel(problem.field);
  switch (problem.kind) {
    case QuizDataProblemKind::kNotSixTexts:
      return Format("%s: 問題文と5つの選択肢がそろっていません", where.c_str());
    case QuizDataProblemKind::kEmptyText:
      return Format("%s: %sが空です", where.c_str(), field.c_str());
    case QuizDataProblemKind::kTextTooLong:
      return Format("%s: %sが%zuバイトを超えています", where.c_str(),
                    field.c_str(), kTextFieldWidths[problem.field]);
    case QuizDataProblemKind::kTextEndsInsideCharacter:
      return Format("%s: %sが全角文字の途中で終わっています", where.c_str(),
                    field.c_str());
    case QuizDataProblemKind::kTextHoldsMaskedSpace:
      return Format("%s: %sに使えないバイト(0x%02X)があります", where.c_str(),
                    field.c_str(),
                    static_cast<unsigned>(kScrambledSpaceSource));
    case QuizDataProblemKind::kGenreNameTooLong:
      return Format("%s: ジャンル名が%zuバイトを超えています", where.c_str(),
                    kGenreNameWidth);
    case QuizDataProblemKind::kGenreNameEndsInsideCharacter:
      return Format("%s: ジャンル名が全角文字の途中で終わっています",
                    where.c_str());
    case QuizDataProblemKind::kTooManyRecords:
      return Format("%s: 問題が多すぎます(全ジャンルで%d問まで)", where.c_str(),
                    kMaxQuestionTotal);
    case QuizDataProblemKind::kEmptyGenre:
      return Format("%s: 問題がありません", where.c_str());
  }
  // Reached only when `kind` holds none of the enumerators.
  return where;
}

namespace {

// The genre's name line; its count line follows, then six lines per
// question.
int GenreNameLine(const Document& document, int genre) {
  // Lines 1-3: header, quiz data path, player data file name.
  int line = 3;
  for (int g = 0; g < genre; ++g) line += 2 + 6 * document.QuestionCount(g);
  return line + 1;
}

}  // namespace

int SourceLineOf(const Document& document, const QuizDataProblem& problem) {
  const int name_line = GenreNameLine(document, problem.genre);
  if (problem.kind == QuizDataProblemKind::kEmptyGenre) return name_line + 1;
  if (problem.question < 0) return name_line;
  return name_line + 2 + 6 * problem.question +
         (problem.field < 0 ? 0 : problem.field);
}

int SourceLineOfText(const Document& document, int genre, int question,
                     int field) {
  return GenreNameLine(document, genre) + 2 + 6 * question + field;
}

}  // namespace vexlorm
