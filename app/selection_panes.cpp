/*
 * Keeps two status bar labels in step with the document. The constructor fills both and then
 * registers as an observer; from there DocumentChanged refreshes just the pane whose text a change
 * can affect. The destructor unregisters, so the document must outlive this object.
 */
#include "app/selection_panes.h"

#include <QLabel>
#include <QPalette>
#include <QStatusBar>

#include "edit/selection_queries.h"
#include "model/check/table_totals.h"

namespace vantrel {

BudgetLine BudgetText(const PathNetwork& net) {
    const check::TableTotals totals = check::CountTotals(net);
    const auto part = [](const char* name, long long count, long long limit) {
        return QString("%1 %2/%3").arg(name).arg(count).arg(limit);
    };
    BudgetLine line;
    line.text = part("cars+boats", totals.vehicleObjects, check::kMaxVehicleObjects) + QString::fromUtf8(" \u00b7 ") +
                part("peds", totals.pedObjects, check::kMaxPedObjects) + QString::fromUtf8(" \u00b7 ") +
                part("table", net.objectCount, PathNetwork::kCapacity);
    // Inner nodes and end nodes count here although the text leaves them out, so the pane can be
    // red while its figures are within their limits. A count equal to its limit is not over.
    line.over = totals.vehicleObjects > check::kMaxVehicleObjects || totals.pedObjects > check::kMaxPedObjects ||
                totals.innerNodes > check::kMaxInnerNodes || totals.vehicleEnds > check::kMaxEndNodesPerGraph ||
                totals.pedEnds > check::kMaxEndNodesPerGraph;
    return line;
}

// The status bar is the parent of this object and of both labels, and deletes them with itself.
SelectionPanes::SelectionPanes(PathDocument& document, QStatusBar& bar) : QObject(&bar), document_(document) {
    for (QLabel** pane : {&setPane_, &budgetPane_}) {
        *pane = new QLabel(&bar);
        (*pane)->setFrameShape(QFrame::Panel);
        (*pane)->setFrameShadow(QFrame::Sunken);
        bar.addPermanentWidget(*pane);
    }
    setPane_->setObjectName("SelectionPane");
    setPane_->setAccessibleName("Selected nodes");
    budgetPane_->setObjectName("BudgetPane");
    budgetPane_->setAccessibleName("Budgets");
    ShowSet();
    ShowBudget();
    document_.AddObserver(this);
}

SelectionPanes::~SelectionPanes() { document_.RemoveObserver(this); }

void SelectionPanes::DocumentChanged(const PathDocument&, const DocumentChange& change) {
    // The text also depends on the objects the set lies in, so a change to objects matters while
    // the set is not empty.
    if (change.nodeSet || (change.TouchesObjects() && !document_.SelectedNodes().Empty())) ShowSet();
    if (change.count || change.types || change.TouchesObjects()) ShowBudget();
}

void SelectionPanes::ShowSet() {
    const std::string text = SelectionText(document_.Network(), document_.SelectedNodes());
    setPane_->setText(QString::fromStdString(text));
    // An empty text hides the pane, which would otherwise remain as an empty sunken frame.
    setPane_->setVisible(!text.empty());
}

void SelectionPanes::ShowBudget() {
    const BudgetLine line = BudgetText(document_.Network());
    budgetPane_->setText(line.text);
    budgetPane_->setToolTip(line.text);
    // Red through the palette: a style sheet restyles the pane whenever it
    // is set, which made the first Load at capacity wait.
    if (line.over == budgetRed_) return;
    // Reached just when the state flips; the initial false matches the palette a new label starts
    // with.
    budgetRed_ = line.over;
    if (line.over) {
        QPalette red = budgetPane_->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        budgetPane_->setPalette(red);
    } else {
        budgetPane_->setPalette(QPalette());  // the status bar's own again
    }
}

}  // namespace vantrel
