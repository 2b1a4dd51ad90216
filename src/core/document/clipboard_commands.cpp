#include "document/clipboard_commands.h"

#include <algorithm>

#include "document/copied_text.h"
#include "document/document.h"
#include "platform/host.h"
#include "platform/list_box.h"

namespace vexlorm {

SelectedIndices GetSelectedIndices(const ListBox& list) {
  SelectedIndices selection;
  selection.indices = list.SelectedIndices();
  if (!selection.indices.empty()) {
    // Taken before the marker is dropped: with Count() 4 and only entry 3 selected, `indices` ends
    // up empty but `first` stays 3.
    selection.first = selection.indices.front();
    // The marker is always the last entry, so it can only be the last index.
    if (selection.indices.back() == list.Count() - 1)
      selection.indices.pop_back();
  }
  return selection;
}

void DeleteItems(Document& document, ListBox& list,
                 const SelectedIndices& selection) {
  if (!selection.indices.empty()) {
    list.DeleteIndices(selection.indices);
    document.SetModified(true);
  }
  // Runs even when nothing was deleted. Entries before `first` are untouched, so the index still
  // fits: after deleting {1, 3}, index 1 is the former entry 2.
  list.SetCaret(selection.first, true);
}

std::string ClipboardTextOf(const ListBox& list,
                            const std::vector<int>& indices) {
  std::size_t size = 0;
  for (int i : indices) size += list.Text(i).size() + 1;
  std::string text;
  text.reserve(size);
  for (int i : indices) {
    text += list.Text(i);
    text += '\r';
  }
  return text;
}

std::vector<std::string> SplitClipboardText(std::string_view text) {
  std::vector<std::string> pieces;
  pieces.reserve(
      static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')) + 1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t cr = text.find('\r', start);
    // A last piece without CR ends at the end of the text; `start` then becomes size + 1 and the
    // loop stops.
    if (cr == std::string_view::npos) cr = text.size();
    if (cr > start) pieces.emplace_back(text.substr(start, cr - start));
    start = cr + 1;
  }
  return pieces;
}

bool CopyItemsToClipboard(Host& host, const ListBox& list,
                          const std::vector<int>& indices) {
  return host.SetClipboardQuestions(ClipboardTextOf(list, indices),
                                    QuestionsAsPlainText(list, indices));
}

void DeleteSelection(Document& document, ListBox& list) {
  DeleteItems(document, list, GetSelectedIndices(list));
}

// An empty selection is not skipped: it replaces the clipboard's content with an empty text.
void CopySelection(Host& host, ListBox& list) {
  CopyItemsToClipboard(host, list, GetSelectedIndices(list).indices);
}

void CutSelection(Document& document, Host& host, ListBox& list) {
  SelectedIndices selection = GetSelectedIndices(list);
  if (!CopyItemsToClipboard(host, list, selection.indices)) return;
  DeleteItems(document, list, selection);
}

void PasteItems(Document& document, Host& host, ListBox& list,
                const PasteRefusal& refusal) {
  std::string text;
  if (host.GetClipboardQuestions(&text) != ClipboardState::kPresent) return;
  std::vector<std::string> pieces = SplitClipboardText(text);
  const int caret = list.Caret();
  if (refusal) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (std::optional<std::string> why =
              refusal(caret + static_cast<int>(i), pieces[i])) {
        host.Beep(BeepSound::kExclamation);
        host.ShowMessage({"エラー", *why, MessageButtons::kOk,
                          MessageIcon::kWarning, MessageOwner::kMainWindow});
        return;
      }
    }
  }
  const int count = static_cast<int>(pieces.size());
  if (list.InsertStrings(caret, std::move(pieces)) >= 0 && count > 0)
    list.SetCaret(caret + count);
  document.SetModified(true);
}

void SelectAllItems(ListBox& list) { list.SetAllSelected(true); }

}  // namespace vexlorm
