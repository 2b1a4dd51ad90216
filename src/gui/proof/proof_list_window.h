// A modeless list window of proofreading rows (the duplicates, the set's
// problems): one row per ProofListRow, its cells in columns. Enter or a
// double click on a row asks for the jump to its question.
#ifndef VEXLORM_PROOF_PROOF_LIST_WINDOW_H_
#define VEXLORM_PROOF_PROOF_LIST_WINDOW_H_

#include <QStringList>
#include <QWidget>
#include <vector>

#include "editor/proof_list_rows.h"

class QTreeWidget;

namespace vexlorm {

class ProofListWindow : public QWidget {
  Q_OBJECT
 public:
  // A window of its own, kept above `owner` and closed with it.
  ProofListWindow(const QString& title, const QStringList& columns,
                  QWidget* owner);

  // Replaces the rows, puts the caret on the first one, and shows the
  // window in front.
  void SetRows(const std::vector<ProofListRow>& rows);

  QTreeWidget* list() const { return list_; }

 signals:
  void JumpRequested(int genre, int question);

 private:
  QTreeWidget* list_;
  std::vector<ProofListRow> rows_;
};

}  // namespace vexlorm

#endif  // VEXLORM_PROOF_PROOF_LIST_WINDOW_H_
