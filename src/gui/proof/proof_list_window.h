// A modeless list window of proofreading rows (the duplicates, the set's
// problems): a heading per group with its count, the group's rows under it
// with their cells in columns, and the totals in the title. Enter or a
// double click on a row asks for the jump to its question.
#ifndef VEXLORM_PROOF_PROOF_LIST_WINDOW_H_
#define VEXLORM_PROOF_PROOF_LIST_WINDOW_H_

#include <QStringList>
#include <QWidget>
#include <cstdint>

#include "editor/proof_list_rows.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace vexlorm {

class ProofListWindow : public QWidget {
  Q_OBJECT
 public:
  // A window of its own, kept above `owner` and closed with it.
  ProofListWindow(const QStringList& columns, QWidget* owner);

  // Replaces the list, puts the caret on the first row, and shows the
  // window in front.
  void ShowList(const ProofList& list);
  // Replaces the list of a window left where it is: the caret stays on the
  // row of the same entry while the list still has it. Nothing after Clear,
  // until ShowList.
  void Refresh(const ProofList& list);
  // Empties the window: its document is gone. `note` says why.
  void Clear(const QString& title, const QString& note);

  QTreeWidget* list() const { return list_; }

 signals:
  void JumpRequested(int genre, std::uint64_t entry);

 private:
  void Fill(const ProofList& list);
  // A row without a jump, in italics (the empty list's text, a note).
  QTreeWidgetItem* AddNote(const QString& text);

  QTreeWidget* list_;
  bool following_ = false;
};

}  // namespace vexlorm

#endif  // VEXLORM_PROOF_PROOF_LIST_WINDOW_H_
