// Two panes of the status bar that follow the document: the set of selected
// nodes ("12 nodes in 3 objects, 412.5 units of path") and the network
// against the game's tables ("cars+boats 812/1024 · peds 340/1214 · table
// 1152/4999"), in red once one is past its limit.
#pragma once

#include <QObject>
#include <QString>

#include "edit/path_document.h"

class QLabel;
class QStatusBar;

namespace vantrel {

// The budget line and whether a table is past its limit.
struct BudgetLine {
    QString text;
    bool over = false;
};
BudgetLine BudgetText(const PathNetwork& net);

class SelectionPanes : public QObject, public DocumentObserver {
    Q_OBJECT
public:
    // Adds both panes to `bar` (permanent, left of what follows).
    SelectionPanes(PathDocument& document, QStatusBar& bar);
    ~SelectionPanes() override;

    QLabel* SetPane() const { return setPane_; }
    QLabel* BudgetPane() const { return budgetPane_; }

    void DocumentChanged(const PathDocument& document, const DocumentChange& change) override;

private:
    void ShowSet();
    void ShowBudget();

    PathDocument& document_;
    QLabel* setPane_ = nullptr;
    QLabel* budgetPane_ = nullptr;
    bool budgetRed_ = false;
};

}  // namespace vantrel
