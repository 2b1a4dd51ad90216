// Cut, copy, paste, delete and select all on a genre list, through the
// clipboard format "QDATAforKEZAMO": each entry's text followed by CR, then
// NUL (the host adds the NUL; the strings here stop before it).
#ifndef VEXLORM_DOCUMENT_CLIPBOARD_COMMANDS_H_
#define VEXLORM_DOCUMENT_CLIPBOARD_COMMANDS_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlorm {

class Document;
class Host;
class ListBox;

// The operand of cut, copy and delete: the selected questions, ascending,
// the EndOfDataMarker never among them; and where the caret goes after they
// are deleted: the first selected entry (the marker when only the marker is
// selected), or entry 0 when nothing is selected.
struct SelectedIndices {
  std::vector<int> indices;
  int first = 0;
};

SelectedIndices GetSelectedIndices(const ListBox& list);

// Removes the entries in one batch (setting the modified flag when at least
// one went) and moves the caret to `selection.first`, which is then the entry
// that followed the first deleted one.
void DeleteItems(Document& document, ListBox& list,
                 const SelectedIndices& selection);

// The clipboard text of the given entries: each entry's text and one CR.
std::string ClipboardTextOf(const ListBox& list,
                            const std::vector<int>& indices);
// The pieces of a clipboard text: split at runs of CR, empty pieces dropped.
std::vector<std::string> SplitClipboardText(std::string_view text);

// Replaces the clipboard with the entries, in the private format and as
// plain text (document/copied_text.h) in one step; false when the clipboard
// could not be opened (nothing was copied, nothing is reported).
bool CopyItemsToClipboard(Host& host, const ListBox& list,
                          const std::vector<int>& indices);

void DeleteSelection(Document& document, ListBox& list);
void CopySelection(Host& host, ListBox& list);
// Copies the selection and deletes it, but only once the copy is on the
// clipboard: when the clipboard cannot be opened the questions stay.
void CutSelection(Document& document, Host& host, ListBox& list);
// Why a pasted piece could not stand as entry `at` of the list (the
// message to show), or nullopt when it can.
using PasteRefusal =
    std::function<std::optional<std::string>(int at, std::string_view piece)>;

// Inserts the clipboard's questions before the caret entry in one batch; the
// caret stays on the entry it was on, just after the pasted block. Does
// nothing when the clipboard cannot be opened or holds no questions; sets the
// modified flag otherwise, even when nothing was inserted. When `refusal`
// refuses a piece (another program can offer anything under the private
// format), nothing is pasted: the first refusal is shown with the
// exclamation beep in an error box, and the document stays as it was.
void PasteItems(Document& document, Host& host, ListBox& list,
                const PasteRefusal& refusal = nullptr);
// Selects every entry, the marker included; the caret stays.
void SelectAllItems(ListBox& list);

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_CLIPBOARD_COMMANDS_H_
