// Cut, copy, paste, delete and select all on a genre list, through the
// clipboard format "QDATAforKEZAMO": each entry's text followed by CR, then
// NUL.
#ifndef VEXLORM_DOCUMENT_CLIPBOARD_COMMANDS_H_
#define VEXLORM_DOCUMENT_CLIPBOARD_COMMANDS_H_

namespace vexlorm {

class Document;
class Host;
class ListBox;

void DeleteSelection(Document& document, ListBox& list);
void CopySelection(Host& host, ListBox& list);
void CutSelection(Document& document, Host& host, ListBox& list);
void PasteItems(Document& document, Host& host, ListBox& list);
// Selects every entry, the marker included; the caret stays.
void SelectAllItems(ListBox& list);

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_CLIPBOARD_COMMANDS_H_
