/*
 * Shows the check's findings as a sortable dock list and as a one-line count. A notice from the
 * checker reaches ShowFindings, which hands the shared list to model_; the view reads that model
 * through the sorting proxy. A row of the view is therefore no row of model_, and both handlers
 * map it back through sorted_ before they call At. The dock changes no network itself: it only
 * emits signals with the finding's object and node.
 */
#include "app/problems_panel.h"

#include <QHeaderView>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTreeView>

namespace vantrel {

ProblemsPanel::ProblemsPanel(QWidget* parent) : QDockWidget("Problems", parent) {
    setObjectName("ProblemsPanel");
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(&model_);
    // Sorted by the displayed text, object 10 would come before object 9.
    sorted_->setSortRole(ProblemsModel::kSortRole);
    view_ = new QTreeView(this);
    view_->setObjectName("ProblemsList");
    view_->setAccessibleName("Problems");
    view_->setModel(sorted_);
    view_->setRootIsDecorated(false);
    view_->setUniformRowHeights(true);  // thousands of findings at capacity
    view_->setAllColumnsShowFocus(true);
    view_->setSortingEnabled(true);
    view_->sortByColumn(-1, Qt::AscendingOrder);  // the check's own order until a header is clicked
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = view_->header();
    header->setStretchLastSection(true);
    header->resizeSection(ProblemsModel::kSeverity, 28);
    header->resizeSection(ProblemsModel::kObject, 60);
    header->resizeSection(ProblemsModel::kNode, 44);
    header->resizeSection(ProblemsModel::kCode, 130);
    setWidget(view_);
    setToolTip(MapLegend());  // over the title and the frame; the rows have their own
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        // A click on empty space gives an invalid index, whose row is -1, so this relies on At
        // answering null for such a row.
        const check::Finding* f = model_.At(sorted_->mapToSource(view_->indexAt(at)).row());
        // A finding about the file as a whole has no object to select, delete or copy, so it gets
        // no menu; a double-click on it is still passed on.
        if (!f || f->object == check::kNoObject) return;
        // Taken as copies because exec runs an event loop: a background check may end while the
        // menu is open and replace the findings f points into. The actions may hold these locals
        // by reference, as they run before exec returns.
        const int object = f->object, node = f->node;
        QMenu menu(view_);
        menu.addAction("Go to", [&] { emit findingActivated(object, node); });
        menu.addAction("Select", [&] { emit selectRequested(object, node); });
        menu.addAction("Delete", [&] { emit deleteRequested(object, node); });
        menu.addAction("Copy", [&] { emit copyRequested(object); });
        menu.exec(view_->viewport()->mapToGlobal(at));
    });
    connect(view_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (const check::Finding* f = model_.At(sorted_->mapToSource(index).row())) {
            emit findingActivated(f->object, f->node);
        }
    });
}

void ProblemsPanel::ShowFindings(const check::SharedFindings& findings) {
    model_.SetFindings(findings);
    outdated_ = false;
    setWindowTitle("Problems");
    view_->setEnabled(true);
}

// Called for each change of the network, so a drag calls it many times over; only the first does
// any work, until ShowFindings resets the flag. A disabled view takes no new clicks on rows of an
// older network.
void ProblemsPanel::MarkOutdated() {
    if (outdated_) return;
    outdated_ = true;
    setWindowTitle("Problems (checking...)");
    view_->setEnabled(false);
}

ProblemsPane::ProblemsPane(const check::Findings& findings, QWidget* parent) : QLabel(parent) {
    setObjectName("ProblemsPane");
    setAccessibleName("Problems");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setText(ProblemsSummary(findings));
    setToolTip(MapLegend());
}

void ProblemsPane::FindingsChecked(const check::SharedFindings& findings) { setText(ProblemsSummary(*findings)); }

QString MapLegend() {
    return QStringLiteral(
        "On the map:\n"
        "yellow ring: an open end, a crowded joint or a near miss (View > Show Problems on Map)\n"
        "orange ring: the free end a moving node snaps onto\n"
        "green point: an end node; blue point: an inner node\n"
        "selected object: tan ends, red root (next node -1), green links with arrows\n"
        "selected node: cyan cross, pink link");
}

// Whatever is not an error counts as a warning: three findings with one error give "1 error, 2
// warnings", and an empty list gives "0 errors, 0 warnings".
QString ProblemsSummary(const check::Findings& findings) {
    int errors = 0;
    for (const check::Finding& f : findings) errors += f.severity == check::Severity::Error;
    const int warnings = static_cast<int>(findings.size()) - errors;
    return QString("%1 %2, %3 %4")
        .arg(errors)
        .arg(errors == 1 ? "error" : "errors")
        .arg(warnings)
        .arg(warnings == 1 ? "warning" : "warnings");
}

}  // namespace vantrel
