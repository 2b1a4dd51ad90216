/*
 * Turns proofreading results into display rows, one per result and in the same order, converting
 * the document's CP932 text for the cells and carrying the genre and question indices along
 * unchanged as the jump target.
 */
#include "editor/proof_list_rows.h"

#include "document/document.h"
#include "platform/cp932_convert.h"

namespace vexlorm {

std::vector<ProofListRow> DuplicateListRows(
    const Document& document, const std::vector<DuplicateRow>& rows) {
  std::vector<ProofListRow> list;
  list.reserve(rows.size());
  for (const DuplicateRow& row : rows) {
    // The cell counts from 1, the jump target from 0: question 4 shows as "5".
    list.push_back(
        {{Cp932ToDisplay(document.GenreName(row.genre)),
          std::to_string(row.question + 1), DuplicateKindText(row.kind),
          Cp932ToDisplay(row.question_text)},
         row.genre,
         row.question});
  }
  return list;
}

std::vector<ProofListRow> SetProblemListRows(
    const std::vector<SetProblem>& problems) {
  std::vector<ProofListRow> list;
  list.reserve(problems.size());
  for (const SetProblem& problem : problems)
    list.push_back({{problem.text}, problem.genre, problem.question});
  return list;
}

}  // namespace vexlorm
