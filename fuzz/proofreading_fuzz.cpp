// Proofreading over question texts of arbitrary bytes. The input is split
// at each 0x00 into entries dealt over the eight genres in turn (an entry's
// own LF bytes separate its texts, however many there are).
//
// Folding is a fixed point: a folded text folds to itself. The duplicate
// groups are exactly the questions whose folded texts are equal and not
// empty, numbered from 1 in the order of their first question, each group
// "矛盾" exactly when two of its correct answers fold apart. The proof sheet
// is valid UTF-8 and holds one question table per question, whatever the
// texts hold.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/question_item.h"
#include "fuzz_support.h"
#include "platform/cp932_convert.h"
#include "proof/duplicate_questions.h"
#include "proof/proof_sheet.h"
#include "proof/question_fold.h"
#include "quiz_data/quiz_data_check.h"

using namespace vexlorm;

namespace {

std::size_t Occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + 1))
    ++count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::vector<std::string>> genres(kGenreCount);
  int total = 0;
  for (std::size_t start = 0; start <= input.size(); ++total) {
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    genres[total % kGenreCount].emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  Document document;
  for (int g = 0; g < kGenreCount; ++g)
    document.List(g).InsertStrings(0, genres[g]);

  // The expected groups, the slow way: questions by folded text.
  struct Copy {
    int genre, question;
    std::string answer;
  };
  std::map<std::string, std::vector<Copy>> by_text;
  for (int g = 0; g < kGenreCount; ++g) {
    for (int i = 0; i < document.QuestionCount(g); ++i) {
      const ItemFields fields = SplitItem(genres[g][i]);
      const std::array<std::string_view, 6>& texts = fields.texts;
      const int count = fields.count;
      const std::string folded = FoldedText(texts[0]);
      FUZZ_CHECK(FoldedText(folded) == folded);
      if (folded.empty()) continue;
      by_text[folded].push_back(
          {g, i, count > 1 ? FoldedText(texts[1]) : std::string()});
    }
  }
  std::size_t expected_rows = 0;
  for (const auto& [text, copies] : by_text)
    if (copies.size() > 1) expected_rows += copies.size();

  const std::vector<DuplicateRow> rows = FindDuplicateQuestions(document);
  FUZZ_CHECK(rows.size() == expected_rows);
  std::pair<int, int> previous_first(-1, -1);
  for (std::size_t r = 0; r < rows.size();) {
    const DuplicateRow& first = rows[r];
    FUZZ_CHECK(std::pair(first.genre, first.question) > previous_first);
    previous_first = {first.genre, first.question};
    FUZZ_CHECK(first.group == (r == 0 ? 1 : rows[r - 1].group + 1));
    const std::array<std::string_view, 6> texts =
        SplitItem(genres[first.genre][first.question]).texts;
    const std::vector<Copy>& copies = by_text.at(FoldedText(texts[0]));
    bool conflict = false;
    for (std::size_t c = 0; c < copies.size(); ++c) {
      FUZZ_CHECK(r + c < rows.size());
      const DuplicateRow& row = rows[r + c];
      FUZZ_CHECK(row.group == first.group);
      FUZZ_CHECK(row.genre == copies[c].genre &&
                 row.question == copies[c].question);
      const std::array<std::string_view, 6> own =
          SplitItem(genres[row.genre][row.question]).texts;
      FUZZ_CHECK(row.question_text == own[0]);
      if (copies[c].answer != copies[0].answer) conflict = true;
    }
    for (std::size_t c = 0; c < copies.size(); ++c)
      FUZZ_CHECK((rows[r + c].kind == DuplicateKind::kConflict) == conflict);
    r += copies.size();
  }

  const std::string page = ProofSheetHtml(document, "in.KZX", "2024-03-05");
  FUZZ_CHECK(IsValidUtf8(page));
  FUZZ_CHECK(Occurrences(page, "<table") ==
             static_cast<std::size_t>(document.TotalQuestionCount()));
  return 0;
}
