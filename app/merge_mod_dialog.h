// The dialog of File > Merge Mod...: every conflict of merging THEIRS into
// OURS from BASE, with its place, its three values in editor units and the
// check error the merge would make there, and the side taken; Take Ours and
// Take Theirs choose for the selected rows, All Ours and All Theirs for
// every row. Each choice merges again, so that the rows a choice brings or
// takes away (a link kept that now names no node, an error of the check)
// show before Apply. The dialog changes nothing: its caller applies
// Choices() on Apply.
#pragma once

#include <QDialog>
#include <QString>

#include <vector>

#include "model/compare/network_merge.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace vantrel {

class MergeModDialog : public QDialog {
    Q_OBJECT
public:
    enum Column { kObject, kNode, kField, kBase, kOurs, kTheirs, kTaken, kError, kColumns };

    MergeModDialog(const PathNetwork& base, const PathNetwork& ours, const PathNetwork& theirs,
                   const QString& baseName, const QString& theirsName, QWidget* parent);

    const compare::MergeChoices& Choices() const { return choices_; }
    const compare::MergeResult& Merged() const { return merged_; }
    QTableWidget* conflictList() const { return list_; }

    // The side taken at the selected rows, or at every row.
    void TakeSelected(compare::MergeSide side);
    void TakeAll(compare::MergeSide side);

private:
    void Merge();
    void FillRows();

    const PathNetwork& base_;
    const PathNetwork& ours_;
    const PathNetwork& theirs_;
    compare::MergeChoices choices_;
    compare::MergeResult merged_;
    std::vector<compare::ConflictKey> shown_;  // by row
    QTableWidget* list_;
    QLabel* conflictSummary_;
    QLabel* refusal_;
    QPushButton* apply_;
};

}  // namespace vantrel
