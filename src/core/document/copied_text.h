// The plain text that copy and cut put on the clipboard beside the
// program's own question format, so that copied questions paste into a
// spreadsheet or a mail: one row per question, its six texts (question,
// answer, choice2 .. choice5) between tabs, each row ending with LF. UTF-8,
// without a header row or the genre. A tab inside a text would split its
// cell and becomes a space; a byte with no Unicode form shows as U+FFFD.
// A cell that a spreadsheet would take for a formula gets a leading
// apostrophe, as in the exported tables (document/formula_guard.h).
// The program's own format keeps the bytes; this text is for reading.
#ifndef VEXLORM_DOCUMENT_COPIED_TEXT_H_
#define VEXLORM_DOCUMENT_COPIED_TEXT_H_

#include <string>
#include <vector>

namespace vexlorm {

class ListBox;

// The rows of the given entries of `list`, in the order given.
std::string QuestionsAsPlainText(const ListBox& list,
                                 const std::vector<int>& indices);

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_COPIED_TEXT_H_
