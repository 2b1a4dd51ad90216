// PLACEHOLDER: replaced by the real implementation.
#include "document/clipboard_commands.h"
namespace vexlorm {
void DeleteSelection(Document&, ListBox&) {}
void CopySelection(Host&, ListBox&) {}
void CutSelection(Document&, Host&, ListBox&) {}
void PasteItems(Document&, Host&, ListBox&) {}
void SelectAllItems(ListBox&) {}
}  // namespace vexlorm
