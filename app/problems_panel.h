// The "Problems" dock window: the check's findings on the current network,
// one row each, sortable by column. A double-click on a finding asks to go
// to its object and node. While the network has changed since the findings
// were made, the panel says it is checking and greys them.
#pragma once

#include <QDockWidget>
#include <QLabel>

#include "app/problems_model.h"
#include "edit/findings_source.h"

class QSortFilterProxyModel;
class QTreeView;

namespace vantrel {

class ProblemsPanel : public QDockWidget, public FindingsObserver {
    Q_OBJECT
public:
    explicit ProblemsPanel(QWidget* parent = nullptr);

    void ShowFindings(const check::SharedFindings& findings);
    // The findings shown no longer belong to the network as it is.
    void MarkOutdated();
    bool Outdated() const { return outdated_; }

    // The checker's notices.
    void FindingsChecked(const check::SharedFindings& findings) override { ShowFindings(findings); }
    void FindingsOutdated() override { MarkOutdated(); }

    QTreeView* view() const { return view_; }
    const ProblemsModel& model() const { return model_; }

signals:
    // A finding was double-clicked (node -1: the whole object; object 0: the file).
    void findingActivated(int object, int node);
    // The finding's context menu: add its node (or its object's nodes) to
    // the set, delete them, copy its object.
    void selectRequested(int object, int node);
    void deleteRequested(int object, int node);
    void copyRequested(int object);

private:
    ProblemsModel model_;
    QSortFilterProxyModel* sorted_;
    QTreeView* view_;
    bool outdated_ = false;
};

// The status bar's "N errors, M warnings" pane, the map's legend its tool tip.
class ProblemsPane : public QLabel, public FindingsObserver {
public:
    ProblemsPane(const check::Findings& findings, QWidget* parent);
    void FindingsChecked(const check::SharedFindings& findings) override;
};

// What the rings and colours on the map mean, for a tool tip.
QString MapLegend();

// "N errors, M warnings".
QString ProblemsSummary(const check::Findings& findings);

}  // namespace vantrel
