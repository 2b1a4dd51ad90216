#include "proof/duplicate_questions.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "document/document.h"
#include "document/question_item.h"
#include "proof/question_fold.h"
#include "quiz_data/quiz_data_check.h"

namespace vexlorm {

namespace {

struct QuestionRef {
  int genre;
  int question;
  std::uint32_t folded_start;  // in the arena
  std::uint32_t folded_size;
  std::uint32_t text_slot;  // the first question with this folded text
};

// The question text and the correct answer of an item; the answer is empty
// when the item has none.
struct ItemTexts {
  std::string_view question;
  std::string_view answer;
};

ItemTexts TextsOf(std::string_view item) {
  const ItemFields fields = SplitItem(item);
  return {fields.texts[0],
          fields.count > 1 ? fields.texts[1] : std::string_view()};
}

}  // namespace

std::vector<DuplicateRow> FindDuplicateQuestions(const Document& document) {
  const int total = document.TotalQuestionCount();
  std::vector<QuestionRef> refs;
  refs.reserve(static_cast<std::size_t>(total));
  // Every folded text in one block, so that the map's keys need no string
  // of their own.
  std::string arena;
  for (int g = 0; g < kGenreCount; ++g) {
    const ListTexts entries = document.List(g).Entries();
    const int count = document.QuestionCount(g);
    for (int i = 0; i < count; ++i) {
      const std::size_t start = arena.size();
      AppendFoldedText(TextsOf(entries[i]).question, arena);
      if (arena.size() == start) continue;
      refs.push_back({g, i, static_cast<std::uint32_t>(start),
                      static_cast<std::uint32_t>(arena.size() - start), 0});
    }
  }
  auto folded = [&](const QuestionRef& ref) {
    return std::string_view(arena).substr(ref.folded_start, ref.folded_size);
  };

  std::unordered_map<std::string_view, std::uint32_t> first_of;
  first_of.reserve(refs.size());
  std::vector<std::uint32_t> copies(refs.size(), 0);
  for (std::uint32_t r = 0; r < refs.size(); ++r) {
    auto [it, added] = first_of.emplace(folded(refs[r]), r);
    refs[r].text_slot = it->second;
    ++copies[it->second];
  }

  // Groups numbered by their first question; each group's rows placed by
  // counting, so the rows come out group by group in one more pass.
  constexpr std::uint32_t kNoGroup = UINT32_MAX;
  std::vector<std::uint32_t> group_of_slot(refs.size(), kNoGroup);
  std::vector<std::uint32_t> group_start;
  std::uint32_t rows = 0;
  for (std::uint32_t r = 0; r < refs.size(); ++r) {
    if (refs[r].text_slot != r || copies[r] < 2) continue;
    group_of_slot[r] = static_cast<std::uint32_t>(group_start.size());
    group_start.push_back(rows);
    rows += copies[r];
  }
  std::vector<DuplicateRow> out(rows);
  std::vector<std::uint32_t> next = group_start;
  std::vector<bool> conflict(group_start.size(), false);
  std::vector<std::string> first_answer(group_start.size());
  std::string answer;
  for (std::uint32_t r = 0; r < refs.size(); ++r) {
    const std::uint32_t group = group_of_slot[refs[r].text_slot];
    if (group == kNoGroup) continue;
    const QuestionRef& ref = refs[r];
    const ItemTexts texts =
        TextsOf(document.List(ref.genre).Entries()[ref.question]);
    answer.clear();
    AppendFoldedText(texts.answer, answer);
    if (r == refs[r].text_slot) {
      first_answer[group] = answer;
    } else if (answer != first_answer[group]) {
      conflict[group] = true;
    }
    DuplicateRow& row = out[next[group]++];
    row.group = static_cast<int>(group) + 1;
    row.genre = ref.genre;
    row.question = ref.question;
    row.line = SourceLineOfText(document, ref.genre, ref.question, 0);
    row.question_text = std::string(texts.question);
  }
  for (DuplicateRow& row : out)
    row.kind = conflict[row.group - 1] ? DuplicateKind::kConflict
                                       : DuplicateKind::kDuplicate;
  return out;
}

const char* DuplicateKindText(DuplicateKind kind) {
  return kind == DuplicateKind::kConflict ? "矛盾" : "重複";
}

}  // namespace vexlorm
