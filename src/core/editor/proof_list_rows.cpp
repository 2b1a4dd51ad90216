/*
 * Turns proofreading results into the grouped rows, headings and title of a list window. Both list
 * functions read the document as it stands, so the genre and question indices in the results must
 * still match it when the list is built. EntryOf then ties each row to an entry id.
 */
#include "editor/proof_list_rows.h"

#include "document/document.h"
#include "document/question_item.h"
#include "platform/cp932_convert.h"
#include "platform/format.h"

namespace vexlorm {

namespace {

// The genre is tested first, so the -1 of a data file name problem never reaches the document; an
// index outside the list gives 0 too.
std::uint64_t EntryOf(const Document& document, int genre, int question) {
  if (genre < 0 || question < 0 || question >= document.QuestionCount(genre))
    return 0;
  return document.List(genre).EntryId(question);
}

std::string GenreHeading(const Document& document, int genre) {
  return Format("ジャンル%d %s", genre + 1,
                Cp932ToDisplay(document.GenreName(genre)).c_str());
}

}  // namespace

ProofList DuplicateList(const Document& document,
                        const std::vector<DuplicateRow>& rows) {
  ProofList list;
  list.empty_text = kNoDuplicatesMessage;
  std::array<int, 2> groups{}, questions{};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const DuplicateRow& row = rows[i];
    // Rows of one group must be adjacent: groups numbered 1, 1, 2 open two groups here, but 1, 2,
    // 1 would open three.
    if (i == 0 || row.group != rows[i - 1].group) {
      list.groups.emplace_back();
      ++groups[static_cast<int>(row.kind)];
    }
    ++questions[static_cast<int>(row.kind)];
    const std::string_view item = document.List(row.genre).Text(row.question);
    list.groups.back().rows.push_back(
        {{Cp932ToDisplay(document.GenreName(row.genre)),
          std::to_string(row.question + 1), Cp932ToDisplay(row.question_text),
          Cp932ToDisplay(SplitItem(item).texts[1])},
         row.genre,
         row.question,
         EntryOf(document, row.genre, row.question)});
    // The heading waits for the group's last row, when its count is final; testing for the end
    // first keeps rows[i + 1] in range.
    if (i + 1 == rows.size() || rows[i + 1].group != row.group) {
      ProofListGroup& group = list.groups.back();
      group.heading =
          Format("%s %zu問", DuplicateKindText(row.kind), group.rows.size());
    }
  }
  list.title = kDuplicatesTitle;
  const DuplicateKind kinds[] = {DuplicateKind::kDuplicate,
                                 DuplicateKind::kConflict};
  const char* separator = " - ";
  for (DuplicateKind kind : kinds) {
    const int k = static_cast<int>(kind);
    // A kind without groups leaves the separator alone, so conflicts on their own still follow " -
    // ".
    if (groups[k] == 0) continue;
    list.title += Format("%s%s %d組 %d問", separator, DuplicateKindText(kind),
                         groups[k], questions[k]);
    separator = "、";
  }
  return list;
}

ProofList SetProblemList(const Document& document,
                         const std::vector<SetProblem>& problems) {
  ProofList list;
  list.empty_text = kNoSetProblemsMessage;
  // The names first, then the genres in order, each problem in its order:
  // one pass into nine buckets.
  std::array<std::vector<const SetProblem*>, kGenreCount + 1> buckets;
  // Genre -1 lands in bucket 0 and genre 0 in bucket 1, so a genre must lie between -1 and
  // kGenreCount - 1.
  for (const SetProblem& problem : problems)
    buckets[problem.genre + 1].push_back(&problem);
  for (int b = 0; b <= kGenreCount; ++b) {
    if (buckets[b].empty()) continue;
    const int genre = b - 1;
    ProofListGroup group;
    // The temporary heading behind c_str() lives until this whole statement ends, so Format can
    // still read it.
    group.heading = Format(
        "%s (%zu件)",
        genre < 0 ? "データファイル名" : GenreHeading(document, genre).c_str(),
        buckets[b].size());
    group.rows.reserve(buckets[b].size());
    for (const SetProblem* problem : buckets[b]) {
      group.rows.push_back(
          {{problem->text},
           problem->genre,
           problem->question,
           EntryOf(document, problem->genre, problem->question)});
    }
    list.groups.push_back(std::move(group));
  }
  list.title = Format("%s - %zu件", kSetProblemsTitle, problems.size());
  return list;
}

}  // namespace vexlorm
